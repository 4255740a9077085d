/*
 * Takes a file's stamp, from stat on Unix with nanosecond times, device and inode, or from
 * QFileInfo elsewhere with millisecond times scaled to nanoseconds. It also judges stamps against
 * one settle time for the whole process, which setSettleTime changes for every later call.
 */
#include "core/bytes/FileStamp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace pw::bytes {

namespace {
qint64 settleMs = kDefaultSettleMs;
}

#ifdef Q_OS_UNIX
FileStamp fileStampOfStatus(const struct stat& st) {
    FileStamp stamp;
    stamp.size = qint64(st.st_size);
    // Seconds and nanoseconds are folded into one count: tv_sec 10 and tv_nsec 5 give 10000000005.
    stamp.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.statusChanged = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    return stamp;
}
#endif

FileStamp fileStampOf(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // When stat fails, the default stamp is returned, whose size -1 reads as nothing at the path.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return fileStampOfStatus(st);
#else
    const QFileInfo info(path);
    if (!info.exists()) return {};
    FileStamp stamp;
    stamp.size = info.size();
    stamp.modified = info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() * 1000000;
    stamp.statusChanged =
        info.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch() * 1000000;
    return stamp;
#endif
}

// With settle 2500 ms and now 10000 ms the bound is 7500 ms, 7.5e9 ns: a stamp whose later time is
// 7.6e9 ns is not settled.
bool stampSettled(const FileStamp& stamp, qint64 nowMs) {
    return settleMs <= 0 ||
           std::max(stamp.modified, stamp.statusChanged) < (nowMs - settleMs) * qint64(1000000);
}

void setSettleTime(qint64 milliseconds) {
    settleMs = milliseconds;
}

qint64 settleTime() {
    return settleMs;
}

}  // namespace pw::bytes
