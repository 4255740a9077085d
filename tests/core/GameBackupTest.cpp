#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>

#include "FailingWrites.h"
#include "SmallDisk.h"
#endif
#include "FileTimes.h"
#include "GameFileFixtures.h"
#include "core/backup/GameBackup.h"
#include "core/backup/UnfinishedWork.h"
#include "core/bytes/GameFileError.h"
#include "core/transfer/RestoreGame.h"

using namespace pw;
using namespace pw::test;
using backup::BackupPlan;

namespace {

class Backups : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(game("images")));
        writeFile(game("GP4.exe"), patternBytes(5000));
        writeFile(game("f1gstate.sav"), patternBytes(700));
        writeFile(game("cars.wad"), patternBytes(3000));
        writeFile(game("images/33.gpi"), QByteArray(400, 'a'));
    }
    QString game(const QString& relative = {}) const {
        return relative.isEmpty() ? gameDir.path() : gameDir.filePath(relative);
    }
    QString root() const { return backupDir.filePath("backups"); }
    BackupPlan plan() const {
        BackupPlan p;
        p.gameFolder = game();
        p.wholeFiles << game("GP4.exe") << game("f1gstate.sav") << game("images/33.gpi")
                     << game("images/0.gpi");
        p.archiveRange = BackupPlan::ArchiveRange{game("cars.wad"), 1000, 120};
        return p;
    }
    std::map<QString, QByteArray> snapshot() const {
        std::map<QString, QByteArray> files;
        for (const char* name :
             {"GP4.exe", "f1gstate.sav", "cars.wad", "images/33.gpi", "images/0.gpi"})
            if (QFile::exists(game(QLatin1String(name))))
                files[QLatin1String(name)] = readFile(game(QLatin1String(name)));
        return files;
    }
    // What an export does: patches in place, exchanges a picture through "0.gpi".
    void exportChanges() {
        for (const char* name : {"GP4.exe", "f1gstate.sav", "cars.wad"}) {
            QByteArray bytes = readFile(game(QLatin1String(name)));
            // The archive changes only inside the range the export writes.
            const bool archive = QLatin1String(name) == QLatin1String("cars.wad");
            poke(bytes, archive ? 1050 : 100, QByteArray("changed"));
            writeFile(game(QLatin1String(name)), bytes);
        }
        writeFile(game("images/0.gpi"), QByteArray(400, 'a'));
        writeFile(game("images/33.gpi"), QByteArray(400, 'b'));
    }
    // A whole export: its backup, the changes, the backup finished.
    backup::Backup finishedExport() {
        backup::Backup made = backup::CreateBackup(root(), plan());
        exportChanges();
        backup::RecordStateAfter(made);
        return made;
    }

    QTemporaryDir gameDir;
    QTemporaryDir backupDir;
};

}  // namespace

TEST_F(Backups, RestoreGivesBackTheFilesAsTheyWereBeforeTheExport) {
    const auto before = snapshot();
    backup::Backup made = backup::CreateBackup(root(), plan());
    EXPECT_TRUE(snapshot() == before);  // making it writes nothing of the game
    exportChanges();
    backup::RecordStateAfter(made);
    const auto afterExport = snapshot();

    const std::vector<backup::Backup> listed = backup::ListBackups(root(), game());
    ASSERT_EQ(listed.size(), 1u);
    const backup::Backup& b = listed[0];
    EXPECT_TRUE(b.finished);
    ASSERT_EQ(b.entries.size(), 5u);
    for (const backup::BackupEntry& e : b.entries)
        EXPECT_TRUE(backup::MatchesStateAfter(b, e)) << e.path.toStdString();
    EXPECT_EQ(b.entries[0].path, "GP4.exe");
    EXPECT_EQ(b.entries[0].size, 5000);
    EXPECT_EQ(b.entries[3].kind, backup::BackupEntry::Kind::Absent);
    EXPECT_EQ(b.entries[4].kind, backup::BackupEntry::Kind::Range);
    EXPECT_EQ(b.entries[4].size, 3000);
    EXPECT_NE(b.entries[0].sha256Before, b.entries[0].sha256After);
    EXPECT_EQ(b.entries[0].sha256Before.size(), 64);

    // The save-state changes behind the backup's back: the listing says so.
    writeFile(game("f1gstate.sav"), patternBytes(10));
    EXPECT_FALSE(backup::MatchesStateAfter(b, b.entries[1]));
    EXPECT_TRUE(backup::MatchesStateAfter(b, b.entries[0]));

    const backup::RestoreReport report = backup::RestoreBackup(b);
    EXPECT_TRUE(report.skipped.isEmpty()) << report.skipped.join('\n').toStdString();
    EXPECT_EQ(report.restored.size(), 5);
    EXPECT_TRUE(snapshot() == before);
    EXPECT_NE(afterExport.at("cars.wad"), before.at("cars.wad"));
}

