/*
 * Puts the game's files back from a backup that an export made, either chosen by the user from a
 * list or, for an export that never finished, offered on its own. RestoreGameFiles lists the
 * backups of the resolved game folder, describes each backed-up file through fileLine, lets the
 * user choose one, restores it, and then runs Import All so that the window shows the restored
 * game. offerUnfinishedExport asks about a single unfinished export: a yes restores it, and a no
 * marks it as left as it is. Both report any skipped files and the note the restore returned.
 */
#include "app/commands/GameRestoreCommand.h"

#include <QDir>

#include "app/Editor.h"
#include "app/commands/GameTransfer.h"
#include "app/dialogs/UserPrompts.h"
#include "core/backup/GameBackup.h"
#include "core/backup/UnfinishedWork.h"
#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"
#include "core/transfer/RestoreGame.h"

namespace pw::app {

namespace {

// Builds one line per backed-up file: its path, a mark when the entry is the wheel-position range,
// and then its state. For example, a finished backup whose file still matches gives "<path>: as
// that export left it", while an unfinished backup gives "stopped before its end" whatever the
// file holds.
QString fileLine(const backup::Backup& backup, const backup::BackupEntry& entry) {
    QString name = QDir::toNativeSeparators(entry.path);
    if (entry.kind == backup::BackupEntry::Kind::Range)
        name += QStringLiteral(" (wheel positions)");
    if (!backup.finished) return name + QStringLiteral(": stopped before its end");
    return name + (backup::MatchesStateAfter(backup, entry)
                       ? QStringLiteral(": as that export left it")
                       : QStringLiteral(": changed since that export"));
}

}  // namespace

void GameRestoreCommand::RestoreGameFiles() {
    const location::GameInstall game = location::ResolveGameFolder(editor_.settings());
    if (!game.found) {
        editor_.messages().show(QStringLiteral("Please choose your GP4 folder"));
        return;
    }
    const std::vector<backup::Backup> backups =
        backup::ListBackups(backup::backupsFolder(), game.folder);
    if (backups.empty()) {
        editor_.messages().show(QStringLiteral("There is no backup of the game files in %1.")
                                    .arg(QDir::toNativeSeparators(game.folder)));
        return;
    }
    std::vector<BackupListing> listings;
    for (const backup::Backup& b : backups) {
        BackupListing listing;
        // Kept in UTC, shown in the local time of now.
        listing.made = b.created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (b.first) listing.made += QStringLiteral(" (the game before its first export)");
        if (!b.beforeRestoring.isEmpty())
            listing.made += QStringLiteral(" (before restoring %1)").arg(b.beforeRestoring);
        for (const backup::BackupEntry& e : b.entries) listing.files << fileLine(b, e);
        listings.push_back(listing);
    }
    const std::optional<int> chosen = editor_.dialogs().chooseBackup(listings);
    // A cancelled dialog, or an index outside the list, does nothing.
    if (!chosen || *chosen < 0 || size_t(*chosen) >= backups.size()) return;

    const backup::Backup& backup = backups[size_t(*chosen)];
    // listings is built in the same order as backups, so the chosen index names both the backup
    // and the date shown for it.
    const transfer::RestoreResult result = transfer::RestoreGame(backup);
    const backup::RestoreReport& report = result.report;
    QString text = report.skipped.isEmpty()
                       ? QStringLiteral(
                             "The game files are back as they were before the export "
                             "of %1.")
                             .arg(listings[size_t(*chosen)].made)
                       : QStringLiteral(
                             "Only some of the game files are back as they were before "
                             "the export of %1.")
                             .arg(listings[size_t(*chosen)].made);
    // Each skipped file gets its own line after the summary sentence.
    for (const QString& skipped : report.skipped) text += QStringLiteral("\r\n") + skipped;
    if (!result.afterNote.isEmpty()) text += QStringLiteral("\r\n") + result.afterNote;
    editor_.messages().show(text);
    // Import All runs even when some files were skipped, so the window matches what is now in the
    // game's files.
    editor_.transfer().importAll();
}

void GameRestoreCommand::offerUnfinishedExport(const QString& gameFolder) {
    const std::optional<backup::UnfinishedWork> unfinished =
        backup::FindUnfinishedWork(backup::backupsFolder(), gameFolder);
    if (!unfinished) return;
    // The date is formatted before the restore runs, so the message can name it.
    const QString made =
        unfinished->backup.created.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString question = backup::DescribeUnfinished(*unfinished) +
                             QStringLiteral(". Put the game files back as they were before it?");
    if (!editor_.messages().askPutBackUnfinishedExport(question)) {
        // Settled: it stays in "Restore Game Files...".
        transfer::LeaveAsTheyAre(unfinished->backup);
        return;
    }
    // No Import All follows here: importAll calls this just before its own reading, and exportAll
    // rethrows after it.
    const transfer::RestoreResult result = transfer::RestoreGame(unfinished->backup);
    QString text = result.report.skipped.isEmpty()
                       ? QStringLiteral(
                             "The game files are back as they were before the "
                             "export of %1.")
                             .arg(made)
                       : QStringLiteral(
                             "Only some of the game files are back as they were "
                             "before the export of %1.")
                             .arg(made);
    for (const QString& skipped : result.report.skipped) text += QStringLiteral("\r\n") + skipped;
    if (!result.afterNote.isEmpty()) text += QStringLiteral("\r\n") + result.afterNote;
    editor_.messages().show(text);
}

}  // namespace pw::app
