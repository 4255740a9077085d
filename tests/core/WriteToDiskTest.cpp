// Files written in place and flushed, and folders flushed: what a backup in the making is written
// with. Faults are caused by failing the system's write and flush calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "DemoFolder.h"
#include "FailingWrites.h"
#include "GameFileFixtures.h"
#include "core/bytes/GameFileError.h"
#include "core/bytes/SaveFile.h"

using namespace pw::bytes;
using namespace pw::tables;
using pw::test::DemoFolder;
using pw::test::FailingWrites;
using pw::test::readFile;

namespace {
// The message of the error thrown by f, or nothing when it throws none.
template <typename F>
QString errorOf(F f) {
    // Only GameFileError is caught, and any other exception leaves the test. An empty QString
    // means f returned normally.
    try {
        f();
    } catch (const GameFileError& e) {
        return e.file() + QStringLiteral(" | ") + e.expected();
    }
    return {};
}
}  // namespace

// The second write must cut the file to the exe's length: the 100 extra bytes from the first write
// must not remain. After the folder is flushed, it holds only this name, so writing leaves no
// other file beside it.
TEST(WriteToDisk, WritesTheWholeFileAndReplacesALongerOne) {
    DemoFolder game;
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("01_GP4.exe"));
    const QByteArray exe = readFile(game.exe());
    writeFileToDisk(copy, QByteArray(exe.size() + 100, 'x'));
    writeFileToDisk(copy, exe);
    EXPECT_EQ(readFile(copy), exe);
    syncFolderToDisk(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("01_GP4.exe")});
}

TEST(WriteToDisk, AFailedWriteOrFlushSaysWhy) {
    DemoFolder game;
    const QByteArray exe = readFile(game.exe());
    // Which system call is made to fail, the errno it fails with, and the text expected after the
    // path and " | ".
    struct Case {
        const char* name;
        FailingWrites::Call call;
        int error;
        const char* said;
    };
    for (const Case& c : {Case{"write", FailingWrites::Call::Write, ENOSPC,
                               "cannot be written: No space left on device"},
                          Case{"flush", FailingWrites::Call::Sync, EIO,
                               "cannot be written to the disk: Input/output error"}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("01_GP4.exe"));
        // failed() must count 1 afterwards, which shows the error came from this injected fault
        // and not from some other step.
        FailingWrites failing(QStringLiteral("01_GP4.exe"), 1, c.call, c.error);
        const QString error = errorOf([&] { writeFileToDisk(copy, exe); });
        EXPECT_EQ(failing.failed(), 1);
        // A write fault reads "cannot be written" and a flush fault "cannot be written to the
        // disk", each followed by the system's text for the errno.
        EXPECT_EQ(error, copy + QStringLiteral(" | ") + QLatin1String(c.said));
    }
}

// The missing folder is not created for the file. Flushing a missing folder reports the ENOENT
// text under the flush wording.
TEST(WriteToDisk, AMissingFolderAndAFailedFolderFlushAreErrors) {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("no/such"));
    EXPECT_TRUE(errorOf([&] {
                    writeFileToDisk(missing + QStringLiteral("/x.car"), "x");
                }).contains(QStringLiteral("cannot be created: ")));
    EXPECT_EQ(
        errorOf([&] { syncFolderToDisk(missing); }),
        missing + QStringLiteral(" | cannot be written to the disk: No such file or directory"));

    const QString folder = dir.filePath(QStringLiteral("2026-12-11_05-40-00Z.partial"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The fault matches the folder's name ending ".partial", so the folder's own flush is the one
    // that fails.
    FailingWrites failing(QStringLiteral(".partial"), 1, FailingWrites::Call::Sync, EIO);
    EXPECT_EQ(errorOf([&] { syncFolderToDisk(folder); }),
              folder + QStringLiteral(" | cannot be written to the disk: Input/output error"));
    EXPECT_EQ(failing.failed(), 1);
}
