/*
 * Runs the restore command. It finds the game in the folder given and gets the backups made for
 * that folder. It then prints them, puts a named backup back through RestoreGame, or marks an
 * unfinished one done through LeaveAsTheyAre. A backup is named by the last component of its
 * folder, as the listing prints it. A failed restore that leaves another backup unfinished names
 * the files not as before and exits with kExitMixed.
 */
#include <QDir>

#include "cli/CliError.h"
#include "cli/CommandOptions.h"
#include "cli/GameArgument.h"
#include "cli/UnfinishedLine.h"
#include "core/backup/GameBackup.h"
#include "core/backup/UnfinishedWork.h"
#include "core/bytes/GameFileError.h"
#include "core/transfer/RestoreGame.h"

namespace pw::cli {

namespace {
QString nameOf(const backup::Backup& b) {
    return QDir(b.folder).dirName();
}

// One line per backup in the order given: its name, creation time and file count, then notes for
// the first export's backup, the restore it was made before, and an unfinished export or restore
// (told apart by beforeRestoring).
void list(const std::vector<backup::Backup>& newestFirst, Streams streams) {
    for (const backup::Backup& b : newestFirst) {
        streams.out << nameOf(b) << "  "
                    << b.created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << "  "
                    << b.entries.size() << (b.entries.size() == 1 ? " file" : " files")
                    << (b.first ? "  (the game before its first export)" : "");
        if (!b.beforeRestoring.isEmpty())
            streams.out << "  (before restoring " << b.beforeRestoring << ')';
        if (!b.finished)
            streams.out << (b.beforeRestoring.isEmpty() ? "  (export unfinished)"
                                                        : "  (restore unfinished)");
        streams.out << '\n';
    }
}
}  // namespace

int runRestore(const QStringList& arguments, Streams streams) {
    CommandOptions options(
        QStringLiteral("restore"),
        QStringLiteral("Lists the backups Export All made of the game's files (newest first), or "
                       "puts the files back as they were before the export of BACKUP, after a "
                       "backup of them as they are (listed \"before restoring\"). With "
                       "--leave-as-is, settles an export or restore that did not finish by "
                       "keeping the files as they are."),
        QStringLiteral("GAME_FOLDER [--list | BACKUP | --leave-as-is BACKUP]"));
    const QCommandLineOption listOption(QStringLiteral("list"),
                                        QStringLiteral("Lists the backups."));
    const QCommandLineOption leave(
        QStringLiteral("leave-as-is"),
        QStringLiteral("Marks the unfinished BACKUP done, leaving the game files as they are."));
    options.parser().addOption(listOption);
    options.parser().addOption(leave);
    options.parser().addPositionalArgument(QStringLiteral("GAME_FOLDER"),
                                           QStringLiteral("The game's folder."));
    options.parser().addPositionalArgument(QStringLiteral("BACKUP"),
                                           QStringLiteral("A backup's name, as --list shows it."),
                                           QStringLiteral("[BACKUP]"));
    if (!options.parse(arguments, streams)) return kExitSame;
    const QStringList positional = options.positional();
    const bool listing = options.parser().isSet(listOption);
    const bool leaving = options.parser().isSet(leave);
    if (positional.isEmpty()) throw CliError(QStringLiteral("the game folder is needed"));
    // Exactly one of --list or a BACKUP is required, and --list cannot go with --leave-as-is. For
    // example, "GAME --list" passes (true == false is false), "GAME B1" passes, and "GAME" alone
    // fails because false == false.
    if (listing == (positional.size() == 2) || positional.size() > 2 || (listing && leaving))
        throw CliError(QStringLiteral("give either --list or the backup to restore"));

    const transfer::GameFiles game = gameInFolder(positional[0]);
    const std::vector<backup::Backup> backups =
        backup::ListBackupFolders(backup::backupsFolder(), game.folder).backups;
    if (listing) {
        list(backups, streams);
        return kExitSame;
    }
    const QString wanted = positional[1];
    // Takes the first backup whose name matches; when none does, the loop ends and the error below
    // names the game folder.
    for (const backup::Backup& b : backups) {
        if (nameOf(b) != wanted) continue;
        try {
            if (leaving) {
                // --leave-as-is only settles an unfinished backup; a finished one is refused
                // rather than marked again.
                if (b.finished)
                    throw CliError(QStringLiteral("%1: that backup's export finished; there is "
                                                  "nothing to leave as it is")
                                       .arg(wanted));
                transfer::LeaveAsTheyAre(b);
                streams.out << "left as they are; " << wanted << " is marked done\n";
                return kExitSame;
            }
            const transfer::RestoreResult result = transfer::RestoreGame(b);
            for (const QString& path : result.report.restored)
                streams.out << "restored " << QDir::toNativeSeparators(path) << '\n';
            // Holds the backup taken of the files as they were just before this restore, when one
            // was made.
            if (result.before)
                streams.out << "the files as they were are kept in backup "
                            << nameOf(*result.before) << '\n';
            // Skipped files and the closing note go to the error stream but leave the exit status
            // at kExitSame.
            for (const QString& skipped : result.report.skipped)
                streams.err << "pitwright restore: " << skipped << '\n';
            if (!result.afterNote.isEmpty())
                streams.err << "pitwright restore: " << result.afterNote << '\n';
        } catch (const backup::UnfinishedWorkError& e) {
            // Unfinished work from an earlier export or restore blocks this one; the message gives
            // the two ways out.
            throw CliError(UnfinishedLine(e.work()));
        } catch (const bytes::GameFileError& e) {
            // A failed restore puts back what it wrote; a backup left unfinished names the rest.
            const std::optional<backup::UnfinishedWork> left =
                backup::FindUnfinishedWork(backup::backupsFolder(), game.folder);
            if (left && left->backup.folder != b.folder)
                throw CliError(
                    followedBy(
                        e.message(),
                        QStringLiteral("not as before: %1 (backup %2 holds them as they "
                                       "were)")
                            .arg(left->changed.join(QStringLiteral(", ")), nameOf(left->backup))),
                    kExitMixed);
            throw CliError(e.message());
        }
        return kExitSame;
    }
    throw CliError(QStringLiteral("%1: no backup of that name of %2 (\"--list\" lists them)")
                       .arg(wanted, QDir::toNativeSeparators(game.folder)));
}

}  // namespace pw::cli
