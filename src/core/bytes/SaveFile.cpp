/*
 * Writes and reads whole game files, turning each failure into a GameFileError with the system's
 * reason where it has one. saveFileAtomically leaves the swap of old for new to QSaveFile.
 * writeFileToDisk writes in place and ends in flushOpenFile. renameDurably renames and, off
 * Windows, flushes the new name's folder. readWholeFile reads on Unix through openRegularFile,
 * growing its buffer until the end or until maxSize is passed.
 */
#include "core/bytes/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "core/bytes/GameFileError.h"

#ifdef Q_OS_WIN
#include <io.h>
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include "core/bytes/RegularFile.h"
#endif

namespace pw::bytes {

void saveFileAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be created: ") + file.errorString());
    // Small writes only fill a buffer; its flush is where a full disk shows. commit() would flush
    // it too, but does not notice that failure and renames the short file over the earlier one.
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        // A write that fails in the buffer's flush leaves Qt's own reason at "Unknown error";
        // the system's (a full disk) is what helps.
        const int code = errno;
        // errno was cleared before the write, so a non-zero code was set by the write or its
        // flush.
        const QString reason =
            code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString();
        // Drops the temporary file without committing it, so the file at path stays as it was.
        file.cancelWriting();
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be written: ") + reason);
    }
    // Only here does the temporary file take the target's name; a failure leaves the earlier file
    // in place.
    if (!file.commit())
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be saved: ") + file.errorString());
}

void writeFileToDisk(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Unbuffered: each write goes straight to the system, so a short write shows in the count
    // checked below rather than in a later flush.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be created: ") + file.errorString());
    // Cleared so that a code left by an earlier call is not shown as this write's reason.
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int code = errno;
        throw GameFileError(
            path, GameFileError::kNoOffset,
            QStringLiteral("cannot be written: ") +
                (code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : file.errorString()));
    }
    // The QFile is still open here, so its handle is valid; it is closed when file leaves scope,
    // after the flush.
    flushOpenFile(file.handle(), path);
}

void flushOpenFile(int handle, const QString& path) {
#ifdef Q_OS_WIN
    const bool synced = _commit(handle) == 0;
#else
    const bool synced = ::fsync(handle) == 0;
#endif
    if (!synced)
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be written to the disk: ") +
                                QString::fromLocal8Bit(std::strerror(errno)));
}

void syncFolderToDisk(const QString& folder) {
#ifndef Q_OS_WIN
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // Taken before close(), which may set errno again; when open failed it holds open's reason.
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (!synced)
        throw GameFileError(folder, GameFileError::kNoOffset,
                            QStringLiteral("cannot be written to the disk: ") +
                                QString::fromLocal8Bit(std::strerror(code)));
#else
    Q_UNUSED(folder);
#endif
}

void renameDurably(const QString& from, const QString& to) {
#ifdef Q_OS_WIN
    const QString nativeFrom = QDir::toNativeSeparators(from),
                  nativeTo = QDir::toNativeSeparators(to);
    if (!::MoveFileExW(reinterpret_cast<const wchar_t*>(nativeFrom.utf16()),
                       reinterpret_cast<const wchar_t*>(nativeTo.utf16()), MOVEFILE_WRITE_THROUGH))
        throw GameFileError(nativeFrom, GameFileError::kNoOffset,
                            QStringLiteral("cannot be renamed: ") + qt_error_string(-1));
#else
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw GameFileError(from, GameFileError::kNoOffset,
                            QStringLiteral("cannot be renamed: ") + qt_error_string(errno));
    // absolutePath() of the new name gives its folder even for a bare relative name, whose folder
    // is the current one.
    syncFolderToDisk(QFileInfo(to).absolutePath());
#endif
}

namespace {

GameFileError tooLarge(const QString& path, qint64 size, qint64 maxSize) {
    return GameFileError(path, GameFileError::kNoOffset,
                         QStringLiteral("too large for a file of its kind (%1 bytes, at most %2)")
                             .arg(size)
                             .arg(maxSize));
}

}  // namespace

QByteArray readWholeFile(const QString& path, qint64 maxSize) {
    const auto notRegular = [&path] {
        // As for a game file: a named pipe or a device would hold the read for ever.
        return GameFileError(path, GameFileError::kNoOffset,
                             QStringLiteral("is not a regular file"));
    };
#ifdef Q_OS_UNIX
    // One open and one status call, on the file opened.
    const OpenedFile opened = openRegularFile(path, O_RDONLY);
    // regular is false both for a non-regular file closed after fstat and for an open that failed
    // with EISDIR.
    if (!opened.regular) throw notRegular();
    if (opened.fd < 0)
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be opened: ") + qt_error_string(opened.error));
    const auto closing = qScopeGuard([&opened] { ::close(opened.fd); });
    // Taken by fstat on the descriptor opened, not on what the path names later.
    const qint64 size = opened.status.st_size;
    if (size > maxSize) throw tooLarge(path, size, maxSize);
    // The size read, and once more to the end: a file that grew meanwhile is read whole.
    const qint64 limit = maxSize < std::numeric_limits<qint64>::max() ? maxSize + 1 : maxSize;
    // One spare byte: an unchanged file fills size bytes and the next read returns 0 without a
    // resize. With size 100 and maxSize 150, a file grown to 200 fills 101, grows to min(4298,
    // 151) = 151, fills that and throws at the check since 151 > 150.
    QByteArray bytes(qsizetype(size) + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > maxSize) throw tooLarge(path, got, maxSize);
            bytes.resize(qsizetype(std::min<qint64>(got * 2 + 4096, limit)));
        }
        const ssize_t n = ::read(opened.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw GameFileError(path, GameFileError::kNoOffset,
                                QStringLiteral("cannot be read: ") + qt_error_string(errno));
        if (n == 0) break;
        got += n;
    }
    if (got > maxSize) throw tooLarge(path, got, maxSize);
    bytes.resize(qsizetype(got));
    return bytes;
#else
    // Only what exists and is not a file is refused here; an absent path goes on to fail in open
    // with Qt's reason.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) throw notRegular();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be opened: ") + file.errorString());
    // Checked on the opened file before readAll allocates anything.
    if (file.size() > maxSize) throw tooLarge(path, file.size(), maxSize);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be read: ") + file.errorString());
    return bytes;
#endif
}

}  // namespace pw::bytes
