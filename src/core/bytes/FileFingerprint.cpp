/*
 * Computes SHA-256 fingerprints of files and byte arrays. A FileStamp is taken alongside each hash
 * so the hash can be matched to the file state it came from. Sha256 uses QCryptographicHash on
 * Windows and OpenSSL's EVP elsewhere, behind the same add and hex calls. readFingerprinted keeps
 * the bytes it hashes, while fingerprintOf streams the file in 128 KiB pieces without keeping it.
 * Both take the stamp before and after, and redo the work once if it moved. syncToDisk opens a
 * file by path to hand its handle to flushOpenFile.
 */
#include "core/bytes/FileFingerprint.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <memory>

#include "core/bytes/GameFileError.h"
#include "core/bytes/SaveFile.h"

#ifdef Q_OS_WIN
#include <io.h>

#include <QCryptographicHash>
#else
#include <openssl/evp.h>
#include <unistd.h>
#endif

namespace pw::bytes {

namespace {

// SHA-256 fed piece by piece (OpenSSL's EVP uses the processor's SHA instructions where it
// has them).
class Sha256 {
public:
#ifdef Q_OS_WIN
    void add(const char* data, qint64 size) {
        hash_.addData(QByteArrayView(data, size));
    }
    QByteArray hex() {
        return hash_.result().toHex();
    }

private:
    QCryptographicHash hash_{QCryptographicHash::Sha256};
#else
    Sha256() : context_(EVP_MD_CTX_new()) {
        // The context is allocated and initialised at construction and any failure throws, so add
        // and hex always work on a ready context.
        if (!context_ || !EVP_DigestInit_ex(context_, EVP_sha256(), nullptr))
            throw std::runtime_error("SHA-256 is not available");
    }
    ~Sha256() {
        EVP_MD_CTX_free(context_);
    }
    // Copies are deleted because two copies would both free the same context.
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(const char* data, qint64 size) {
        if (!EVP_DigestUpdate(context_, data, size_t(size)))
            throw std::runtime_error("SHA-256 failed");
    }
    QByteArray hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // Finalising ends the digest, so hex is meant to be called once, after the last add.
        if (!EVP_DigestFinal_ex(context_, digest, &length))
            throw std::runtime_error("SHA-256 failed");
        // The 32-byte digest becomes 64 hex characters.
        return QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex();
    }

private:
    EVP_MD_CTX* context_;
#endif
};

// Small enough to stay in the processor's cache between the read and the hash.
constexpr qint64 kPieceSize = 128 * 1024;

QByteArray streamedSha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GameFileError(path, GameFileError::kNoOffset,
                            QStringLiteral("cannot be opened: ") + file.errorString());
    // One heap buffer is reused for every piece.
    const std::unique_ptr<char[]> piece(new char[kPieceSize]);
    Sha256 hash;
    for (;;) {
        const qint64 got = file.read(piece.get(), kPieceSize);
        // A negative count is a read error, and 0 marks the end of the file.
        if (got < 0)
            throw GameFileError(path, GameFileError::kNoOffset,
                                QStringLiteral("cannot be read: ") + file.errorString());
        if (got == 0) break;
        hash.add(piece.get(), got);
    }
    return hash.hex();
}

}  // namespace

QByteArray sha256Hex(const QByteArray& bytes) {
    Sha256 hash;
    hash.add(bytes.constData(), bytes.size());
    return hash.hex();
}

FileContents readFingerprinted(const QString& path) {
    FileContents contents;
    contents.fingerprint.stamp = fileStampOf(path);
    // A missing file gets a stamp only, with no bytes and no hash.
    if (!contents.fingerprint.exists()) return contents;
    contents.bytes = readWholeFile(path);
    // The stamp is of the bytes read: a file that changes while it is read is read again once.
    const FileStamp after = fileStampOf(path);
    if (after != contents.fingerprint.stamp) {
        // One retry only: the stamp taken after the first read stands for the second read.
        contents.fingerprint.stamp = after;
        contents.bytes = readWholeFile(path);
    }
    // The hash is of the bytes returned, whichever read produced them.
    contents.fingerprint.sha256 = sha256Hex(contents.bytes);
    return contents;
}

FileFingerprint fingerprintOf(const QString& path) {
    FileFingerprint fingerprint;
    fingerprint.stamp = fileStampOf(path);
    if (!fingerprint.exists()) return fingerprint;
    fingerprint.sha256 = streamedSha256(path);
    // The stamp is of the bytes hashed: a file that changes meanwhile is hashed again once.
    const FileStamp after = fileStampOf(path);
    if (after != fingerprint.stamp) {
        fingerprint.stamp = after;
        // One rehash only, and it is paired with the stamp taken after the first pass.
        fingerprint.sha256 = streamedSha256(path);
    }
    return fingerprint;
}

void syncToDisk(const QString& path) {
    QFile file(path);
    // The file is opened only to get a handle for flushOpenFile, which does the flushing.
    if (!file.open(QIODevice::ReadWrite))
        throw GameFileError(
            path, GameFileError::kNoOffset,
            QStringLiteral("cannot be opened to write it to the disk: ") + file.errorString());
    flushOpenFile(file.handle(), path);
}

}  // namespace pw::bytes
