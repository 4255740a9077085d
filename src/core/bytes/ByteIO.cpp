/*
 * Reads and writes little-endian values. ByteReader walks bytes held in memory with a cursor,
 * while GameFile patches a file on disk, or a QBuffer, at fixed offsets inside its size. Both
 * check every range before touching bytes and throw GameFileError naming the source, the offset
 * and what was wanted. CheckedBeforeWriting installs a per-thread map of expected stamps. Each
 * GameFile compares its stamp against that map when it opens, and updates the entry after each of
 * its writes, so the writer's own writes are not taken for another program's.
 */
#include "core/bytes/ByteIO.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/bytes/GamePaths.h"
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include "core/bytes/RegularFile.h"
#endif

namespace pw::bytes {

namespace le {
QByteArray bytesU16(uint16_t v) {
    QByteArray b(2, '\0');
    // Low byte first: 0x1234 becomes the bytes 0x34, 0x12.
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}
QByteArray bytesU32(uint32_t v) {
    QByteArray b(4, '\0');
    // Byte i holds bits 8i to 8i+7, so 0x11223344 becomes 44 33 22 11.
    for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}
QByteArray bytesF32(float v) {
    uint32_t bits;
    // Copies the float's bit pattern into an integer without breaking aliasing rules, then stores
    // it like any u32.
    std::memcpy(&bits, &v, 4);
    return bytesU32(bits);
}
QByteArray padded(const QByteArray& text, int width) {
    QByteArray out = text.left(width);
    // left(width) cuts a long text, and the rest is filled with zero bytes: "ab" at width 4 gives
    // 'a' 'b' 0 0.
    out.append(QByteArray(width - out.size(), '\0'));
    return out;
}
}  // namespace le

namespace {
QString shortfall(const char* what, qint64 count, qint64 available) {
    return QStringLiteral("file ends before %1 (needs %2 bytes, %3 left)")
        .arg(QString::fromUtf8(what))
        .arg(count)
        .arg(available < 0 ? 0 : available);
}
}  // namespace

ByteReader::ByteReader(QByteArray data, QString sourceName)
    : data_(std::move(data)), name_(std::move(sourceName)) {}

void ByteReader::require(qint64 offset, qint64 count, const char* what) const {
    // Count is compared with size minus offset only after offset is known to be within size, which
    // avoids the overflow that offset + count could cause. For example, offset 10 with count 8 on
    // 16 bytes fails because 8 > 6.
    if (offset < 0 || count < 0 || offset > data_.size() || count > data_.size() - offset)
        throw GameFileError(name_, offset, shortfall(what, count, data_.size() - offset));
}

const char* ByteReader::at(qint64 offset, qint64 count, const char* what) const {
    require(offset, count, what);
    return data_.constData() + offset;
}

void ByteReader::seek(qint64 offset, const char* what) {
    // With a count of 0, seeking to exactly the end is allowed, but one byte past it throws.
    require(offset, 0, what);
    pos_ = offset;
}

void ByteReader::skip(qint64 count, const char* what) {
    require(pos_, count, what);
    pos_ += count;
}

uint8_t ByteReader::u8(const char* what) {
    // at() checks the range before the cursor moves, so a failed read leaves pos_ where it was.
    const uint8_t v = uint8_t(*at(pos_, 1, what));
    pos_ += 1;
    return v;
}
uint16_t ByteReader::u16(const char* what) {
    const uint16_t v = le::u16(at(pos_, 2, what));
    pos_ += 2;
    return v;
}
uint32_t ByteReader::u32(const char* what) {
    const uint32_t v = le::u32(at(pos_, 4, what));
    pos_ += 4;
    return v;
}
float ByteReader::f32(const char* what) {
    const float v = le::f32(at(pos_, 4, what));
    pos_ += 4;
    return v;
}
QByteArray ByteReader::bytes(qint64 count, const char* what) {
    QByteArray b(at(pos_, count, what), qsizetype(count));
    pos_ += count;
    return b;
}

// The At readers use absolute offsets and never move the cursor.
uint8_t ByteReader::u8At(qint64 offset, const char* what) const {
    return uint8_t(*at(offset, 1, what));
}
uint16_t ByteReader::u16At(qint64 offset, const char* what) const {
    return le::u16(at(offset, 2, what));
}
uint32_t ByteReader::u32At(qint64 offset, const char* what) const {
    return le::u32(at(offset, 4, what));
}
float ByteReader::f32At(qint64 offset, const char* what) const {
    return le::f32(at(offset, 4, what));
}
QByteArray ByteReader::bytesAt(qint64 offset, qint64 count, const char* what) const {
    return QByteArray(at(offset, count, what), qsizetype(count));
}

GameFile::GameFile(const QString& path, Access access) : path_(path), file_(path) {
    const bool rw = access == Access::ReadWrite;
    // ExistingOnly: a missing file is not created empty. Unbuffered: the reads and writes are a
    // few bytes at scattered offsets; a buffer would fill 16 KiB for each of them.
    const QIODevice::OpenMode mode = (rw ? QIODevice::ReadWrite : QIODevice::ReadOnly) |
                                     QIODevice::ExistingOnly | QIODevice::Unbuffered;
    const auto notRegular = [this] {
        // A named pipe would hold the open (or its reads) until something writes to it, a device
        // would never end: the game's files are regular files, and anything else is refused.
        return GameFileError(displayName(), GameFileError::kNoOffset,
                             QStringLiteral("is not a regular file"));
    };
    const auto notOpened = [this, rw](const QString& why) {
        return GameFileError(
            displayName(), GameFileError::kNoOffset,
            rw ? QStringLiteral("cannot be opened for reading and writing (%1)").arg(why)
               : QStringLiteral("cannot be opened (%1)").arg(why));
    };
#ifdef Q_OS_UNIX
    // One status call, on the file opened.
    const OpenedFile opened = openRegularFile(path, rw ? O_RDWR : O_RDONLY);
    if (!opened.regular) throw notRegular();
    if (opened.fd < 0) {
        // A missing file gets its own short message instead of the system's error text.
        if (opened.error == ENOENT)
            throw GameFileError(displayName(), GameFileError::kNoOffset,
                                QStringLiteral("file not found"));
        throw notOpened(qt_error_string(opened.error));
    }
    // If QFile cannot take the descriptor it is closed here. Once QFile has it, AutoCloseHandle
    // makes QFile close it.
    if (!file_.open(opened.fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        throw notOpened(file_.errorString());
    }
    // The size and the stamp the directory cache keeps, from the same status.
    openedStamp_ = fileStampOfStatus(opened.status);
    size_ = openedStamp_.size;
#else
    // Off Unix the path is checked before opening. A missing path passes this check and is
    // reported by the open below.
    if (const QFileInfo info(path); info.exists() && !info.isFile()) throw notRegular();
    if (!file_.open(mode)) {
        // A failed open is reported as "file not found" when the path no longer exists.
        if (!QFileInfo::exists(path))
            throw GameFileError(displayName(), GameFileError::kNoOffset,
                                QStringLiteral("file not found"));
        throw notOpened(file_.errorString());
    }
    size_ = file_.size();
#endif
    // Runs last, once the size and stamp are known, so a replaced or changed file throws before
    // any read or write.
    requireAsChecked();
}

namespace {
// One pointer per thread, set by the newest CheckedBeforeWriting. GameFiles on other threads see
// no scope.
thread_local CheckedBeforeWriting* checkedScope = nullptr;

QString checkedKey(const QString& path) {
    // Keys are built by resolvePath, then made absolute and cleaned, so different spellings of one
    // path look up the same entry.
    return QDir::cleanPath(QFileInfo(resolvePath(path)).absoluteFilePath());
}
}  // namespace

CheckedBeforeWriting::CheckedBeforeWriting(const std::map<QString, FileStamp>& checked) {
    // Paths that clean to the same key collapse into one entry, and the last in map order wins.
    for (const auto& [path, stamp] : checked) expected_[checkedKey(path)] = stamp;
    // A second scope on the same thread replaces the first as the active one.
    checkedScope = this;
}

CheckedBeforeWriting::~CheckedBeforeWriting() {
    // Clears the pointer only while this scope is still the active one, so destroying a replaced
    // scope leaves the newer one in force.
    if (checkedScope == this) checkedScope = nullptr;
}

void GameFile::requireAsChecked() const {
    if (!checkedScope) return;
    const auto expected = checkedScope->expected_.find(checkedKey(path_));
    // Paths the writer never checked are not guarded.
    if (expected == checkedScope->expected_.end() || stamp() == expected->second) return;
    throw GameFileError(displayName(), GameFileError::kNoOffset,
                        QStringLiteral("is no longer the file checked before the export: another "
                                       "program replaced or changed it since"));
}

void GameFile::followWrite() const {
    // Writes to an in-memory file are not followed.
    if (!checkedScope || device_ != &file_) return;
    const auto expected = checkedScope->expected_.find(checkedKey(path_));
    if (expected == checkedScope->expected_.end()) return;
#ifdef Q_OS_UNIX
    struct stat status;
    // fstat reads the open descriptor, so the new stamp is that of the file just written. The path
    // is used when fstat fails, or off Unix.
    if (::fstat(file_.handle(), &status) == 0) {
        expected->second = fileStampOfStatus(status);
        return;
    }
#endif
    expected->second = fileStampOf(path_);
}

FileStamp GameFile::stamp() const {
    // A file in memory has only a default-constructed FileStamp.
    if (device_ != &file_) return {};
#ifdef Q_OS_UNIX
    // openedStamp_ is set only on Unix, at the open, and later writes do not change it.
    if (openedStamp_.exists()) return openedStamp_;
#endif
    return fileStampOf(path_);
}

GameFile::GameFile(const QByteArray& bytes, const QString& name) : path_(name), device_(&buffer_) {
    // device_ points at the buffer, so every read, write and close goes to memory and file_ is
    // never opened.
    buffer_.setData(bytes);
    buffer_.open(QIODevice::ReadWrite);
    size_ = bytes.size();
}

QString GameFile::displayName() const {
    return QDir::toNativeSeparators(path_);
}

void GameFile::requireInside(qint64 offset, qint64 count, const char* what) const {
    // Same overflow-free check as ByteReader::require, made against the size taken at the open.
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset)
        throw GameFileError(displayName(), offset, shortfall(what, count, size_ - offset));
}

// One positioned read or write where the platform has it, a seek and a read or write elsewhere.
QByteArray GameFile::read(qint64 offset, qint64 count, const char* what) {
    requireInside(offset, count, what);
    QByteArray b;
#ifdef Q_OS_UNIX
    if (device_ == &file_) {
        b.resize(qsizetype(count));
        qint64 done = 0;
        // pread may return fewer bytes than asked for. The loop resumes from where it stopped,
        // retries on EINTR, and throws on an error or on 0, which means the file ended early.
        while (done < count) {
            const ssize_t n =
                ::pread(file_.handle(), b.data() + done, size_t(count - done), offset + done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                throw GameFileError(displayName(), offset,
                                    QStringLiteral("cannot read %1 (%2)")
                                        .arg(QString::fromUtf8(what),
                                             n < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                                   : QStringLiteral("end of file")));
            done += n;
        }
        return b;
    }
#endif
    // Seek then read, and a short read counts as a failure.
    if (!device_->seek(offset) || (b = device_->read(count)).size() != count)
        throw GameFileError(displayName(), offset,
                            QStringLiteral("cannot read %1 (%2)")
                                .arg(QString::fromUtf8(what), device_->errorString()));
    return b;
}

ByteReader GameFile::readAll() {
    // Reads size_ bytes, the size taken at the open.
    return ByteReader(read(0, size_, "the whole file"), displayName());
}

void GameFile::write(qint64 offset, const QByteArray& bytes, const char* what) {
    requireInside(offset, bytes.size(), what);
#ifdef Q_OS_UNIX
    if (device_ == &file_) {
        qint64 done = 0;
        // pwrite writes at explicit offsets without moving the file position. Partial writes
        // continue from where they stopped.
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(file_.handle(), bytes.constData() + done,
                                       size_t(bytes.size() - done), offset + done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0)
                throw GameFileError(displayName(), offset,
                                    QStringLiteral("cannot write %1 (%2)")
                                        .arg(QString::fromUtf8(what),
                                             QString::fromLocal8Bit(std::strerror(errno))));
            done += n;
        }
        // Once the bytes are written, this write's stamp becomes the one expected next.
        followWrite();
        return;
    }
#endif
    // Only a file on disk has a buffer to flush.
    const auto flush = [this] { return device_ != &file_ || file_.flush(); };
    // On this path each write is flushed at once, before followWrite takes the new stamp.
    if (!device_->seek(offset) || device_->write(bytes) != bytes.size() || !flush())
        throw GameFileError(displayName(), offset,
                            QStringLiteral("cannot write %1 (%2)")
                                .arg(QString::fromUtf8(what), device_->errorString()));
    followWrite();
}

}  // namespace pw::bytes
