#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "core/backup/GameBackup.h"

// What the files of the backups share: the manifest of a backup folder (read and written), the
// names below the backups folder, and the hashes and paths every job compares. For the backup
// library's own files only.
namespace pw::backup::detail {

constexpr char kManifest[] = "manifest.json";
constexpr char kFolderFormat[] = "yyyy-MM-dd_hh-mm-ss'Z'";
constexpr char kPartial[] = ".partial";
// A backup folder without its name after this long was left by a process that was stopped.
constexpr qint64 kLeftoverSeconds = 3600;
constexpr qint64 kMaxManifestSize = 1024 * 1024;

QByteArray sha256(const QByteArray& bytes);
QString cleanFolder(const QString& folder);
// The path relative to the game folder, or nothing when it lies outside.
std::optional<QString> insideGame(const QString& gameFolder, const QString& path);
QByteArray rangeOf(const QString& path, qint64 offset, qint64 length);
// The bytes the entry stands for as they are now, or nothing when the file is gone.
std::optional<QByteArray> currentBytes(const Backup& backup, const BackupEntry& entry);
// The reason of the system call that failed last: errno, or on Windows GetLastError().
QString systemReason();

// In place: only into the folder still being made, which is not taken for a backup until
// renamed. Replacing: into a finished backup, whose manifest is never seen half-written.
enum class Write { InPlace, Replacing };
void writeManifest(const Backup& backup, Write how);
// The backup described by the folder's manifest; nothing when it has none (*missing set) or one
// that cannot be read.
std::optional<Backup> readManifest(const QString& folder, bool* missing = nullptr);

}  // namespace pw::backup::detail
