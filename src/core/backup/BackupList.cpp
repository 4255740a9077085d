#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/backup/BackupManifest.h"
#include "core/backup/GameBackup.h"
#include "core/backup/GameIdentity.h"

// Listing the backups of a game, pruning the old ones, removing one.
namespace pw::backup {

using namespace detail;
using bytes::GameFileError;
using bytes::readWholeFile;

namespace {

// Newest first by sequence; those made before the sequence was kept (all 0) by the time made
// (UTC), then by name.
void sortNewestFirst(std::vector<Backup>& backups) {
    std::stable_sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) {
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        if (a.created != b.created) return a.created > b.created;
        return a.folder > b.folder;
    });
}

// Every backup of the game below root, newest first.
std::vector<Backup> backupsOf(const QString& root, const QString& gameFolder) {
    return ListBackupFolders(root, gameFolder).backups;
}

// The backup kept for good: the one marked first, or (made before backups were marked) the
// oldest.
const Backup* firstOf(const std::vector<Backup>& newestFirst) {
    for (const Backup& b : newestFirst)
        if (b.first) return &b;
    return newestFirst.empty() ? nullptr : &newestFirst.back();
}

}  // namespace

BackupFolders ListBackupFolders(const QString& root, const QString& gameFolder) {
    BackupFolders listed;
    const QString game = CanonicalGameFolder(gameFolder);
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        const QString folder = QDir(root).filePath(name);
        if (name.endsWith(QLatin1String(kPartial))) {
            listed.leftovers << folder;
            continue;
        }
        bool missing = false;
        std::optional<Backup> b = readManifest(folder, &missing);
        if (missing) listed.leftovers << folder;
        if (b && CanonicalGameFolder(b->gameFolder) == game) listed.backups.push_back(*b);
    }
    sortNewestFirst(listed.backups);
    return listed;
}

bool RemoveBackup(const Backup& backup) {
    if (backup.folder.isEmpty()) return true;
    const QDir folder(backup.folder);
    const QString manifest = folder.filePath(QLatin1String(kManifest));
    if (!QFile::remove(manifest) && QFileInfo::exists(manifest)) return false;
    // Without its manifest the folder is a leftover: what cannot be removed now goes with the
    // leftovers an hour on.
    for (const BackupEntry& e : backup.entries)
        if (!e.copyName.isEmpty()) QFile::remove(folder.filePath(e.copyName));
    if (!QDir().rmdir(backup.folder)) QDir(backup.folder).removeRecursively();
    return true;
}

void PruneBackups(const QString& root, const QString& gameFolder, int keep,
                  const QString& keepFolder) {
    PruneBackups(ListBackupFolders(root, gameFolder), keep, keepFolder);
}

void PruneBackups(const BackupFolders& listed, int keep, const QString& keepFolder) {
    const Backup* first = firstOf(listed.backups);
    int kept = 0;
    for (const Backup& b : listed.backups) {
        if (&b == first) continue;
        // The running export's backup counts among the kept and is never removed; nor is one
        // that did not finish (everything made after the newest finished one is such), which
        // may be needed to put the game back.
        const bool running =
            !keepFolder.isEmpty() && cleanFolder(b.folder) == cleanFolder(keepFolder);
        if (++kept > keep && !running && b.finished) RemoveBackup(b);
    }
    // Folders left by a backup that was stopped half-way never count; an hour on, they go.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QString& folder : listed.leftovers)
        if (QFileInfo(folder).lastModified().toUTC().secsTo(now) > kLeftoverSeconds)
            QDir(folder).removeRecursively();
}

std::vector<Backup> ListBackups(const QString& root, const QString& gameFolder) {
    std::vector<Backup> backups = backupsOf(root, gameFolder);
    const Backup* first = firstOf(backups);
    if (!first || !first->first) return backups;
    std::vector<Backup> listed{*first};
    for (const Backup& b : backups)
        if (&b != first) listed.push_back(b);
    return listed;
}

std::optional<Backup> UnfinishedExport(const QString& root, const QString& gameFolder) {
    // Only the newest counts: after it the game was exported again, or it was put back.
    const std::vector<Backup> backups = backupsOf(root, gameFolder);
    if (backups.empty() || backups.front().finished) return std::nullopt;
    return backups.front();
}

}  // namespace pw::backup
