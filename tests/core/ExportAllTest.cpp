#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DemoFolder.h"
#include "GameFileFixtures.h"
#ifndef _WIN32
#include "SmallDisk.h"
#endif
#include "core/archive/TyrePositions.h"
#include "core/backup/GameLock.h"
#include "core/backup/UnfinishedWork.h"
#include "core/images/TeamImages.h"
#include "core/tables/ExeTables.h"
#include "core/tables/ImportFiles.h"
#include "core/tables/SaveState.h"
#include "core/transfer/ExportAll.h"

using namespace pw;
using namespace pw::test;

namespace {

// Export All without a window, as a command line would run it: the game read into a model and
// recorded, then written back.
class ExportWithoutWindow : public testing::Test {
protected:
    void SetUp() override {
        files.folder = game.path();
        files.exe = game.exe();
        files.saveState = game.saveState();
        files.carsArchive = game.carsWad();
        files.imagesFolder = game.file(QStringLiteral("MenuData/PC/GP2001/images"));
        record = transfer::RecordImport(files);
        tables::ImportFiles opened(files.exe, files.saveState);
        tables::ReadExeTables(opened.exe(), model);
        archive::ReadTyrePositions(files.carsArchive, model);
        tables::ReadTyreBrands(opened, model);
        tables::ReadSaveStateTables(opened, model);
        tables::GetNames(opened.exe(), model);
        record.game.versionByte = model.versionByte;
        settings.backupsRoot = backups.filePath(QStringLiteral("backups"));
    }
    transfer::ExportResult exportAll() {
        return transfer::ExportAll(
            model, files, record, [this](const QString& n) { notes << n; }, settings);
    }
    QStringList backupFolders() const {
        return QDir(settings.backupsRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    DemoFolder game;
    QTemporaryDir backups;
    transfer::GameFiles files;
    transfer::ImportRecord record;
    transfer::ExportSettings settings;
    tables::EditorModel model;
    QStringList notes;
};

}  // namespace

// The same values written back change no byte: no backup is kept and nothing is reported changed.
TEST_F(ExportWithoutWindow, WritingTheSameBytesKeepsNoBackup) {
    const auto before = game.snapshot();
    const transfer::ExportResult result = exportAll();
    EXPECT_TRUE(notes.isEmpty()) << notes.join('\n').toStdString();
    EXPECT_FALSE(result.backup.has_value());
    EXPECT_TRUE(result.changed.isEmpty()) << result.changed.join('\n').toStdString();
    EXPECT_TRUE(game.snapshot() == before);
    EXPECT_TRUE(backupFolders().isEmpty()) << backupFolders().join('\n').toStdString();
}

// An export hands back the record of what it wrote: the next export checks against that one,
// and the record of before the export no longer matches the game.
TEST_F(ExportWithoutWindow, TheNextExportChecksAgainstTheRecordHandedBack) {
    model.drivers[0].number = 77;
    const transfer::ExportResult first = exportAll();
    ASSERT_TRUE(first.backup.has_value());
    EXPECT_TRUE(first.changed.contains(first.backup->gamePath(first.backup->entries[1])))
        << first.changed.join('\n').toStdString();
    EXPECT_EQ(backupFolders().size(), 1);

    model.drivers[0].number = 78;
    const auto afterFirst = game.snapshot();
    try {
        exportAll();  // with the record of before the first export
        ADD_FAILURE() << "no error";
    } catch (const transfer::ExportError& e) {
        EXPECT_EQ(e.state(), transfer::ExportError::State::Untouched);
        EXPECT_TRUE(e.message().contains("has changed since the last Import All"))
            << e.message().toStdString();
    }
    EXPECT_TRUE(game.snapshot() == afterFirst);

    record = first.record;
    const transfer::ExportResult second = exportAll();
    ASSERT_TRUE(second.backup.has_value());
    EXPECT_FALSE(game.snapshot() == afterFirst);
    EXPECT_EQ(backupFolders().size(), 2);
}

// One writer per game: while another holds the game's lock, an export refuses before its checks,
// naming the holder, and writes nothing, not even a backup.
TEST_F(ExportWithoutWindow, AnotherWriterOfTheGameStopsTheExportBeforeItsChecks) {
    model.drivers[0].number = 77;
    const auto before = game.snapshot();
    {
        backup::GameLock held(settings.backupsRoot, game.path());
        try {
            exportAll();
            ADD_FAILURE() << "no error";
        } catch (const backup::GameBusyError& e) {
            EXPECT_EQ(e.holder(), QCoreApplication::applicationPid());
            EXPECT_TRUE(e.message().contains(
                QStringLiteral("Another Pitwright, process %1, is writing this game's files")
                    .arg(QCoreApplication::applicationPid())))
                << e.message().toStdString();
        }
        EXPECT_TRUE(game.snapshot() == before);
        EXPECT_TRUE(backupFolders().isEmpty()) << backupFolders().join('\n').toStdString();
    }
    exportAll();
    EXPECT_FALSE(game.snapshot() == before);
}

// Notes are handed over once every file is written and the game is unlocked: a question shown
// for them never stands between two writes.
TEST_F(ExportWithoutWindow, NotesArriveAfterTheLastWriteWithTheGameUnlocked) {
    ASSERT_TRUE(QFile::remove(files.carsArchive));
    record = transfer::RecordImport(files);
    record.game.versionByte = model.versionByte;
    model.drivers[0].number = 77;
    const QByteArray saveStateBefore = readFile(files.saveState);
    int delivered = 0;
    transfer::ExportAll(
        model, files, record,
        [&](const QString& note) {
            ++delivered;
            EXPECT_TRUE(note.contains("wad")) << note.toStdString();
            EXPECT_NE(readFile(files.saveState), saveStateBefore);
            EXPECT_NO_THROW(backup::GameLock(settings.backupsRoot, game.path()));
        },
        settings);
    EXPECT_EQ(delivered, 1);
}

// An export that was killed half-way (here: its backup made, a file changed, never finished)
// stops the next one, which writes nothing; one that changed nothing is settled without a word.
TEST_F(ExportWithoutWindow, AnUnfinishedExportStopsTheNextUntilItIsSettled) {
    backup::BackupPlan plan;
    plan.gameFolder = game.path();
    plan.wholeFiles << files.exe << files.saveState;
    backup::CreateBackup(settings.backupsRoot, plan);  // stopped before its first write
    model.drivers[0].number = 77;
    const transfer::ExportResult first = exportAll();
    ASSERT_TRUE(first.backup.has_value());
    record = first.record;

    const backup::Backup killed = backup::CreateBackup(settings.backupsRoot, plan);
    QByteArray half = readFile(files.exe);
    half[100] = char(half[100] ^ 1);
    writeFile(files.exe, half);
    const auto mixed = game.snapshot();
    model.drivers[0].number = 78;
    try {
        exportAll();
        ADD_FAILURE() << "no error";
    } catch (const backup::UnfinishedWorkError& e) {
        EXPECT_EQ(e.work().backup.folder, killed.folder);
        EXPECT_EQ(e.work().changed, QStringList{QDir::toNativeSeparators(files.exe)});
        EXPECT_TRUE(e.message().contains("did not finish")) << e.message().toStdString();
    }
    EXPECT_TRUE(game.snapshot() == mixed);
    EXPECT_TRUE(backup::UnfinishedExport(settings.backupsRoot, game.path()).has_value());
}

#ifndef _WIN32
// The pictures are the only files an export makes anew: on a disk without room for them the
// export is refused before its first write, where it once wrote the executable and rolled back.
TEST_F(ExportWithoutWindow, NoRoomForThePicturesRefusesBeforeTheFirstWrite) {
    const QString images = files.imagesFolder;
    QTemporaryDir saved;
    const QStringList pictures = QDir(images).entryList(QDir::Files);
    for (const QString& name : pictures)
        ASSERT_TRUE(QFile::copy(QDir(images).filePath(name), saved.filePath(name)));
    qint64 total = 0;
    for (const QString& name : pictures) total += QFileInfo(saved.filePath(name)).size();
    SmallDisk disk(images, total + 256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    for (const QString& name : pictures)
        ASSERT_TRUE(QFile::copy(saved.filePath(name), QDir(images).filePath(name)));
    QFile filler(QDir(images).filePath("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
    }
    filler.close();
    record = transfer::RecordImport(files);
    record.game.versionByte = model.versionByte;

    model.drivers[0].number = 77;
    images::exchangeTeamImages(model, 1, 2);
    const auto before = game.snapshot();
    try {
        exportAll();
        ADD_FAILURE() << "no error";
    } catch (const transfer::ExportError& e) {
        EXPECT_EQ(e.state(), transfer::ExportError::State::Untouched) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("No space left on device")) << e.message().toStdString();
    }
    EXPECT_TRUE(game.snapshot() == before);
}
#endif
