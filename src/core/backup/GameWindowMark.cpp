#include "core/backup/GameWindowMark.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

#include "core/backup/GameIdentity.h"

namespace pw::backup {

GameWindowMark::GameWindowMark(const QString& root, const QString& gameFolder) {
    const QString folder = QDir(root).filePath(QStringLiteral(".locks"));
    if (!QDir().mkpath(folder)) return;
    const QString key = GameKey(gameFolder);
    request_ = QDir(folder).filePath(key + QStringLiteral(".forward"));
    file_ = std::make_unique<QLockFile>(QDir(folder).filePath(key + QStringLiteral(".window")));
    // Held as long as the window is open, however long: taken over only when its process is gone.
    file_->setStaleLockTime(0);
    if (file_->tryLock(0)) {
        held_ = true;
        // A request left for a holder that ended before it saw it is not for this one.
        QFile::remove(request_);
        return;
    }
    QString host, application;
    if (file_->error() != QLockFile::LockFailedError ||
        !file_->getLockInfo(&holder_, &host, &application))
        holder_ = 0;
}

GameWindowMark::~GameWindowMark() = default;

bool GameWindowMark::askHolderForward() const {
    if (held_ || holder_ == 0) return false;
    // An empty file: that it exists is the whole request.
    QFile request(request_);
    return request.open(QIODevice::WriteOnly);
}

bool GameWindowMark::takeForwardRequest() {
    return held_ && QFile::exists(request_) && QFile::remove(request_);
}

}  // namespace pw::backup
