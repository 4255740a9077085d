/*
 * Backs up game files into a new folder under root before they change, then records their state
 * after the export. CreateBackup copies each whole file (or records it as absent) and one optional
 * archive byte range into a folder named with ".partial", writes the manifest, flushes it and
 * renames it to its final name. After the export, RecordStateAfter hashes the current bytes and
 * marks the manifest finished. The MatchesState and ChangedSinceBackup functions compare the files
 * now on disk with the hashes from before and after.
 */
#include <QDir>
#include <QFileInfo>

#include "core/backup/BackupManifest.h"
#include "core/backup/GameBackup.h"
#include "core/backup/GameIdentity.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/SaveFile.h"

// Making a backup before an export or a restore, and recording the state the export left.
namespace pw::backup {

using namespace detail;
using bytes::GameFileError;
using bytes::readWholeFile;

namespace {

// A new folder named after the time in UTC (a second backup within the same second gets a
// suffix), made under its name with ".partial" added: it gets its name once it is complete.
QString newBackupFolder(const QString& root, const QDateTime& now) {
    if (!QDir().mkpath(root))
        throw GameFileError(
            root, GameFileError::kNoOffset,
            QStringLiteral("the backup folder cannot be created: ") + systemReason());
    const QString name = now.toUTC().toString(QLatin1String(kFolderFormat));
    QString folder = QDir(root).filePath(name);
    // Suffixes start at _2 and skip both complete and partial folders: with "X" and "X_2.partial"
    // present, "X_3" is used.
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo::exists(folder + kPartial); ++n)
        folder = QDir(root).filePath(name + QStringLiteral("_%1").arg(n));
    if (!QDir().mkdir(folder + kPartial))
        throw GameFileError(
            root, GameFileError::kNoOffset,
            QStringLiteral("the backup folder cannot be created: ") + systemReason());
    return folder;
}

// Index 3 for "cars/a.bin" gives "03_a.bin"; the index keeps same-named files from different
// folders apart.
QString copyNameFor(const QString& path, int index) {
    return QStringLiteral("%1_%2")
        .arg(index, 2, 10, QLatin1Char('0'))
        .arg(QFileInfo(path).fileName());
}

}  // namespace

Backup CreateBackup(const QString& root, const BackupPlan& plan, BackupFolders* listed) {
    Backup backup;
    // Entries are named relative to the folder as given; the backup records the folder itself.
    const QString givenFolder = cleanFolder(plan.gameFolder);
    backup.gameFolder = ResolvedGameFolder(plan.gameFolder);
    backup.created = QDateTime::currentDateTimeUtc();
    backup.beforeRestoring = plan.beforeRestoring;
    BackupFolders seen;
    try {
        seen = ListBackupFolders(root, backup.gameFolder);
        backup.first = seen.backups.empty();
        // One more than the first listed backup's sequence, or 1 when the game folder has no
        // backup yet.
        backup.sequence = seen.backups.empty() ? 1 : seen.backups.front().sequence + 1;
        backup.folder = newBackupFolder(root, backup.created);
    } catch (const GameFileError& e) {
        throw GameFileError(e.file(), e.offset(),
                            e.expected() + QStringLiteral(". The backup of the game files could "
                                                          "not be written: nothing has been "
                                                          "exported."));
    }
    const QString finalFolder = backup.folder;
    // Every copy and the manifest are written under the partial name; finalFolder is used only by
    // the rename.
    backup.folder += QLatin1String(kPartial);
    try {
        int index = 0;
        for (const QString& path : plan.wholeFiles) {
            BackupEntry e;
            // Stored relative to the game folder as given when the file lies inside it, otherwise
            // as its cleaned full path.
            e.path = insideGame(givenFolder, path).value_or(cleanFolder(path));
            const auto known = plan.contents.find(path);
            // Contents the plan already read are reused rather than read again.
            const bytes::FileContents contents =
                known != plan.contents.end() ? known->second : bytes::readFingerprinted(path);
            // A missing file gets no copy and no index, so the numbers of the copies stay
            // consecutive.
            if (!contents.fingerprint.exists()) {
                e.kind = BackupEntry::Kind::Absent;
                backup.entries.push_back(e);
                continue;
            }
            const QByteArray& bytes = contents.bytes;
            e.copyName = copyNameFor(path, ++index);
            e.size = bytes.size();
            e.sha256Before = contents.fingerprint.sha256;
            bytes::writeFileToDisk(QDir(backup.folder).filePath(e.copyName), bytes);
            backup.entries.push_back(e);
        }
        if (plan.archiveRange) {
            const BackupPlan::ArchiveRange& r = *plan.archiveRange;
            BackupEntry e;
            e.kind = BackupEntry::Kind::Range;
            e.path = insideGame(givenFolder, r.path).value_or(cleanFolder(r.path));
            // The range entry records the whole archive's size and modification time beside the
            // copied bytes and their hash.
            const QFileInfo info(r.path);
            e.size = info.size();
            e.modified = info.lastModified().toUTC();
            e.offset = r.offset;
            e.length = r.length;
            const QByteArray bytes = rangeOf(r.path, r.offset, r.length);
            e.copyName = copyNameFor(r.path, ++index) + QStringLiteral(".range");
            e.sha256Before = sha256(bytes);
            bytes::writeFileToDisk(QDir(backup.folder).filePath(e.copyName), bytes);
            backup.entries.push_back(e);
        }
        writeManifest(backup, Write::InPlace);
        // A backup is only as good as what reached the disk: each file was flushed as written,
        // their names go before the folder is named, and the name before any game file changes.
        bytes::syncFolderToDisk(backup.folder);
        bytes::renameDurably(backup.folder, finalFolder);
        backup.folder = finalFolder;
        if (listed) {
            // The caller's list gets the new backup first, ahead of the ones seen before.
            seen.backups.insert(seen.backups.begin(), backup);
            *listed = std::move(seen);
        }
    } catch (const GameFileError& e) {
        // Only GameFileError is caught; the partial folder is removed so that no half-made backup
        // remains.
        QDir(backup.folder).removeRecursively();
        throw GameFileError(e.file(), e.offset(),
                            e.expected() + QStringLiteral(". The backup of the game files could "
                                                          "not be written: nothing has been "
                                                          "exported."));
    }
    return backup;
}

