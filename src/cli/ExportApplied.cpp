/*
 * Runs Export All on the applied model for the apply command. Each way the export can fail becomes
 * a CliError whose exit status tells what became of the game's files. Notes from the export go to
 * standard error as they arrive. The closing "Export Done" line, naming the backup when one was
 * made, goes to done, or nowhere when done is null.
 */
#include <QDir>

#include "cli/CliError.h"
#include "cli/OwnFiles.h"
#include "cli/UnfinishedLine.h"
#include "core/backup/UnfinishedWork.h"
#include "core/transfer/ExportAll.h"

namespace pw::cli {

namespace {
// The second half of the error line, chosen by what the export left behind: nothing written, every
// file put back, or a mix in which the files that now differ are named.
QString stateOf(const transfer::ExportError& e) {
    switch (e.state()) {
        case transfer::ExportError::State::Untouched:
            return QStringLiteral("no game file was written");
        case transfer::ExportError::State::RolledBack:
            return QStringLiteral("every game file was put back as it was");
        case transfer::ExportError::State::Mixed:
            return QStringLiteral("not as before: ") + e.differing().join(QStringLiteral(", "));
    }
    return {};
}
// The error and what it left of the game, as one line: an error that ends a sentence is
// followed by another.
QString withState(const bytes::GameFileError& e, const QString& state) {
    // An expected text ending in a full stop gets a new capitalised sentence: "size changed." with
    // the rolled-back state gives "size changed. Every game file was put back as it was." Without
    // the full stop, it gives "size changed: every game file was put back as it was".
    const QString expected = e.expected().endsWith(QLatin1Char('.'))
                                 ? e.expected() + QLatin1Char(' ') + state.left(1).toUpper() +
                                       state.mid(1) + QLatin1Char('.')
                                 : e.expected() + QStringLiteral(": ") + state;
    // Rebuilt as a GameFileError so the file and offset are shown in the usual message form.
    return bytes::GameFileError(e.file(), e.offset(), expected).message();
}
}  // namespace

int exportApplied(const ImportedGame& game, tables::EditorModel& applied, Streams streams,
                  QTextStream* done) {
    // ExportError is also a GameFileError (withState takes it as one), so it is caught first;
    // otherwise its state, and with it the exit status, would be lost.
    try {
        const transfer::ExportResult result =
            transfer::ExportAll(applied, game.files, game.record, [&](const QString& note) {
                streams.err << "pitwright apply: "
                            << QString(note).replace(QLatin1String("\r\n"), QLatin1String(" "))
                            << '\n';
            });
        if (!result.afterNote.isEmpty())
            streams.err << "pitwright apply: " << result.afterNote << '\n';
        if (done) {
            *done << "Export Done";
            if (result.backup) *done << " (backup " << QDir(result.backup->folder).dirName() << ')';
            *done << '\n';
        }
        return kExitSame;
    } catch (const transfer::ExportError& e) {
        // Untouched maps to 2, RolledBack to 3 and Mixed to 4, the statuses listed in the
        // program's help.
        const int status = e.state() == transfer::ExportError::State::Untouched    ? kExitError
                           : e.state() == transfer::ExportError::State::RolledBack ? kExitRolledBack
                                                                                   : kExitMixed;
        throw CliError(withState(e, stateOf(e)), status);
    } catch (const backup::UnfinishedWorkError& e) {
        // An unfinished export or restore blocks this one. It is reported as one line with status
        // 2, since nothing was written.
        throw CliError(UnfinishedLine(e.work()));
    } catch (const bytes::GameFileError& e) {
        throw CliError(e.message());
    }
}

}  // namespace pw::cli
