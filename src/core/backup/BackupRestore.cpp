#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/backup/BackupManifest.h"
#include "core/backup/GameBackup.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/GamePaths.h"
#include "core/bytes/SaveFile.h"

// Putting a backup back into the game.
namespace pw::backup {

using namespace detail;
using bytes::GameFileError;
using bytes::readWholeFile;
using bytes::saveFileAtomically;

namespace {

// One entry checked and its saved bytes read, ready to be written.
struct CheckedEntry {
    const BackupEntry* entry = nullptr;
    QString target;
    QByteArray bytes;
};

// The saved copy of an entry: a regular file inside the backup folder, of the recorded size and
// hash. Returns what is wrong with it, or nothing.
std::optional<QString> readCopy(const Backup& backup, const BackupEntry& e, qint64 size,
                                QByteArray& bytes) {
    const QString copy = QDir(backup.folder).filePath(e.copyName);
    const QFileInfo info(copy);
    if (info.isSymLink() || !info.isFile() ||
        !cleanFolder(info.canonicalFilePath())
             .startsWith(cleanFolder(QFileInfo(backup.folder).canonicalFilePath()) +
                         QLatin1Char('/')))
        return QStringLiteral("its saved copy %1 is missing or not a file of the backup")
            .arg(QDir::toNativeSeparators(copy));
    if (info.size() != size)
        return QStringLiteral("its saved copy has %1 bytes, not %2 as recorded")
            .arg(info.size())
            .arg(size);
    try {
        bytes = readWholeFile(copy, size);
    } catch (const GameFileError& error) {
        return error.expected();
    }
    if (sha256(bytes) != e.sha256Before) return QStringLiteral("its saved copy is damaged");
    return std::nullopt;
}

// The game's executable and save-state are never absent before an export: only pictures are.
bool mayBeAbsent(const BackupEntry& e) {
    return e.path.endsWith(QLatin1String(".gpi"), Qt::CaseInsensitive);
}

// Writes one checked entry into the game.
void writeEntry(const CheckedEntry& c) {
    const QFileInfo info(c.target);
    // The file a whole copy replaces: the one a link leads to, or the target.
    const QString replaced =
        info.isSymLink() && info.isFile() && c.entry->kind == BackupEntry::Kind::Whole
            ? info.canonicalFilePath()
            : c.target;
    bool renamed = false;
    switch (c.entry->kind) {
        case BackupEntry::Kind::Absent:
            if (QFileInfo(c.target).isFile() && !QFile::remove(c.target))
                throw GameFileError(QDir::toNativeSeparators(c.target), GameFileError::kNoOffset,
                                    QStringLiteral("cannot be removed: ") + systemReason());
            renamed = true;
            break;
        case BackupEntry::Kind::Whole:
            // The executable and the save-state keep their size through an export: written in
            // place they need no free space and no new file in the game folder, and a link to
            // them stays a link.
            if (QFileInfo(c.target).isFile() && QFileInfo(c.target).size() == c.bytes.size()) {
                bytes::GameFile file(c.target);
                file.write(0, c.bytes, "the saved bytes");
                file.close();
            } else {
                // Through a link, the file it leads to is replaced; the link stays.
                saveFileAtomically(replaced, c.bytes);
                renamed = true;
            }
            break;
        case BackupEntry::Kind::Range: {
            bytes::GameFile archive(c.target);
            archive.write(c.entry->offset, c.bytes, "the wheel positions");
            archive.close();
            break;
        }
    }
    if (QFileInfo(c.target).isFile()) bytes::syncToDisk(c.target);
    // A removal or a replacement by rename changed the folder's list of names.
    if (renamed) bytes::syncFolderToDisk(QFileInfo(replaced).absolutePath());
}

}  // namespace

RestoreReport RestoreBackup(const Backup& backup) {
    RestoreReport report;
    std::vector<CheckedEntry> checked;
    QStringList problems;
    const QString game = cleanFolder(backup.gameFolder);
    for (const BackupEntry& e : backup.entries) {
        const QString target = backup.gamePath(e);
        const QString shownPath = QDir::toNativeSeparators(target.isEmpty() ? e.path : target);
        if (target.isEmpty()) {
            report.skipped << QStringLiteral(
                                  "%1 lies outside the game folder and was left as it is.")
                                  .arg(QDir::toNativeSeparators(e.path));
            continue;
        }
        // The folders on the way may not lead out of the game folder either. The file itself may
        // be a link to a file elsewhere (a player's switch between versions of the game): the
        // export wrote through it, and so does the restore.
        const QString realFolder = QFileInfo(QFileInfo(target).absolutePath()).canonicalFilePath();
        const QString realGame = QFileInfo(game).canonicalFilePath();
        if ((QFileInfo(target).isSymLink() && !QFileInfo(target).isFile()) ||
            realFolder.isEmpty() ||
            (realFolder != realGame && !realFolder.startsWith(realGame + QLatin1Char('/')))) {
            problems << QStringLiteral("%1 does not lie inside the game folder").arg(shownPath);
            continue;
        }
        CheckedEntry c{&e, target, {}};
        std::optional<QString> problem;
        switch (e.kind) {
            case BackupEntry::Kind::Absent:
                if (!mayBeAbsent(e)) problem = QStringLiteral("the backup would delete it");
                break;
            case BackupEntry::Kind::Whole:
                problem = readCopy(backup, e, e.size, c.bytes);
                break;
            case BackupEntry::Kind::Range:
                if (e.offset < 0 || e.length <= 0) {
                    problem = QStringLiteral("the backup records no valid range");
                    break;
                }
                if (!QFileInfo(target).isFile() || QFileInfo(target).size() != e.size) {
                    report.skipped << QStringLiteral(
                                          "%1 no longer has the size it had (%2 bytes): its "
                                          "wheel positions were left as they are.")
                                          .arg(shownPath)
                                          .arg(e.size);
                    continue;
                }
                problem = readCopy(backup, e, e.length, c.bytes);
                break;
        }
        if (problem) {
            problems << shownPath + QStringLiteral(": ") + *problem;
            continue;
        }
        checked.push_back(c);
    }
    if (!problems.isEmpty())
        throw GameFileError(QDir::toNativeSeparators(backup.folder), GameFileError::kNoOffset,
                            QStringLiteral("this backup cannot be trusted (%1). Nothing has been "
                                           "restored: the game files are as they were.")
                                .arg(problems.join(QStringLiteral("; "))));

    // What each file holds now, so that a failed write can be undone.
    std::vector<std::optional<QByteArray>> now;
    for (const CheckedEntry& c : checked) {
        now.push_back(currentBytes(backup, *c.entry));
    }
    size_t done = 0;
    try {
        for (; done < checked.size(); ++done) {
            writeEntry(checked[done]);
            report.restored << checked[done].target;
        }
    } catch (const GameFileError& failure) {
        QStringList notBack;
        for (size_t i = 0; i <= done && i < checked.size(); ++i) {
            // A file the failed write left as it was needs nothing (a whole file is replaced
            // only once complete).
            if (currentBytes(backup, *checked[i].entry) == now[i]) continue;
            CheckedEntry undo = checked[i];
            BackupEntry asNow = *undo.entry;
            if (!now[i]) {
                if (asNow.kind == BackupEntry::Kind::Range) continue;
                asNow.kind = BackupEntry::Kind::Absent;
            } else if (asNow.kind == BackupEntry::Kind::Absent) {
                asNow.kind = BackupEntry::Kind::Whole;
            }
            undo.entry = &asNow;
            undo.bytes = now[i].value_or(QByteArray());
            try {
                writeEntry(undo);
            } catch (const GameFileError&) {
                notBack << QDir::toNativeSeparators(undo.target);
            }
        }
        throw GameFileError(
            failure.file(), failure.offset(),
            failure.expected() +
                (notBack.isEmpty()
                     ? QStringLiteral(". Nothing has been restored: the game files are as they "
                                      "were.")
                     : QStringLiteral(". The restore stopped half-way and these files could not "
                                      "be put back as they were: %1.")
                           .arg(notBack.join(QStringLiteral(", ")))));
    }
    return report;
}

}  // namespace pw::backup
