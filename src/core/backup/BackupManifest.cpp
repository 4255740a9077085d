/*
 * Reads and writes the manifest.json that describes one backup folder, and holds the path and hash
 * helpers the other backup files share. writeManifest turns a Backup and its entries into JSON,
 * written either straight to disk or by an atomic save. readManifest parses it back and rejects
 * the whole manifest when any entry is unreadable. currentBytes reads what an entry covers in the
 * game now, a whole file or a byte range, for comparison with the recorded hashes.
 */
#include "core/backup/BackupManifest.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/bytes/ByteIO.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/GamePaths.h"
#include "core/bytes/SaveFile.h"

namespace pw::backup {

QString Backup::gamePath(const BackupEntry& entry) const {
    // An absolute path, or any path containing "..", gives an empty result, which callers take to
    // mean the entry lies outside the game folder.
    if (QDir::isAbsolutePath(entry.path) || entry.path.contains(QLatin1String(".."))) return {};
    return QDir(gameFolder).filePath(entry.path);
}

namespace detail {

using bytes::GameFileError;
using bytes::readWholeFile;
using bytes::saveFileAtomically;

QByteArray sha256(const QByteArray& bytes) {
    return bytes::sha256Hex(bytes);
}

QString cleanFolder(const QString& folder) {
    return QDir::cleanPath(QDir(folder).absolutePath());
}

std::optional<QString> insideGame(const QString& gameFolder, const QString& path) {
    const QString folder = cleanFolder(gameFolder);
    const QString file = cleanFolder(path);
    // Adding '/' keeps a sibling from passing: with the game "/g/pw", "/g/pw2/a" is refused,
    // "/g/pw/data/a.bin" gives "data/a.bin", and the folder itself gives nothing.
    if (!file.startsWith(folder + QLatin1Char('/'))) return std::nullopt;
    return file.mid(folder.size() + 1);
}

QByteArray rangeOf(const QString& path, qint64 offset, qint64 length) {
    bytes::GameFile file(path, bytes::GameFile::Access::ReadOnly);
    QByteArray bytes = file.read(offset, length, "the wheel positions");
    file.close();
    return bytes;
}

std::optional<QByteArray> currentBytes(const Backup& backup, const BackupEntry& entry) {
    // When gamePath is empty because the path is outside the game folder, the entry's recorded
    // path is read as it stands.
    const QString path = backup.gamePath(entry).isEmpty() ? entry.path : backup.gamePath(entry);
    if (!QFileInfo(path).isFile()) return std::nullopt;
    if (entry.kind == BackupEntry::Kind::Range) {
        // A file too short for the range counts as gone: offset 100 and length 16 need at least
        // 116 bytes.
        if (QFileInfo(path).size() < entry.offset + entry.length) return std::nullopt;
        return rangeOf(path, entry.offset, entry.length);
    }
    return readWholeFile(path);
}

namespace {

QJsonObject toJson(const BackupEntry& e) {
    // The array is indexed by the kind's value, so its order must match the order of
    // BackupEntry::Kind.
    static const char* kinds[] = {"whole", "absent", "range"};
    QJsonObject o;
    o[QStringLiteral("kind")] = QLatin1String(kinds[int(e.kind)]);
    o[QStringLiteral("path")] = e.path;
    o[QStringLiteral("copy")] = e.copyName;
    o[QStringLiteral("size")] = double(e.size);
    // The offset, length and modification time are written only for range entries; for the other
    // kinds they read back as 0 and an invalid time.
    if (e.kind == BackupEntry::Kind::Range) {
        o[QStringLiteral("offset")] = double(e.offset);
        o[QStringLiteral("length")] = double(e.length);
        o[QStringLiteral("modified")] = e.modified.toString(Qt::ISODateWithMs);
    }
    o[QStringLiteral("sha256Before")] = QString::fromLatin1(e.sha256Before);
    o[QStringLiteral("sha256After")] = QString::fromLatin1(e.sha256After);
    return o;
}

std::optional<BackupEntry> entryFromJson(const QJsonObject& o) {
    BackupEntry e;
    const QString kind = o[QStringLiteral("kind")].toString();
    if (kind == QLatin1String("whole"))
        e.kind = BackupEntry::Kind::Whole;
    else if (kind == QLatin1String("absent"))
        e.kind = BackupEntry::Kind::Absent;
    else if (kind == QLatin1String("range"))
        e.kind = BackupEntry::Kind::Range;
    else
        return std::nullopt;
    e.path = o[QStringLiteral("path")].toString();
    e.copyName = o[QStringLiteral("copy")].toString();
    // A missing or non-numeric field reads as 0.
    e.size = qint64(o[QStringLiteral("size")].toDouble());
    e.offset = qint64(o[QStringLiteral("offset")].toDouble());
    e.length = qint64(o[QStringLiteral("length")].toDouble());
    e.modified = QDateTime::fromString(o[QStringLiteral("modified")].toString(), Qt::ISODateWithMs);
    e.sha256Before = o[QStringLiteral("sha256Before")].toString().toLatin1();
    e.sha256After = o[QStringLiteral("sha256After")].toString().toLatin1();
    // A copy name is a plain name inside the backup folder.
    if (e.path.isEmpty() || e.copyName.contains(QLatin1Char('/')) ||
        e.copyName.contains(QLatin1Char('\\')) || e.copyName.startsWith(QLatin1Char('.')))
        return std::nullopt;
    return e;
}

}  // namespace

void writeManifest(const Backup& backup, Write how) {
    QJsonObject root;
    root[QStringLiteral("gameFolder")] = backup.gameFolder;
    root[QStringLiteral("created")] = backup.created.toUTC().toString(Qt::ISODateWithMs);
    root[QStringLiteral("finished")] = backup.finished;
    // "first" and "beforeRestoring" are written only when set; when absent, they read back as
    // false and empty.
    if (backup.first) root[QStringLiteral("first")] = true;
    root[QStringLiteral("sequence")] = double(backup.sequence);
    if (!backup.beforeRestoring.isEmpty())
        root[QStringLiteral("beforeRestoring")] = backup.beforeRestoring;
    QJsonArray files;
    for (const BackupEntry& e : backup.entries) files.append(toJson(e));
    root[QStringLiteral("files")] = files;
    const QString path = QDir(backup.folder).filePath(QLatin1String(kManifest));
    if (how == Write::InPlace)
        bytes::writeFileToDisk(path, QJsonDocument(root).toJson());
    else
        saveFileAtomically(path, QJsonDocument(root).toJson());
}

std::optional<Backup> readManifest(const QString& folder, bool* missing) {
    const QString path = QDir(folder).filePath(QLatin1String(kManifest));
    QJsonParseError error;
    QJsonDocument doc;
    try {
        // Any GameFileError from the read is caught below, including one that readWholeFile raises
        // because of the kMaxManifestSize (1 MiB) limit.
        doc = QJsonDocument::fromJson(readWholeFile(path, kMaxManifestSize), &error);
    } catch (const GameFileError&) {
        // *missing is set only on a read failure. A manifest that exists but does not parse leaves
        // it untouched, so callers start it at false, as ListBackupFolders does.
        if (missing) *missing = !QFileInfo::exists(path);
        return std::nullopt;
    }
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    Backup backup;
    backup.folder = folder;
    backup.gameFolder = root[QStringLiteral("gameFolder")].toString();
    // Older manifests hold the local time with its offset: either way the UTC time comes out.
    backup.created =
        QDateTime::fromString(root[QStringLiteral("created")].toString(), Qt::ISODateWithMs)
            .toUTC();
    backup.finished = root[QStringLiteral("finished")].toBool();
    backup.first = root[QStringLiteral("first")].toBool();
    // Manifests without a sequence read as 0, which sortNewestFirst orders by creation time
    // instead.
    backup.sequence = qint64(root[QStringLiteral("sequence")].toDouble());
    backup.beforeRestoring = root[QStringLiteral("beforeRestoring")].toString();
    for (const QJsonValue& v : root[QStringLiteral("files")].toArray()) {
        std::optional<BackupEntry> e = entryFromJson(v.toObject());
        // One bad entry discards the whole backup: ListBackupFolders then neither lists the folder
        // among the backups nor treats it as a leftover.
        if (!e) return std::nullopt;
        backup.entries.push_back(*e);
    }
    return backup;
}

QString systemReason() {
    // This must be called right after the failing call, before another call can overwrite the
    // system's error code.
    return qt_error_string(-1);
}

}  // namespace detail
}  // namespace pw::backup
