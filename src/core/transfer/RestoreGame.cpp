#include "core/transfer/RestoreGame.h"

#include <QDir>
#include <QFileInfo>

#include "core/backup/GameLock.h"
#include "core/backup/UnfinishedWork.h"

namespace pw::transfer {

namespace {

// The same files as the chosen backup, as they are now.
backup::BackupPlan stateNow(const backup::Backup& chosen) {
    backup::BackupPlan plan;
    plan.gameFolder = chosen.gameFolder;
    plan.beforeRestoring = QDir(chosen.folder).dirName();
    for (const backup::BackupEntry& e : chosen.entries) {
        const QString target = chosen.gamePath(e);
        if (target.isEmpty()) continue;  // left alone by the restore
        if (e.kind != backup::BackupEntry::Kind::Range) {
            plan.wholeFiles << target;
        } else if (QFileInfo(target).isFile() && QFileInfo(target).size() == e.size) {
            plan.archiveRange = backup::BackupPlan::ArchiveRange{target, e.offset, e.length};
        }
    }
    return plan;
}

}  // namespace

RestoreResult RestoreGame(const backup::Backup& chosen, const ExportSettings& settings) {
    backup::GameLock lock(settings.backupsRoot, chosen.gameFolder);
    backup::RequireNoUnfinishedWork(settings.backupsRoot, chosen.gameFolder, chosen.folder);
    backup::BackupFolders listed;
    backup::Backup before = backup::CreateBackup(settings.backupsRoot, stateNow(chosen), &listed);

    RestoreResult result;
    try {
        result.report = backup::RestoreBackup(chosen);
    } catch (const bytes::GameFileError&) {
        // Put back as it was: nothing to keep. Otherwise the backup stays unfinished, and is
        // found like a killed export.
        if (backup::ChangedSinceBackup(before).isEmpty()) backup::RemoveBackup(before);
        throw;
    }
    // The restore is done: what follows only records it, and a failure here is a note.
    try {
        backup::HashStateAfter(before);
        bool changed = false;
        for (const backup::BackupEntry& e : before.entries)
            changed = changed || e.sha256After != e.sha256Before;
        if (!changed && backup::RemoveBackup(before)) {
            before.folder.clear();
        } else {
            backup::SaveFinished(before);
            result.before = before;
        }
        if (!chosen.finished) {
            backup::Backup settled = chosen;
            backup::RecordStateAfter(settled);
        }
    } catch (const bytes::GameFileError& e) {
        result.afterNote =
            e.message() + QStringLiteral(
                              ". The restore is complete; only its backup's record "
                              "of it is not. It will be taken for a restore that did "
                              "not finish: leave the files as they are then.");
        return result;
    }
    if (!before.folder.isEmpty()) backup::PruneBackups(listed, settings.backupsKept, before.folder);
    return result;
}

void LeaveAsTheyAre(const backup::Backup& unfinished, const ExportSettings& settings) {
    backup::GameLock lock(settings.backupsRoot, unfinished.gameFolder);
    backup::Backup settled = unfinished;
    backup::RecordStateAfter(settled);
}

}  // namespace pw::transfer