TEST_F(Backups, AnArchiveOfAnotherSizeIsLeftAndTheRestRestored) {
    const auto before = snapshot();
    backup::Backup made = backup::CreateBackup(root(), plan());
    exportChanges();
    backup::RecordStateAfter(made);
    QByteArray archive = readFile(game("cars.wad"));
    archive.append("more");
    writeFile(game("cars.wad"), archive);

    const backup::RestoreReport report =
        backup::RestoreBackup(backup::ListBackups(root(), game())[0]);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped[0].contains("cars.wad")) << report.skipped[0].toStdString();
    EXPECT_EQ(readFile(game("cars.wad")), archive);
    auto now = snapshot();
    now.erase("cars.wad");
    auto expected = before;
    expected.erase("cars.wad");
    EXPECT_TRUE(now == expected);
}

TEST_F(Backups, ABackupThatCannotBeWrittenThrowsAndLeavesNothing) {
    // The backups folder cannot be made where a file stands.
    writeFile(root(), "a file");
    const auto before = snapshot();
    EXPECT_THROW(backup::CreateBackup(root(), plan()), bytes::GameFileError);
    EXPECT_TRUE(snapshot() == before);

    // A file to save that cannot be read: the half-written backup folder goes again.
    QFile::remove(root());
    BackupPlan p = plan();
    p.archiveRange->offset = 2950;  // the range runs past the end of the archive
    try {
        backup::CreateBackup(root(), p);
        FAIL() << "no error";
    } catch (const bytes::GameFileError& e) {
        EXPECT_TRUE(e.message().contains("nothing has been exported")) << e.message().toStdString();
    }
    EXPECT_TRUE(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// Each game keeps its backup from before its first export for good and its newest others; the
// backups of one game never go because of exports into another.
TEST_F(Backups, EachGameKeepsItsFirstAndNewestBackups) {
    QTemporaryDir otherGame;
    BackupPlan other = plan();
    other.gameFolder = otherGame.path();
    other.wholeFiles.clear();
    other.archiveRange.reset();
    std::vector<QString> made;
    for (int i = 0; i < 5; ++i) {
        backup::Backup b = backup::CreateBackup(root(), plan());
        backup::RecordStateAfter(b);
        made.push_back(b.folder);
    }
    for (int i = 0; i < 6; ++i) {
        backup::Backup b = backup::CreateBackup(root(), other);
        backup::RecordStateAfter(b);
    }
    EXPECT_EQ(backup::ListBackups(root(), game()).size(), 5u);
    EXPECT_EQ(backup::ListBackups(root(), otherGame.path()).size(), 6u);

    backup::PruneBackups(root(), otherGame.path(), 2);
    EXPECT_EQ(backup::ListBackups(root(), game()).size(), 5u);
    EXPECT_EQ(backup::ListBackups(root(), otherGame.path()).size(), 3u);

    backup::PruneBackups(root(), game(), 2);
    const std::vector<backup::Backup> kept = backup::ListBackups(root(), game());
    ASSERT_EQ(kept.size(), 3u);
    // Listed first: the game before its first export; then the newest, newest first.
    EXPECT_TRUE(kept[0].first);
    EXPECT_EQ(kept[0].folder, made[0]);
    EXPECT_EQ(kept[1].folder, made[4]);
    EXPECT_EQ(kept[2].folder, made[3]);
    EXPECT_FALSE(kept[1].first);
}

// Backups are named and ordered in UTC: when the clock's zone moves west, the new backup is the
// newest and survives the pruning that follows it.
TEST_F(Backups, AWestwardTimeZoneChangeKeepsTheNewestBackup) {
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    backup::Backup older = backup::CreateBackup(root(), plan());
    backup::RecordStateAfter(older);
    backup::Backup middle = backup::CreateBackup(root(), plan());
    backup::RecordStateAfter(middle);
    qputenv("TZ", "America/Los_Angeles");
    tzset();
    backup::Backup newest = backup::CreateBackup(root(), plan());
    backup::RecordStateAfter(newest);
    backup::PruneBackups(root(), game(), 1, newest.folder);
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
    const std::vector<backup::Backup> kept = backup::ListBackups(root(), game());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].folder, older.folder);  // the first
    EXPECT_EQ(kept[1].folder, newest.folder);
    EXPECT_FALSE(QDir(middle.folder).exists());
}

