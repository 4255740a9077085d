/*
 * Checks the path helpers: splitting a path into folder and file name on either separator, and
 * resolving a path component by component against the disk regardless of letter case. Joined parts
 * may use backslashes and leading or trailing separators.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/bytes/GamePaths.h"

using namespace pw::bytes;

// The split is at the last slash or backslash, whichever comes later: "/a/b\c.wad" gives "c.wad"
// and "/a/b".
TEST(GamePaths, FileNamePartFollowsEitherSeparator) {
    EXPECT_EQ(fileNamePart(QStringLiteral("C:\\Games\\GP4\\GP4.exe")), QStringLiteral("GP4.exe"));
    EXPECT_EQ(fileNamePart(QStringLiteral("/a/b\\c.wad")), QStringLiteral("c.wad"));
    EXPECT_EQ(fileNamePart(QStringLiteral("GP4.exe")), QStringLiteral("GP4.exe"));
    EXPECT_EQ(folderPart(QStringLiteral("/a/b\\c.wad")), QStringLiteral("/a/b"));
}

// Disk names are deliberately mixed case, such as MenuData and images, so each component must be
// matched separately.
TEST(GamePaths, ResolvesEveryComponentWithoutRegardToCase) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("MenuData/PC/GP2001/images"));
    QFile f(dir.filePath(QStringLiteral("GP4.EXE")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(resolvePath(joinPath(dir.path(), QStringLiteral("gp4.exe"))),
              dir.filePath(QStringLiteral("GP4.EXE")));
    // The leading and trailing backslashes are accepted, and the trailing separator survives as
    // "/".
    EXPECT_EQ(resolvePath(joinPath(dir.path(), QStringLiteral("\\menudata\\pc\\gp2001\\Images\\"))),
              dir.filePath(QStringLiteral("MenuData/PC/GP2001/images/")));
    EXPECT_TRUE(fileExists(joinPath(dir.path(), QStringLiteral("Gp4.Exe"))));
    // A folder does not count as a file.
    EXPECT_FALSE(fileExists(joinPath(dir.path(), QStringLiteral("menudata"))));
    EXPECT_TRUE(folderExists(joinPath(dir.path(), QStringLiteral("MENUDATA/pc"))));
    // A missing component keeps the rest as given, so the tried path can be shown.
    EXPECT_EQ(resolvePath(joinPath(dir.path(), QStringLiteral("menudata/none/x.gpi"))),
              dir.filePath(QStringLiteral("MenuData/none/x.gpi")));
#ifdef Q_OS_WIN
    // A drive path as an installer may write it: backslashes, every letter upper case.
    const QString shouted =
        QDir::toNativeSeparators(dir.path()).toUpper() + QStringLiteral("\\GP4.EXE");
    // Under Windows, the whole upper-cased native path maps back to the name as created.
    EXPECT_EQ(resolvePath(shouted), dir.filePath(QStringLiteral("GP4.EXE")));
#endif
}
