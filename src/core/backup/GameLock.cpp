/*
 * Takes a cross-process lock file for one game under root/".locks", named by GameKey. A failure
 * becomes one of two errors. GameBusyError means another process holds the lock, and carries that
 * process's id when it can be read. A plain GameFileError means the folder or the lock file cannot
 * be made. The QLockFile lives as long as the GameLock, and QLockFile unlocks when it is
 * destroyed.
 */
#include "core/backup/GameLock.h"

#include <QDir>
#include <QLockFile>
#include <cerrno>
#include <cstring>

#include "core/backup/GameIdentity.h"

namespace pw::backup {

namespace {
QString lockFailureReason() {
    // Gives the text of the current errno in the local 8-bit encoding.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString busyText(qint64 holder) {
    // A holder of 0 means the lock info was unreadable, so the message names no process.
    return holder > 0
               ? QStringLiteral("Another Pitwright, process %1, is writing this game's files")
                     .arg(holder)
               : QStringLiteral("Another Pitwright is writing this game's files");
}
}  // namespace

GameBusyError::GameBusyError(const QString& gameFolder, qint64 holder)
    : GameFileError(QDir::toNativeSeparators(gameFolder), kNoOffset, busyText(holder)),
      holder_(holder) {}

GameLock::GameLock(const QString& root, const QString& gameFolder) {
    const QString folder = QDir(root).filePath(QStringLiteral(".locks"));
    if (!QDir().mkpath(folder))
        throw bytes::GameFileError(
            QDir::toNativeSeparators(folder), bytes::GameFileError::kNoOffset,
            QStringLiteral("the folder of the game locks cannot be created: ") +
                lockFailureReason());
    file_ = std::make_unique<QLockFile>(
        QDir(folder).filePath(GameKey(gameFolder) + QStringLiteral(".lock")));
    // A lock is never taken over for its age (an export may take long), only when its process
    // is gone.
    file_->setStaleLockTime(0);
    // A timeout of 0 makes a held lock fail at once instead of waiting.
    if (file_->tryLock(0)) return;
    // LockFailedError means another process holds the lock. Any other error means the lock file
    // itself could not be made.
    if (file_->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, application;
        // The pid is reset to 0 when it cannot be read, so GameBusyError gives the message without
        // a process number.
        if (!file_->getLockInfo(&pid, &host, &application)) pid = 0;
        throw GameBusyError(gameFolder, pid);
    }
    throw bytes::GameFileError(
        QDir::toNativeSeparators(file_->fileName()), bytes::GameFileError::kNoOffset,
        QStringLiteral("the game's lock cannot be made: ") + lockFailureReason());
}

GameLock::~GameLock() = default;

}  // namespace pw::backup