// A backup stopped half-way (no manifest, or not yet under its name) never counts as kept and
// goes once it is clearly abandoned.
TEST_F(Backups, FoldersOfBackupsStoppedHalfWayDoNotCount) {
    const backup::Backup first = backup::CreateBackup(root(), plan());
    const backup::Backup second = backup::CreateBackup(root(), plan());
    const QString killed = QDir(root()).filePath("2030-01-01_00-00-00Z.partial");
    const QString oldKilled = QDir(root()).filePath("2001-01-01_00-00-00");
    const QString recentKilled = QDir(root()).filePath("2001-01-02_00-00-00.partial");
    for (const QString& folder : {killed, oldKilled, recentKilled}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(QDir(folder).filePath("01_GP4.exe"), "half");
    }
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addDays(-2);
    for (const QString& folder : {killed, oldKilled}) {
        const QString failed = setModifiedTime(folder, longAgo);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
    backup::PruneBackups(root(), game(), 1);
    EXPECT_TRUE(QDir(first.folder).exists());
    EXPECT_TRUE(QDir(second.folder).exists());
    EXPECT_FALSE(QDir(killed).exists());
    EXPECT_FALSE(QDir(oldKilled).exists());
    EXPECT_TRUE(QDir(recentKilled).exists());  // perhaps another export's, still running
    EXPECT_EQ(backup::ListBackups(root(), game()).size(), 2u);
}

// A backup is removed manifest first, so that a removal stopped half-way never leaves a folder
// taken for a backup; whatever else lies in the folder goes with it.
TEST_F(Backups, RemovingABackupTakesItsManifestFirstAndLeavesNoFolder) {
    for (const bool strayFile : {false, true}) {
        SCOPED_TRACE(strayFile ? "with a stray file" : "plain");
        const backup::Backup made = backup::CreateBackup(root(), plan());
        if (strayFile) writeFile(QDir(made.folder).filePath("notes.txt"), "mine");
        ASSERT_TRUE(backup::RemoveBackup(made));
        EXPECT_FALSE(QDir(made.folder).exists());
        EXPECT_TRUE(backup::ListBackups(root(), game()).empty());
    }
    // A manifest that cannot be removed keeps the backup whole and listed.
    const backup::Backup kept = backup::CreateBackup(root(), plan());
    const QString manifest = QDir(kept.folder).filePath("manifest.json");
    const QString moved = manifest + ".moved";
    ASSERT_TRUE(QFile::rename(manifest, moved));
    ASSERT_TRUE(QDir().mkpath(QDir(manifest).filePath("inside")));
    EXPECT_FALSE(backup::RemoveBackup(kept));
    ASSERT_TRUE(QDir(manifest).removeRecursively() && QFile::rename(moved, manifest));
    EXPECT_EQ(backup::ListBackups(root(), game()).size(), 1u);
    for (const backup::BackupEntry& e : kept.entries) {
        if (e.copyName.isEmpty()) continue;
        EXPECT_TRUE(QFile::exists(QDir(kept.folder).filePath(e.copyName)))
            << e.copyName.toStdString();
    }
}

// A manifest naming a file outside the game folder is not followed.
TEST_F(Backups, RestoreWritesNothingOutsideTheGameFolder) {
    backup::Backup made = backup::CreateBackup(root(), plan());
    const QString manifest = QDir(made.folder).filePath("manifest.json");
    QByteArray text = readFile(manifest);
    text.replace("\"path\": \"GP4.exe\"", "\"path\": \"../outside.exe\"");
    writeFile(manifest, text);
    const QString outside = QDir(game()).filePath("../outside.exe");
    QFile::remove(outside);
    const backup::RestoreReport report =
        backup::RestoreBackup(backup::ListBackups(root(), game())[0]);
    EXPECT_FALSE(QFile::exists(outside));
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped[0].contains("outside the game folder"));
}