// Whole-file entries take a hash the caller already knows; range entries are always hashed again
// from the current bytes, and a file now missing gets an empty hash.
void HashStateAfter(Backup& backup, const std::map<QString, QByteArray>& knownHashes) {
    for (BackupEntry& e : backup.entries) {
        const auto known = knownHashes.find(e.path);
        if (e.kind != BackupEntry::Kind::Range && known != knownHashes.end()) {
            e.sha256After = known->second;
            continue;
        }
        const std::optional<QByteArray> bytes = currentBytes(backup, e);
        e.sha256After = bytes ? sha256(*bytes) : QByteArray();
    }
}

void SaveFinished(Backup& backup) {
    // Set before the manifest is written so that the saved manifest records it; MatchesStateAfter
    // answers false until then.
    backup.finished = true;
    writeManifest(backup, Write::Replacing);
    // The manifest is replaced by a rename: its new name must reach the disk too.
    bytes::syncFolderToDisk(backup.folder);
}

void RecordStateAfter(Backup& backup, const std::map<QString, QByteArray>& knownHashes) {
    HashStateAfter(backup, knownHashes);
    SaveFinished(backup);
}

bool MatchesStateBefore(const Backup& backup, const BackupEntry& entry) {
    const std::optional<QByteArray> bytes = currentBytes(backup, entry);
    // An entry that was absent before matches only while there is still no file.
    if (entry.kind == BackupEntry::Kind::Absent) return !bytes;
    return bytes && sha256(*bytes) == entry.sha256Before;
}

QStringList ChangedSinceBackup(const Backup& backup) {
    QStringList changed;
    for (const BackupEntry& e : backup.entries)
        if (!MatchesStateBefore(backup, e))
            changed << QDir::toNativeSeparators(backup.gamePath(e).isEmpty() ? e.path
                                                                             : backup.gamePath(e));
    return changed;
}

bool MatchesStateAfter(const Backup& backup, const BackupEntry& entry) {
    if (!backup.finished) return false;
    const std::optional<QByteArray> bytes = currentBytes(backup, entry);
    // An empty hash after: the export left no file there.
    if (entry.sha256After.isEmpty()) return !bytes;
    return bytes && sha256(*bytes) == entry.sha256After;
}

}  // namespace pw::backup
