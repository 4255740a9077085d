/*
 * Tests that fingerprinting a file by pieces (fingerprintOf) gives the same SHA-256 and stamp as
 * reading it whole (readFingerprinted), and checks each against a hash Qt computes separately. It
 * also checks that an absent file is told apart from an empty one, and that a folder is refused
 * with GameFileError.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "DemoFolder.h"
#include "core/bytes/FileFingerprint.h"
#include "core/bytes/GameFileError.h"

using namespace pw::bytes;
using pw::test::DemoFolder;

namespace {
// Hex SHA-256 of the whole file, from Qt alone. A failed open is reported but still returns the
// hash of no bytes.
QByteArray independentSha256(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}
}  // namespace

// Hashed piece by piece, a file gives the fingerprint it gives when read whole: the executable
// spans many pieces, the save-state few.
TEST(FileFingerprint, PieceByPieceMatchesTheWholeFile) {
    DemoFolder game;
    for (const QString& path : {game.exe(), game.saveState(), game.carsWad()}) {
        SCOPED_TRACE(path.toStdString());
        const FileFingerprint streamed = fingerprintOf(path);
        const FileContents whole = readFingerprinted(path);
        EXPECT_TRUE(streamed.exists());
        EXPECT_EQ(streamed.sha256, independentSha256(path));
        EXPECT_EQ(streamed.stamp, whole.fingerprint.stamp);
        EXPECT_TRUE(streamed.sameContents(whole.fingerprint));
    }
}

TEST(FileFingerprint, AnEmptyFileAndAnAbsentOneDiffer) {
    DemoFolder game;
    const QString empty = game.file(QStringLiteral("empty.txt"));
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An absent file gives an empty hash, while an empty file exists and hashes zero bytes, so the
    // two never count as the same contents.
    const FileFingerprint none = fingerprintOf(game.file(QStringLiteral("absent.txt")));
    EXPECT_FALSE(none.exists());
    EXPECT_TRUE(none.sha256.isEmpty());
    const FileFingerprint zero = fingerprintOf(empty);
    EXPECT_TRUE(zero.exists());
    EXPECT_EQ(zero.sha256, independentSha256(empty));
    EXPECT_FALSE(zero.sameContents(none));
}

// A folder where a file is expected cannot be read as one.
TEST(FileFingerprint, AFolderCannotBeReadAndSaysSo) {
    DemoFolder game;
    const QString folder = game.file(QStringLiteral("not-a-file"));
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        // Returning here instead of throwing is itself the failure.
        fingerprintOf(folder);
        ADD_FAILURE() << "a folder was fingerprinted as a file";
    } catch (const GameFileError& e) {
        EXPECT_EQ(e.file(), folder);
        // Only the start of the message is fixed, so its wording may vary after it.
        EXPECT_TRUE(e.expected().startsWith(QStringLiteral("cannot be")))
            << e.expected().toStdString();
    }
}