// Every entry of a backup is checked before the first file is written: a damaged or forged entry
// anywhere in it leaves every game file as it is.
TEST_F(Backups, ADamagedOrForgedEntryStopsTheRestoreBeforeItsFirstWrite) {
    struct Case {
        const char* name;
        std::function<void(const backup::Backup&, QByteArray& manifest)> damage;
    };
    auto copyOf = [](const backup::Backup& b, int i) {
        return QDir(b.folder).filePath(b.entries[size_t(i)].copyName);
    };
    const std::vector<Case> cases{
        {"save-state copy cut short",
         [&](const backup::Backup& b, QByteArray&) {
             QFile f(copyOf(b, 1));
             ASSERT_TRUE(f.resize(600));
         }},
        {"save-state copy changed",
         [&](const backup::Backup& b, QByteArray&) {
             QByteArray bytes = readFile(copyOf(b, 1));
             bytes[5] = char(bytes[5] ^ 1);
             writeFile(copyOf(b, 1), bytes);
         }},
        {"save-state copy a link to a file outside the backup",
         [&](const backup::Backup& b, QByteArray&) {
             const QString outside = backupDir.filePath("outside.sav");
             writeFile(outside, readFile(copyOf(b, 1)));
             QFile::remove(copyOf(b, 1));
             ASSERT_TRUE(QFile::link(outside, copyOf(b, 1)));
         }},
        {"executable recorded as absent",
         [&](const backup::Backup&, QByteArray& manifest) {
             manifest.replace("\"kind\": \"whole\"", "\"kind\": \"absent\"");
         }},
        {"size recorded wrong",
         [&](const backup::Backup&, QByteArray& manifest) {
             manifest.replace("\"size\": 700", "\"size\": 650");
         }},
        {"archive range copy changed",
         [&](const backup::Backup& b, QByteArray&) {
             QByteArray bytes = readFile(copyOf(b, 4));
             bytes[0] = char(bytes[0] ^ 1);
             writeFile(copyOf(b, 4), bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root()).removeRecursively();
        SetUp();
        backup::Backup made = backup::CreateBackup(root(), plan());
        exportChanges();
        backup::RecordStateAfter(made);
        const QString manifestPath = QDir(made.folder).filePath("manifest.json");
        QByteArray manifest = readFile(manifestPath);
        c.damage(made, manifest);
        writeFile(manifestPath, manifest);
        const auto exported = snapshot();
        const std::vector<backup::Backup> listed = backup::ListBackups(root(), game());
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_THROW(backup::RestoreBackup(listed[0]), bytes::GameFileError);
        EXPECT_TRUE(snapshot() == exported);
    }
}

// A restore whose write fails half-way puts back what it had written. (The failing write replaces
// the C library's write calls, which Windows programs do not go through.)
#ifndef _WIN32
TEST_F(Backups, ARestoreThatFailsHalfWayUndoesItsWrites) {
    const backup::Backup made = finishedExport();
    const auto exported = snapshot();
    {
        // QSaveFile writes an unnamed file in the folder first: the failure is matched by folder.
        FailingWrites failing(QStringLiteral("/images/"), 1);
        try {
            backup::RestoreBackup(backup::ListBackups(root(), game())[0]);
            ADD_FAILURE() << "no error";
        } catch (const bytes::GameFileError& e) {
            EXPECT_TRUE(e.message().contains("Nothing has been restored"))
                << e.message().toStdString();
        }
        EXPECT_GE(failing.failed(), 1);
    }
    EXPECT_TRUE(snapshot() == exported);
}
#endif

namespace {
// The manifest's time of making, as a clock that was wrong then would have written it.
void setMadeAt(const backup::Backup& b, const QDateTime& when) {
    const QString path = QDir(b.folder).filePath("manifest.json");
    QJsonObject manifest = QJsonDocument::fromJson(readFile(path)).object();
    manifest["created"] = when.toString(Qt::ISODateWithMs);
    writeFile(path, QJsonDocument(manifest).toJson());
}
}  // namespace

// Backups are ordered as they were made, whatever the clock said: with the clock set back after a
// backup, the export killed later is still the newest, found unfinished and never pruned.
TEST_F(Backups, TheOrderIsTheOrderMadeWhateverTheClockSays) {
    backup::Backup first = backup::CreateBackup(root(), plan());
    backup::RecordStateAfter(first);
    backup::Backup ahead = backup::CreateBackup(root(), plan());
    backup::RecordStateAfter(ahead);
    setMadeAt(ahead, QDateTime::currentDateTimeUtc().addDays(400));
    const backup::Backup killed = backup::CreateBackup(root(), plan());
    exportChanges();

    const std::vector<backup::Backup> listed = backup::ListBackups(root(), game());
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0].folder, first.folder);
    EXPECT_EQ(listed[1].folder, killed.folder);
    EXPECT_EQ(listed[2].folder, ahead.folder);
    const std::optional<backup::UnfinishedWork> found = backup::FindUnfinishedWork(root(), game());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->backup.folder, killed.folder);

    backup::PruneBackups(root(), game(), 0);
    EXPECT_TRUE(QDir(first.folder).exists());
    EXPECT_TRUE(QDir(killed.folder).exists());
    EXPECT_FALSE(QDir(ahead.folder).exists());
}

