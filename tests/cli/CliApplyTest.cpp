/*
 * Runs the command line's apply command against a demo game folder and checks its output, its exit
 * status and the game's files byte for byte. The cases cover a dry run for each own-file format,
 * the order of several files, a dump of the same game, and a real apply with its backup and
 * restore. They also cover the T-Cam record and the refusals for an unfinished export, another
 * writer holding the lock, and a write failure that was rolled back. Each test builds its own game
 * folder and temporary folder, and most also take IsolatedSettings.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FailingWrites.h"
#endif

#include "CliRun.h"
#include "DemoFolder.h"
#include "DemoGame.h"
#include "GameFileFixtures.h"
#include "IsolatedSettings.h"
#include "core/backup/GameBackup.h"
#include "core/backup/GameLock.h"
#include "core/ownfiles/CameraEncodings.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/ownfiles/TeamFile.h"
#include "core/tables/Conversions.h"
#include "core/tables/ExeLayout.h"

using namespace pw;
using namespace pw::test;
namespace exe = pw::tables::exe;

namespace {

// The cameras of a model in file form as the window shows them.
ownfiles::ShownCameras shownCamerasOf(const tables::EditorModel& m) {
    ownfiles::ShownCameras shown;
    for (int r = 0; r < tables::kCameraCount; ++r)
        shown.records[r] = ownfiles::shownFromGameRecord(m.cameras[r]);
    shown.chaseY = tables::chaseToDisplay(m.chaseY);
    shown.chaseZ = tables::chaseToDisplay(m.chaseZ);
    return shown;
}

struct OwnFileCase {
    const char* name;
    // The file's bytes, made from the demo game's values with one change.
    std::function<QByteArray(tables::EditorModel&)> make;
    const char* expectedLine;
};

std::vector<OwnFileCase> ownFileCases() {
    // Each case makes a file from the demo model with one value changed, and names the one line
    // apply must list, in the form section/record/field: old → new.
    return {
        {"team.car",
         [](tables::EditorModel& m) {
             m.teams[2].helmetY = 0.2f;
             ownfiles::TeamFileSelection only;
             // Bit 2 selects team index 2 only, shown as Team 3.
             only.helmets = 1 << 2;
             return ownfiles::writeTeamFile(m, shownCamerasOf(m), only);
         },
         "positions/Team 3/Helmets Y: -15 \u2192 20"},
        {"cameras.cam",
         [](tables::EditorModel& m) {
             ownfiles::ShownCameras shown = shownCamerasOf(m);
             shown.records[2][tables::CamX] = 41;
             return ownfiles::writeCameraSet(shown);
         },
         "cameras/Camera 1/X: 40 \u2192 41"},
        {"brands.tyr",
         [](tables::EditorModel& m) {
             QByteArray bytes;
             for (int t = 0; t < tables::kTeamCount; ++t)
                 bytes += u16le(uint16_t(t == 0 ? 1 : m.teams[t].tyreBrand));
             return bytes;
         },
         "teams/Team 1/Brand Types: \"Bridgestone\" \u2192 \"Michelin\""},
        {"performance.txt",
         [](tables::EditorModel& m) {
             m.teams[5].failureRate = 1234;
             return ownfiles::writeSectionedPerformanceFile(m);
         },
         "teams/Team 6/Failure %: 3373 \u2192 1234"},
        {"performance.g4p",
         [](tables::EditorModel& m) {
             m.drivers[3].number = 44;
             return ownfiles::writeKeyedPerformanceFile(m);
         },
         "drivers/Driver 4/Nb: 4 \u2192 44"},
        {"values.json",
         [](tables::EditorModel&) { return QByteArray(R"({"teams": {"Team 3": {"Gear": 7}}})"); },
         "teams/Team 3/Gear: 6 \u2192 7"},
    };
}

}  // namespace

TEST(CliApply, DryRunListsWhatEachKindOfFileChangesAndWritesNothing) {
    IsolatedSettings settings;
    for (const OwnFileCase& c : ownFileCases()) {
        SCOPED_TRACE(c.name);
        // A fresh game folder per case, so each dry run starts from the demo's own bytes.
        DemoFolder game;
        QTemporaryDir dir;
        tables::EditorModel m = demo::demoModel(0);
        const QString file = dir.filePath(QLatin1String(c.name));
        writeFile(file, c.make(m));
        const auto before = game.snapshot();
        const CliResult r = runCli({"apply", game.path(), file, "--dry-run"});
        EXPECT_EQ(r.status, 1) << r.err.toStdString();  // something would change
        EXPECT_TRUE(r.out.split('\n').contains(QString::fromUtf8(c.expectedLine)))
            << r.out.toStdString();
        EXPECT_EQ(game.snapshot(), before);
    }
    // No backups are listed after all the dry runs.
    EXPECT_TRUE(backup::ListBackups(backup::backupsFolder(), QString()).empty());
}

TEST(CliApply, FilesApplyInTheOrderGiven) {
    DemoFolder game;
    QTemporaryDir dir;
    writeFile(dir.filePath("a.json"), R"({"teams": {"Team 3": {"Gear": 7, "Failure %": 10}}})");
    // The second file puts the gear back to its current 6, so only the failure rate is listed:
    // later files override earlier ones value by value.
    writeFile(dir.filePath("b.json"), R"({"teams": {"Team 3": {"Gear": 6}}})");
    const CliResult r =
        runCli({"apply", game.path(), dir.filePath("a.json"), dir.filePath("b.json"), "--dry-run"});
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_EQ(r.out, "teams/Team 3/Failure %: 4336 \u2192 10\n");
}

TEST(CliApply, ADumpOfTheSameGameHasNothingToExport) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    const CliResult dump = runCli({"dump", game.path()});
    writeFile(dir.filePath("dump.json"), dump.out.toUtf8());
    const auto before = game.snapshot();
    // Both a real run and a dry run find nothing to change and exit with 0.
    for (const QStringList& extra : {QStringList{}, QStringList{"--dry-run"}}) {
        const CliResult r =
            runCli(QStringList{"apply", game.path(), dir.filePath("dump.json")} + extra);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, "Nothing to export: the game already holds every value.\n");
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    }
    EXPECT_EQ(game.snapshot(), before);
    // With nothing to write, no backup is made.
    EXPECT_TRUE(backup::ListBackups(backup::backupsFolder(), game.path()).empty());
}

TEST(CliApply, WritesOnlyTheBytesOfTheChangedValuesAfterABackup) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    writeFile(dir.filePath("gear.json"), R"({"teams": {"Team 3": {"Gear": 7}}})");
    auto expected = game.snapshot();
    const auto before = expected;
    const CliResult r = runCli({"apply", game.path(), dir.filePath("gear.json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const std::vector<backup::Backup> backups =
        backup::ListBackups(backup::backupsFolder(), game.path());
    // Exactly one backup, named in the output's last line.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(r.out, "teams/Team 3/Gear: 6 \u2192 7\nExport Done (backup " +
                         QDir(backups.front().folder).dirName() + ")\n");
    // The gear count of team 2 in the executable's performance block, and nothing else.
    const exe::Layout& L = exe::layoutFor(0);
    // The expected files are the old ones with that single byte set to 7; any other difference
    // fails the comparison.
    poke(expected["GP4.exe"], L.performance + exe::kPerfGearCount + 2, u8le(7));
    EXPECT_EQ(game.snapshot(), expected);

    const CliResult restored =
        runCli({"restore", game.path(), QDir(backups.front().folder).dirName()});
    EXPECT_EQ(restored.status, 0) << restored.err.toStdString();
    EXPECT_EQ(game.snapshot(), before);
}

TEST(CliApply, TheTCamRecordFollowsTeamOnesTCamOnlyWhenThatChanges) {
    IsolatedSettings settings;
    const exe::Layout& L = exe::layoutFor(0);
    const qint64 recordY =
        L.cameraBlock + exe::kCameraRecords + exe::kCameraRecordSize * 11 + 2 * tables::CamY;
    QTemporaryDir dir;
    DemoFolder game;
    // A record that disagrees with team 1's T-Cam Y stays as it is while that T-Cam Y does.
    QByteArray bytes = readFile(game.exe());
    poke(bytes, recordY, u16le(uint16_t(int16_t(-200))));
    writeFile(game.exe(), bytes);
    writeFile(dir.filePath("gear.json"), R"({"teams": {"Team 3": {"Gear": 7}}})");
    auto gearOnly = game.snapshot();
    // An apply that leaves team 1's T-Cam Y alone must not rewrite the record, so only the gear
    // byte changes.
    EXPECT_EQ(runCli({"apply", game.path(), dir.filePath("gear.json")}).status, 0);
    poke(gearOnly["GP4.exe"], L.performance + exe::kPerfGearCount + 2, u8le(7));
    EXPECT_EQ(game.snapshot(), gearOnly);

    writeFile(dir.filePath("tcam.json"), R"({"positions": {"Team 1": {"T-Cam Y": -60}}})");
    auto expected = game.snapshot();
    const CliResult r = runCli({"apply", game.path(), dir.filePath("tcam.json")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // Changing T-Cam Y rewrites both the team's T-Cam entry and record 11's Y.
    poke(expected["GP4.exe"], L.tcams + 2, u16le(40));                   // 2 x -60 + 160
    poke(expected["GP4.exe"], recordY, u16le(uint16_t(int16_t(-120))));  // 2 x -60
    EXPECT_EQ(game.snapshot(), expected);
}

namespace {
// A dump that changes one value: team 3's gear count.
QString gearEdit(const QTemporaryDir& dir) {
    writeFile(dir.filePath("gear.json"), R"({"teams": {"Team 3": {"Gear": 7}}})");
    return dir.filePath("gear.json");
}
}  // namespace

// A game with an export that was killed half-way (its backup made, a file changed, never
// finished): apply refuses, writing nothing, and names both ways out; leaving the files as they
// are settles it, and apply goes through.
TEST(CliApply, AnUnfinishedExportIsRefusedWithBothWaysOut) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    const QString gear = gearEdit(dir);
    backup::BackupPlan plan;
    plan.gameFolder = game.path();
    plan.wholeFiles << game.exe() << game.saveState();
    const backup::Backup killed = backup::CreateBackup(backup::backupsFolder(), plan);
    QByteArray half = readFile(game.saveState());
    // One bit of byte 50 is flipped, so the save state differs from its backup.
    half[50] = char(half[50] ^ 1);
    writeFile(game.saveState(), half);
    const auto mixed = game.snapshot();
    const QString name = QDir(killed.folder).dirName();

    const CliResult refused = runCli({"apply", game.path(), gear});
    EXPECT_EQ(refused.status, 2);
    EXPECT_TRUE(refused.err.contains("did not finish")) << refused.err.toStdString();
    // The refusal names the restore command and the --leave-as-is option, both with the backup's
    // folder name.
    EXPECT_TRUE(refused.err.contains("pitwright restore " + game.path() + " " + name))
        << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("--leave-as-is " + name)) << refused.err.toStdString();
    EXPECT_EQ(game.snapshot(), mixed);

    const CliResult listed = runCli({"restore", game.path(), "--list"});
    EXPECT_TRUE(listed.out.contains("(export unfinished)")) << listed.out.toStdString();
    const CliResult left = runCli({"restore", game.path(), "--leave-as-is", name});
    EXPECT_EQ(left.status, 0) << left.err.toStdString();
    // Leaving the files as they are changes no game file; it only lets the next apply through.
    EXPECT_EQ(game.snapshot(), mixed);
    const CliResult applied = runCli({"apply", game.path(), gear});
    EXPECT_EQ(applied.status, 0) << applied.err.toStdString();
}

#ifndef _WIN32
// Two writers of one game: while another process holds the game, apply is refused with that
// process named and writes nothing; once that process is gone (killed), its lock is taken over.
TEST(CliApply, AnotherWriterIsNamedAndTheLockOfADeadOneTakenOver) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    const QString gear = gearEdit(dir);
    const auto before = game.snapshot();
    int ready[2];
    // The pipe makes the parent wait until the child holds the lock before it runs apply.
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // The child holds the lock until it dies; pause waits for a signal, and _exit ends the
        // forked copy without running exit handlers or static destructors.
        backup::GameLock lock(backup::backupsFolder(), game.path());
        (void)!write(ready[1], "x", 1);
        pause();
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    const CliResult refused = runCli({"apply", game.path(), gear});
    EXPECT_EQ(refused.status, 2);
    // The message names the holder's process id.
    EXPECT_TRUE(refused.err.contains(
        QStringLiteral("Another Pitwright, process %1, is writing this game's files").arg(holder)))
        << refused.err.toStdString();
    EXPECT_EQ(game.snapshot(), before);

    // SIGKILL ends the child without running the lock's destructor, leaving behind a lock whose
    // process is gone.
    kill(holder, SIGKILL);
    int status = 0;
    // Reaping the child before the next apply makes sure its process no longer exists.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    close(ready[0]);
    close(ready[1]);
    const CliResult applied = runCli({"apply", game.path(), gear});
    EXPECT_EQ(applied.status, 0) << applied.err.toStdString();
    EXPECT_NE(game.snapshot(), before);
}

// The exit status says what a failed write left: 3 when every game file was put back.
TEST(CliApply, AFailedWriteThatWasRolledBackExitsWithThree) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    const QString gear = gearEdit(dir);
    const auto before = game.snapshot();
    CliResult r;
    {
        // FailingWrites targets write calls on the save-state file with ENOSPC and is scoped to
        // the run alone, so the checks below see the files without it.
        FailingWrites failing(game.saveState(), 1, FailingWrites::Call::Write, ENOSPC);
        r = runCli({"apply", game.path(), gear});
        EXPECT_GE(failing.failed(), 1);
    }
    EXPECT_EQ(r.status, 3) << r.err.toStdString();
    // One line, its sentences joined as sentences.
    EXPECT_TRUE(r.err.contains(". Every game file was put back as it was.")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(".:")) << r.err.toStdString();
    // The rollback leaves every file as it was before.
    EXPECT_EQ(game.snapshot(), before);
}
#endif
