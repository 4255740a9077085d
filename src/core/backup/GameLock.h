#pragma once

#include <QString>
#include <memory>

#include "core/bytes/GameFileError.h"

class QLockFile;

namespace pw::backup {

// One writer of a game's files at a time, across processes: Export All, apply, restore and the
// roll-back of a failed export hold the lock of their game from their first check to their last
// flush. The lock is a file in the backups folder (".locks", hidden from listings) named after the
// game folder's canonical path (GameIdentity.h), so every spelling of a game takes the same lock;
// nothing is written into the game folder. A lock left by a process that is no longer running is
// taken over.

// The game is being written by another process: nothing was written. Its message names the
// holder ("Another Pitwright, process 1234, is writing this game's files").
class GameBusyError : public bytes::GameFileError {
public:
    GameBusyError(const QString& gameFolder, qint64 holder);
    qint64 holder() const { return holder_; }  // 0 when it could not be read

private:
    qint64 holder_;
};

class GameLock {
public:
    // Takes the lock of gameFolder's files, kept below root. Throws GameBusyError when another
    // process holds it, bytes::GameFileError when the lock cannot be made at all.
    GameLock(const QString& root, const QString& gameFolder);
    ~GameLock();
    GameLock(const GameLock&) = delete;
    GameLock& operator=(const GameLock&) = delete;

private:
    std::unique_ptr<QLockFile> file_;
};

}  // namespace pw::backup