#ifndef _WIN32
// A game reached through a symbolic link or another spelling of its path is the same game: one
// history of backups, one first backup.
TEST_F(Backups, EverySpellingOfTheGameSeesTheSameBackups) {
    QTemporaryDir links;
    const QString link = links.filePath("gp4-link");
    ASSERT_TRUE(QFile::link(game(), link));
    BackupPlan throughLink = plan();
    throughLink.gameFolder = link;
    throughLink.wholeFiles = {link + "/GP4.exe"};
    throughLink.archiveRange.reset();
    const backup::Backup made = backup::CreateBackup(root(), throughLink);
    const backup::Backup again = backup::CreateBackup(root(), plan());
    EXPECT_TRUE(made.first);
    EXPECT_FALSE(again.first);
    for (const QString& spelling : {game(), link, link + "/../gp4-link/.", game() + "/images/.."}) {
        SCOPED_TRACE(spelling.toStdString());
        EXPECT_EQ(backup::ListBackups(root(), spelling).size(), 2u);
    }
    EXPECT_EQ(made.gamePath(made.entries[0]), game("GP4.exe"));
}
#endif

// A restore keeps the state it replaces in a backup of its own, so that restoring the wrong
// backup loses nothing: restoring that one gives back the game exactly as it was.
TEST_F(Backups, ARestoreCanItselfBeUndone) {
    const backup::Backup made = finishedExport();
    const auto exported = snapshot();

    transfer::ExportSettings settings;
    settings.backupsRoot = root();
    const transfer::RestoreResult restored = transfer::RestoreGame(made, settings);
    EXPECT_TRUE(restored.afterNote.isEmpty()) << restored.afterNote.toStdString();
    ASSERT_TRUE(restored.before.has_value());
    EXPECT_EQ(restored.before->beforeRestoring, QDir(made.folder).dirName());
    EXPECT_TRUE(restored.before->finished);
    EXPECT_NE(snapshot(), exported);

    const std::vector<backup::Backup> listed = backup::ListBackups(root(), game());
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].folder, restored.before->folder);
    transfer::RestoreGame(listed[1], settings);
    EXPECT_EQ(snapshot(), exported);
    EXPECT_FALSE(backup::FindUnfinishedWork(root(), game()).has_value());
}

#ifndef _WIN32
// A restore killed half-way (between the executable and the save-state) is found at the next
// writer as a restore that did not finish, and putting it back gives the game exactly as it was
// before that restore.
TEST_F(Backups, ARestoreKilledHalfWayIsFoundAndPutBack) {
    const backup::Backup made = finishedExport();
    const auto exported = snapshot();
    transfer::ExportSettings settings;
    settings.backupsRoot = root();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FailingWrites kill(game("f1gstate.sav"), 1, FailingWrites::Call::Write, 0,
                           FailingWrites::Outcome::Kill);
        try {
            transfer::RestoreGame(made, settings);
        } catch (...) {
        }
        _exit(3);  // not killed: the test fails below
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_NE(snapshot(), exported);

    const std::optional<backup::UnfinishedWork> found = backup::FindUnfinishedWork(root(), game());
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(backup::DescribeUnfinished(*found).contains("The restore of backup " +
                                                            QDir(made.folder).dirName()))
        << backup::DescribeUnfinished(*found).toStdString();
    // Only the chosen unfinished backup may be restored while it is unsettled.
    EXPECT_THROW(transfer::RestoreGame(made, settings), backup::UnfinishedWorkError);
    transfer::RestoreGame(found->backup, settings);
    EXPECT_EQ(snapshot(), exported);
    EXPECT_FALSE(backup::FindUnfinishedWork(root(), game()).has_value());
}

