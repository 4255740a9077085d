/*
 * Checks that applying an own file from the command line leaves a game folder byte-identical to
 * loading the same file in the window and running Export All. For each kind of own file, a file is
 * written from the model read off the demo game, with some values changed. The window harness
 * imports the game, loads that file with the matching command and exports. A second folder,
 * holding the bytes the game had before, gets the same file through the command line's "apply".
 * The two folders are then compared file by file and value by value. Each kind also runs on a game
 * first reshaped by makeLikeAnInstalledGame.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTextStream>

#include "DemoGame.h"
#include "EditorHarness.h"
#include "GameFileFixtures.h"
#include "app/commands/PerformanceFileCommands.h"
#include "app/commands/TeamFileCommands.h"
#include "cli/CommandLine.h"
#include "cli/ValueJson.h"
#include "core/ownfiles/CameraEncodings.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/ownfiles/TeamFile.h"
#include "core/tables/Conversions.h"
#include "core/transfer/ExportAll.h"
#include "core/values/GameRead.h"
#include "core/values/NamedValues.h"

using namespace pw;
using namespace pw::test;

namespace {

// Converts each of the kCameraCount game records to its shown values and the two chase values to
// display units, which is the form the team-file and camera-set writers take.
ownfiles::ShownCameras shownCamerasOf(const tables::EditorModel& m) {
    ownfiles::ShownCameras shown;
    for (int r = 0; r < tables::kCameraCount; ++r)
        shown.records[r] = ownfiles::shownFromGameRecord(m.cameras[r]);
    shown.chaseY = tables::chaseToDisplay(m.chaseY);
    shown.chaseZ = tables::chaseToDisplay(m.chaseZ);
    return shown;
}

// Reads the folder, executable, save state and cars archive of a demo game; callers here keep only
// its model.
values::GameRead readGame(const DemoFolder& game) {
    return values::ReadGame(
        values::GameFilePaths{game.path(), game.exe(), game.saveState(), game.carsWad()});
}

// Gives a generated game the look of an installation written by other tools: car-shape names in
// the game's own case (read back lower-cased after their first letter), names with blanks and
// digits, values at the ends of their ranges. All of them are values the window shows exactly,
// so that the window's plain Export All leaves such a game as it is.
void makeLikeAnInstalledGame(const DemoFolder& game) {
    // The files point at the demo game itself, so the ExportAll at the end rewrites the generated
    // folder in place.
    transfer::GameFiles files;
    files.folder = game.path();
    files.exe = game.exe();
    files.saveState = game.saveState();
    files.carsArchive = game.carsWad();
    files.imagesFolder = game.file(QStringLiteral("MenuData/PC/GP2001/images"));
    // The import record is made from the files as they are; its version byte is then copied from
    // the model read from the game.
    transfer::ImportRecord record = transfer::RecordImport(files);
    tables::EditorModel m = readGame(game).model;
    record.game.versionByte = m.versionByte;
    m.teams[9].carShapeName = "Minardi F1";
    m.teams[6].carShapeName = "Arrows A22";
    m.teams[5].carShapeName = "Jordan Ej11";
    m.teams[3].teamName = "Benetton 2001";
    m.drivers[11].name = "J. Verstappen 2";
    // Each entry names a value by group, row and column, and says whether it gets the highest or
    // the lowest value its box shows.
    const struct {
        const char* group;
        const char* row;
        const char* column;
        bool highest;
    } limits[] = {{"teams", "Team 1", "Power(BHP) Qual.", true},
                  {"teams", "Team 11", "Failure %", true},
                  {"teams", "Team 2", "Power(BHP) Race", false},
                  {"drivers", "Driver 22", "Race Ability", true},
                  {"drivers", "Driver 1", "Qualify Var.", false}};
    for (const auto& l : limits) {
        const values::NamedValue* v = values::findValue(
            QLatin1String(l.group), QLatin1String(l.row), QLatin1String(l.column));
        ASSERT_NE(v, nullptr) << l.column;
        // The limit is passed as a JSON number in shown units, taken from the value's own minimum
        // or maximum.
        values::applyShown(*v, m, QJsonValue(l.highest ? v->maximum : v->minimum));
    }
    // Backups go to a temporary folder that is deleted when this helper returns; the QString
    // callback given to ExportAll does nothing.
    QTemporaryDir backups;
    transfer::ExportSettings settings;
    settings.backupsRoot = backups.path();
    transfer::ExportAll(
        m, files, record, [](const QString&) {}, settings);
}

// Writes every name and bytes pair of a snapshot into another demo folder, so a fresh folder can
// be made equal to a saved state.
void copyFolder(const std::map<QString, QByteArray>& files, const DemoFolder& into) {
    for (const auto& [name, bytes] : files) writeFile(into.file(name), bytes);
}

// One kind of own file: its file name, a function that writes its bytes from a read model
// (changing the model on the way), and the window command that loads such a file.
struct OwnFileKind {
    const char* name;
    std::function<QByteArray(tables::EditorModel&)> make;
    std::function<void(app::Editor&, const QString&)> loadInWindow;
};

std::vector<OwnFileKind> ownFileKinds() {
    return {
        {"team.car",
         [](tables::EditorModel& m) {
             // Every block, several of them changed (values the window shows exactly).
             m.teams[2].helmetY = tables::helmetToFile(20);
             m.teams[5].wheelZ = tables::steeringWheelToFile(-3.5);
             m.teams[7].tcamY = tables::tcamYToFile(-40);
             m.teams[0].tcamZ = tables::tcamZToFile(70);
             // One colour has a full top byte and the other an empty one.
             m.teams[9].armColour = 0xFF102030u;
             m.teams[3].rimColour = 0x00405060u;
             m.teams[4].tyreBrand = 1;
             m.teams[1].carShapeName = "Mclaren2";
             m.cameras[3].field[tables::CamX] = tables::cameraPositionToFile(11);
             m.cameras[0].field[tables::CamDir] = tables::cameraAngleToFile(3);
             m.chaseZ = tables::chaseToFile(100);
             m.tyres.wheel[1][0] = tables::tyrePositionToFile(-75);
             m.cockpit.dashY = tables::cockpitToFile(tables::CockpitField::DashY, 60.5);
             m.cockpit.wheelX = tables::cockpitToFile(tables::CockpitField::WheelX, 1.5);
             return ownfiles::writeTeamFile(m, shownCamerasOf(m),
                                            ownfiles::TeamFileSelection::all());
         },
         [](app::Editor& e, const QString& path) { e.teamFiles().loadTeamFile(path); }},
        {"cameras.cam",
         [](tables::EditorModel& m) {
             // Starts from the cameras the model shows, changes two records and the chase Y, and
             // writes only a camera set.
             ownfiles::ShownCameras shown = shownCamerasOf(m);
             shown.records[2][tables::CamX] = 41;
             shown.records[11][tables::CamPitch] = -12;
             shown.chaseY = -700;
             return ownfiles::writeCameraSet(shown);
         },
         [](app::Editor& e, const QString& path) { e.teamFiles().loadCameraSet(path); }},
        {"brands.tyr",
         [](tables::EditorModel&) {
             QByteArray bytes;
             // One little-endian 16-bit brand per team, kTeamCount in all: teams 1 and 4 get 2,
             // other odd teams 1 and even teams 0, so team 3 gets 1 and team 6 gets 0.
             for (int t = 0; t < tables::kTeamCount;
                  ++t)  // Team 4 asks for McLaren, which only the second team offers.
                 bytes += u16le(uint16_t(t == 1 || t == 4 ? 2 : t % 2));
             return bytes;
         },
         [](app::Editor& e, const QString& path) { e.teamFiles().loadTyreSet(path); }},
        {"performance.txt",
         [](tables::EditorModel& m) {
             // Changes in both the team and the driver sections, including a lower-case team name.
             m.teams[5].failureRate = 1234;
             m.teams[6].teamName = "arrows f1";
             m.teams[8].gearCount = 6;
             m.teams[3].tyreBrand = 0;
             m.drivers[7].raceAbility = 15000;
             return ownfiles::writeSectionedPerformanceFile(m);
         },
         [](app::Editor& e, const QString& path) { e.performanceFiles().loadSectioned(path); }},
        {"limits.txt",
         [](tables::EditorModel& m) {
             // Other tools write values past the boxes' ranges; the window takes them as typed.
             m.drivers[1].qualifyAbility = 54321;
             // The two marker numbers are replaced in the written text: qualifyAbility 54321
             // becomes -1 and failureRate 43210 becomes 70000; the commas around 54321 make only a
             // whole field match.
             m.teams[4].failureRate = 43210;
             return ownfiles::writeSectionedPerformanceFile(m)
                 .replace(",54321,", ",-1,")
                 .replace("43210", "70000");
         },
         [](app::Editor& e, const QString& path) { e.performanceFiles().loadSectioned(path); }},
        {"performance.g4p",
         [](tables::EditorModel& m) {
             // Changes a driver's number and name, a team's qualifying power given as 900 shown,
             // and an engine name in lower case.
             m.drivers[3].number = 44;
             m.drivers[3].name = "new driver";
             m.teams[2].qualifyPower = tables::powerToFile(900);
             m.teams[10].engineName = "renault";
             return ownfiles::writeKeyedPerformanceFile(m);
         },
         [](app::Editor& e, const QString& path) { e.performanceFiles().loadKeyedList(path); }},
    };
}

}  // namespace

// For each kind of own file: loading it through the window's command followed by Export All, and
// applying it from the command line, give byte-identical game folders, on the generated game and
// on one that looks like an installation written by other tools.
TEST(SameBytesAsTheWindow, EveryKindOfOwnFile) {
    // Twelve runs: the six kinds on the generated game, then the six on the reshaped one.
    for (const bool installed : {false, true})
        for (const OwnFileKind& kind : ownFileKinds()) {
            SCOPED_TRACE(std::string(kind.name) + (installed ? " on an installed game" : ""));
            // Each run gets a new harness, so no run sees the changes of an earlier one.
            EditorHarness window;
            if (installed) {
                makeLikeAnInstalledGame(window.game());
                // What the comparison rests on: the window leaves such a game as it is.
                const auto before = window.game().snapshot();
                window.importAll();
                window.editor().exportAll();
                ASSERT_EQ(window.game().snapshot(), before);
            }
            // The starting bytes of both paths, taken after any reshaping.
            const auto untouched = window.game().snapshot();
            QTemporaryDir dir;
            // The file is made from a model read separately from disk, so the changes make applies
            // never reach the window except through the file.
            tables::EditorModel read = readGame(window.game()).model;
            const QString file = dir.filePath(QLatin1String(kind.name));
            writeFile(file, kind.make(read));

            // The window holds the game's values first, and the loaded file then applies on top of
            // them.
            window.importAll();
            kind.loadInWindow(window.editor(), file);
            window.editor().exportAll();
            ASSERT_TRUE(window.messages.errors.isEmpty())
                << window.messages.errors.join('\n').toStdString();
            ASSERT_EQ(window.editor().status(), "Export Done");

            // A second game folder given the starting bytes; the next check makes sure the copy is
            // exact before the command line touches it.
            DemoFolder game;
            copyFolder(untouched, game);
            ASSERT_EQ(game.snapshot(), untouched);
            QString out, err;
            {
                // The streams live in their own block so that they are destroyed, and so flushed
                // into out and err, before out is checked below.
                QTextStream outStream(&out), errStream(&err);
                // Runs the command-line program in this process with "apply", the second folder
                // and the own file.
                const int status = cli::run({"pitwright", "apply", game.path(), file},
                                            cli::Streams{outStream, errStream});
                ASSERT_EQ(status, 0) << err.toStdString();
            }
            EXPECT_TRUE(out.endsWith("\n") && out.contains("Export Done")) << out.toStdString();
            // The file changed something, and exactly what the window's export changed.
            EXPECT_NE(game.snapshot(), untouched);
            // Compared per file name so a failure names the file; the size check after the loop
            // catches files only the command line wrote.
            const auto fromWindow = window.game().snapshot(), fromCli = game.snapshot();
            for (const auto& [name, bytes] : fromWindow) {
                ASSERT_TRUE(fromCli.count(name)) << name.toStdString();
                EXPECT_TRUE(fromCli.at(name) == bytes) << name.toStdString() << " differs";
            }
            EXPECT_EQ(fromCli.size(), fromWindow.size());
            const tables::EditorModel cliRead = readGame(game).model,
                                      windowRead = readGame(window.game()).model;
            // Both folders are also read back and every named value compared as stored, so a
            // difference is reported by its value path.
            for (const values::NamedValue& v : values::allValues())
                EXPECT_EQ(v.stored(cliRead), v.stored(windowRead)) << v.path().toStdString();
        }
}
