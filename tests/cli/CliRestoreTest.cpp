/*
 * Checks the restore command end to end through runCli, against a demo game folder with settings
 * kept apart from the user's. The list starts empty. A backup is then made the way an Export All
 * makes one, listed and put back by name, and finally the restore is itself undone from the backup
 * it leaves behind. After each step the executable is read back to show what restore wrote.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "CliRun.h"
#include "DemoFolder.h"
#include "GameFileFixtures.h"
#include "IsolatedSettings.h"
#include "core/backup/GameBackup.h"

using namespace pw;
using namespace pw::test;

TEST(CliRestore, ListsTheBackupsOfExportAllAndPutsOneBack) {
    IsolatedSettings settings;
    DemoFolder game;
    const CliResult empty = runCli({"restore", game.path(), "--list"});
    EXPECT_EQ(empty.status, 0) << empty.err.toStdString();
    EXPECT_TRUE(empty.out.isEmpty());

    // What an Export All leaves: a backup of the executable, then the executable changed.
    const QByteArray original = readFile(game.exe());
    backup::BackupPlan plan;
    plan.gameFolder = game.path();
    plan.wholeFiles << game.exe();
    backup::Backup made = backup::CreateBackup(backup::backupsFolder(), plan);
    QByteArray changed = original;
    // XOR with 0x55 at offset 1000 changes one byte and keeps the size, so only a real restore
    // brings back the original bytes.
    changed[1000] = char(changed[1000] ^ 0x55);
    writeFile(game.exe(), changed);
    backup::RecordStateAfter(made);

    const CliResult listed = runCli({"restore", game.path(), "--list"});
    EXPECT_EQ(listed.status, 0) << listed.err.toStdString();
    const QString name = QDir(made.folder).dirName();
    EXPECT_EQ(listed.out, name + "  " + made.created.toString("yyyy-MM-dd hh:mm:ss") +
                              "  1 file  (the game before its first export)\n");

    // A name that matches no backup exits 2 and leaves the changed executable as it was.
    const CliResult wrong = runCli({"restore", game.path(), "1999-01-01_00-00-00"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(readFile(game.exe()), changed);

    const CliResult restored = runCli({"restore", game.path(), name});
    EXPECT_EQ(restored.status, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains("GP4.exe")) << restored.out.toStdString();
    EXPECT_EQ(readFile(game.exe()), original);

    // The state the restore replaced is kept, listed first (newest first), and puts the restore
    // back.
    const QStringList lines =
        runCli({"restore", game.path(), "--list"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith("(before restoring " + name + ")")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(name)) << lines[1].toStdString();
    // The first space-separated word of a list line is the backup's name, as the earlier listing
    // shows.
    const CliResult undone = runCli({"restore", game.path(), lines[0].section(' ', 0, 0)});
    EXPECT_EQ(undone.status, 0) << undone.err.toStdString();
    EXPECT_EQ(readFile(game.exe()), changed);
}