// A game executable that is a link to one of several versions (kept outside the game folder) is
// backed up and restored through the link, and the link stays a link.
TEST_F(Backups, AnExecutableThatIsALinkIsRestoredThroughIt) {
    QTemporaryDir versions;
    const QString version = versions.filePath("gp4-v1.exe");
    ASSERT_TRUE(QFile::rename(game("GP4.exe"), version));
    ASSERT_TRUE(QFile::link(version, game("GP4.exe")));
    const QByteArray before = readFile(version);
    const backup::Backup made = finishedExport();
    ASSERT_NE(readFile(version), before);

    transfer::ExportSettings settings;
    settings.backupsRoot = root();
    transfer::RestoreGame(made, settings);
    EXPECT_EQ(readFile(version), before);
    EXPECT_TRUE(QFileInfo(game("GP4.exe")).isSymLink());
}

// The executable and the save-state keep their size, so a restore writes them in place: it
// succeeds on a game disk without a byte free, where a copy beside them could not be made.
TEST(RestoreInPlace, NeedsNoFreeSpaceOnTheGameDisk) {
    QTemporaryDir base, backups;
    const QString folder = base.filePath("game");
    ASSERT_TRUE(QDir().mkpath(folder));
    SmallDisk disk(folder, 64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString exe = folder + "/GP4.exe", saveState = folder + "/f1gstate.sav";
    writeFile(exe, patternBytes(20000));
    writeFile(saveState, patternBytes(7000));
    const QByteArray exeBefore = readFile(exe), saveStateBefore = readFile(saveState);
    BackupPlan plan;
    plan.gameFolder = folder;
    plan.wholeFiles << exe << saveState;
    transfer::ExportSettings settings;
    settings.backupsRoot = backups.filePath("backups");
    backup::Backup made = backup::CreateBackup(settings.backupsRoot, plan);
    QByteArray exported = exeBefore;
    poke(exported, 300, QByteArray("changed"));
    writeFile(exe, exported);
    backup::RecordStateAfter(made);

    QFile filler(folder + "/filler");
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
    }
    filler.close();

    transfer::RestoreGame(made, settings);
    EXPECT_EQ(readFile(exe), exeBefore);
    EXPECT_EQ(readFile(saveState), saveStateBefore);
    EXPECT_FALSE(backup::FindUnfinishedWork(settings.backupsRoot, folder).has_value());
}
#endif

// Backups left where earlier versions kept them are moved over whole with one rename, or, when
// that cannot be done, used where they are; they are never lost from the list.
TEST_F(Backups, BackupsInTheOldPlaceAreMovedWholeOrUsedWhereTheyAre) {
    const auto names = [this](const QString& root) {
        QStringList listed;
        for (const backup::Backup& b : backup::ListBackups(root, game()))
            listed << QFileInfo(b.folder).fileName();
        return listed;
    };
    const auto before = snapshot();
    finishedExport();
    const QStringList made = names(root());
    ASSERT_EQ(made.size(), 1);
    const QString local = backupDir.filePath("local/Pitwright/backups");

    // Something already in the new place: that is the folder, the old one is left alone.
    ASSERT_TRUE(QDir().mkpath(local));
    EXPECT_EQ(backup::MovedBackupsFolder(root(), local), local);
    EXPECT_EQ(names(root()), made);
    ASSERT_TRUE(QDir(backupDir.filePath("local")).removeRecursively());

    // The new place cannot be made (a file stands where its folder would be): the old one stays.
    writeFile(backupDir.filePath("local"), "a file");
    EXPECT_EQ(backup::MovedBackupsFolder(root(), local), root());
    EXPECT_EQ(names(root()), made);
    ASSERT_TRUE(QFile::remove(backupDir.filePath("local")));

    // Moved whole: listed and restored from the new place, nothing left in the old.
    EXPECT_EQ(backup::MovedBackupsFolder(root(), local), local);
    EXPECT_FALSE(QFileInfo::exists(root()));
    EXPECT_EQ(names(local), made);
    backup::RestoreBackup(backup::ListBackups(local, game()).front());
    EXPECT_TRUE(snapshot() == before);

    // Nothing in the old place, or one place for both (Linux): the new place.
    EXPECT_EQ(backup::MovedBackupsFolder(root(), local), local);
    EXPECT_EQ(backup::MovedBackupsFolder(local, local), local);
}
