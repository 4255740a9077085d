/*
 * Tests Export All through the editor window against a demo game folder from the harness, once per
 * executable layout (version bytes 0 and 102). Each test snapshots the game files as a map of file
 * name to bytes, drives the window through the harness (import, typed text, swatches, steppers),
 * runs exportAll, then compares a new snapshot with the old one patched at layout offsets. The
 * cases cover an unedited round trip, rounding to display units, exact written values, refusal of
 * text that is not a number before any file changes, and a missing save-state or cars archive. Any
 * expected patch to the save-state must be followed by refreshChecksum.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "EditorHarness.h"
#include "GameFileFixtures.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/QuickCamBar.h"
#include "app/window/WindowFields.h"
#include "core/archive/TyrePositions.h"
#include "core/tables/Defaults.h"
#include "core/tables/ExeLayout.h"
#include "core/tables/SaveState.h"

using namespace pw;
using namespace pw::test;
namespace names = pw::app::names;
namespace exe = pw::tables::exe;

namespace {

using Snapshot = std::map<QString, QByteArray>;

// Offsets of a camera record's fields, in file order X, Z, Y, Dir, Pitch, Roll, details.
qint64 cameraOffset(const exe::Layout& layout, int record, int fileField) {
    // Camera fields are 16-bit, so a field adds 2 bytes; records follow one another after
    // kCameraRecords. For example, record 3 field 2 lies at cameraBlock + kCameraRecords + 3 *
    // kCameraRecordSize + 4.
    return layout.cameraBlock + exe::kCameraRecords + exe::kCameraRecordSize * record +
           2 * fileField;
}

// Compares two snapshots file by file, naming the first differing byte.
void expectSameFiles(const Snapshot& expected, const Snapshot& actual) {
    // Comparing the counts first makes a missing or extra file fail at once, since ASSERT returns
    // from this function.
    ASSERT_EQ(expected.size(), actual.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_TRUE(actual.count(name)) << name.toStdString();
        const QByteArray& got = actual.at(name);
        ASSERT_EQ(got.size(), bytes.size()) << name.toStdString();
        // Only the first differing byte of each file is reported, with 8 bytes from there in hex,
        // so one bad region does not flood the output.
        for (qint64 i = 0; i < bytes.size(); ++i)
            if (got[i] != bytes[i]) {
                ADD_FAILURE() << name.toStdString() << " differs first at offset " << i << ": "
                              << bytes.mid(i, 8).toHex().toStdString() << " expected, "
                              << got.mid(i, 8).toHex().toStdString() << " written";
                break;
            }
    }
}

// The last 4 bytes of the save-state hold a little-endian checksum of all bytes before them. Any
// expected patch to the save-state needs this call afterwards, or its bytes cannot match what the
// editor writes. The buffer must hold at least 4 bytes.
void refreshChecksum(QByteArray& save) {
    poke(save, save.size() - 4, u32le(tables::saveStateChecksumOf(save.left(save.size() - 4))));
}

// The parameter is the demo executable's version byte. Both options() and layout() derive from it,
// so the demo file and the offsets used to patch it always agree.
class ExportAll : public testing::TestWithParam<uint8_t> {
protected:
    HarnessOptions options() const {
        HarnessOptions o;
        o.demo.versionByte = GetParam();
        return o;
    }
    const exe::Layout& layout() const { return exe::layoutFor(GetParam()); }
};

}  // namespace

// The harness records one picture swap on this successful export; the failure tests below expect
// none.
TEST_P(ExportAll, WithoutEditsLeavesTheGameFilesAsTheyWere) {
    EditorHarness h(options());
    const Snapshot before = h.game().snapshot();
    h.importAll();
    h.editor().exportAll();
    EXPECT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_TRUE(h.messages.shown.isEmpty()) << h.messages.shown.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "Export Done");
    EXPECT_EQ(h.images.swaps, 1);
    expectSameFiles(before, h.game().snapshot());
}

// Each poked value is finer than its field can show, so import and export write back the nearest
// value the shown text stands for. Camera values are halved: 81 shows "40" and goes back as 80,
// and -7 shows "-3" and goes back as -6. Dir. uses steps of 182: -365 shows "-2" and goes back as
// -364. T-Cam Y shows (raw - 160) / 2, so 161 gives "0" and 160. Helmets scale by 100 (0.125 gives
// "12" and 0.12), and wheels by 200 (2.5 / 200 = 0.0125).
TEST_P(ExportAll, LosesOnlyWhatTheDisplayUnitsCannotHold) {
    EditorHarness h(options());
    const exe::Layout& L = layout();
    QByteArray exeBytes = readFile(h.game().exe());
    // Values the window cannot show exactly.
    poke(exeBytes, cameraOffset(L, 2, 0), u16le(uint16_t(81)));  // Camera 1 X odd
    poke(exeBytes, cameraOffset(L, 3, 2),
         u16le(uint16_t(int16_t(-7))));  // Camera 2 Y odd, negative
    poke(exeBytes, cameraOffset(L, 4, 3),
         u16le(uint16_t(int16_t(-365))));  // Camera 3 Dir., remainder
    poke(exeBytes, L.cameraBlock + exe::kChaseY, u16le(uint16_t(int16_t(-767))));
    // T-Cam records are 4 bytes each; Y is the second 16-bit word.
    poke(exeBytes, L.tcams + 4 * 3 + 2, u16le(161));           // team 3 T-Cam Y
    // Helmet and team wheel entries are 8 bytes each, with float Y at +4 and float Z at +0.
    poke(exeBytes, L.helmets + 8 * 3 + 4, f32le(0.125f));      // team 3 helmet Y
    poke(exeBytes, L.teamWheels + 8 * 2 + 4, f32le(0.0123f));  // team 2 wheel Y
    // Shape names are 32-byte records. The upper-case name comes back in the case the window
    // shows.
    poke(exeBytes, L.shapeNames, record("FERRARI", 32));
    writeFile(h.game().exe(), exeBytes);
    Snapshot expected = h.game().snapshot();

    h.importAll();
    EXPECT_EQ(h.text(names::cameraField(2)), "40");
    EXPECT_EQ(h.text(names::cameraField(13)), "-3");
    EXPECT_EQ(h.text(names::cameraField(34)), "-2");
    EXPECT_EQ(h.text(names::tcamY(3)), "0");
    EXPECT_EQ(h.text(names::helmetY(3)), "12");
    EXPECT_EQ(h.text(names::wheelY(2)), "2.5");
    EXPECT_EQ(h.text(names::carShapeName(0)), "Ferrari");
    h.editor().exportAll();
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();

    // The expected exe is the poked file with only the rounded values replaced. Every other byte
    // must survive the round trip.
    QByteArray& want = expected["GP4.exe"];
    poke(want, cameraOffset(L, 2, 0), u16le(80));
    poke(want, cameraOffset(L, 3, 2), u16le(uint16_t(int16_t(-6))));
    poke(want, cameraOffset(L, 4, 3), u16le(uint16_t(int16_t(-364))));
    poke(want, L.cameraBlock + exe::kChaseY, u16le(uint16_t(int16_t(-766))));
    poke(want, L.tcams + 4 * 3 + 2, u16le(160));
    poke(want, L.helmets + 8 * 3 + 4, f32le(0.12f));
    poke(want, L.teamWheels + 8 * 2 + 4, f32le(0.0125f));
    poke(want, L.shapeNames, record("Ferrari", 32));
    expectSameFiles(expected, h.game().snapshot());
}

// Each typed value is traced to its bytes below. Camera "31" is doubled to 62, chase "100" becomes
// Z 200, and the detail level "3" is written unscaled. The cockpit wheel "1.5" and the helmet "7"
// are divided by 100, and the wheel "-9.5" by 200 (-0.0475).
TEST_P(ExportAll, WritesExactlyTheEditedValues) {
    EditorHarness h(options());
    Snapshot expected = h.game().snapshot();
    h.importAll();
    const exe::Layout& L = layout();
    const app::WindowFields& f = h.editor().fields();

    // Cameras: a camera field, the chase camera, a detail level, and team 0's T-Cam (which is
    // also the T-Cam record's Y).
    h.setText(names::cameraField(4), "31");
    h.setText(names::cameraField(102), "100");
    h.setText(names::cameraField(5 + 70), "3");
    // T-Cam Y is written twice: as 2 x -60 + 160 = 40 in the T-Cam table, and as -120 in camera
    // record 11's Y.
    h.setText(names::tcamY(0), "-60");
    // Cockpit steering wheel X; the other two are recomputed from their unchanged texts.
    h.setText(names::cockpitWheel(0), "1.5");
    // Positions of a team.
    h.setText(names::helmetZ(5), "7");
    h.setText(names::wheelZ(2), "-9.5");
    // Colours: team 3's arm through the colour dialog, team 4's rim as black.
    h.dialogs.colour = 0x00112233u;
    // A double-click opens the colour dialog, which the harness answers with dialogs.colour, so
    // the colour is set before each click.
    QTest::mouseDClick(f.swatch(names::armSwatch(3, 0)), Qt::LeftButton);
    h.dialogs.colour = 0u;
    QTest::mouseDClick(f.swatch(names::rimSwatch(4, 0)), Qt::LeftButton);
    // Tyre brand of team 2 down to Bridgestone, gear of team 0 down to 6.
    f.stepper(names::brandStepper(2))->step(-1);
    f.stepper(names::gearStepper(0))->step(-1);
    // Team data.
    h.setText(names::teamName(6), "Arrows F1");
    h.setText(names::engineName(6), "cosworth2");
    h.setText(names::qualifyPower(7), "900");
    h.setText(names::failureRate(8), "1234");
    // Driver data.
    h.setText(names::driverNumber(3), "44");
    h.setText(names::driverName(3), "new driver");
    h.setText(names::qualifyAbility(3), "16000");
    h.setText(names::qualifyVariation(3), "200");
    h.setText(names::raceAbility(3), "15000");
    h.setText(names::raceVariation(3), "300");
    // Car shape and wheel position.
    h.setText(names::carShapeName(9), "Minardi2");
    h.setText(names::tyrePosition(1), "75");
    // The collision mesh offset is read after import; the wheel positions in cars.wad lie at this
    // offset plus kWheelOffsets.
    const qint64 mesh = *h.model().tyres.collisionMeshOffset;

    h.editor().exportAll();
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "Export Done");

    QByteArray& x = expected["GP4.exe"];
    poke(x, cameraOffset(L, 4, 0), u16le(62));
    poke(x, L.cameraBlock + exe::kChaseZ, u16le(200));
    poke(x, cameraOffset(L, 5, 7), u16le(3));
    poke(x, L.tcams + 2, u16le(40));                                  // 2 x -60 + 160
    poke(x, cameraOffset(L, 11, 2), u16le(uint16_t(int16_t(-120))));  // the T-Cam record's Y
    poke(x, L.cockpit + exe::kCockpitWheelX, f32le(0.015f));
    poke(x, L.helmets + 8 * 5, f32le(0.07f));
    poke(x, L.teamWheels + 8 * 2, f32le(-0.0475f));
    // 0x00112233 is stored with its bytes reversed and the top byte set to FF.
    poke(x, L.armColours + 4 * 3, u32le(0xFF332211u));
    // Black is written as 0x00010101, and the link word repeats it added to rimLinkBase.
    poke(x, L.rimTeam4, u32le(0x00010101u));
    poke(x, L.rimLink, u32le(L.rimLinkBase + 0x00010101u));
    poke(x, L.performance + exe::kPerfGearCount, u8le(6));
    // Qualify power is stored as the shown value plus 32817.
    poke(x, L.performance + exe::kPerfQualifyPower + 2 * 7, u16le(900 + 32817));
    poke(x, L.performance + exe::kPerfFailureRate + 2 * 8, u16le(1234));
    poke(x, L.performance + exe::kPerfAbility + 4 * 3, u16le(16000));
    poke(x, L.performance + exe::kPerfAbility + 4 * 3 + 2, u16le(15000));
    poke(x, L.performance + exe::kPerfVariation + 4 * 3, u16le(200));
    poke(x, L.performance + exe::kPerfVariation + 4 * 3 + 2, u16le(300));
    poke(x, L.shapeNames + 32 * 9, record("Minardi2", 32));
    QByteArray& s = expected["f1gstate.sav"];
    // The brand code pair 0x03350335 goes into the save-state, not the exe, so the checksum must
    // be refreshed after it and the other save-state patches.
    poke(s, tables::save::kBrandCodes + 4 * 2, u32le(0x03350335u));
    poke(s, tables::save::kDriverNumbers + 3, u8le(44));
    poke(s, tables::save::kDriverNames + 24 * 3, record("new driver", 24));
    poke(s, tables::save::kTeamNames + 13 * 6, record("Arrows F1", 13));
    poke(s, tables::save::kEngineNames + 13 * 6, record("cosworth2", 13));
    refreshChecksum(s);
    // Typing one wheel field rebuilds all four wheels from the shown whole numbers.
    for (int w = 0; w < 4; ++w) {
        const auto& shown = tables::DefaultTables::kTyreShown[w];
        // Only wheel 0's X was typed (75 becomes 0.75). The file order is X, then shown[2], then
        // shown[1], each shown number divided by 100.
        const float x = w == 0 ? 0.75f : float(shown[0] / 100.0);
        QByteArray floats =
            f32le(x) + f32le(float(shown[2] / 100.0)) + f32le(float(shown[1] / 100.0));
        poke(expected["cars.wad"], mesh + archive::kWheelOffsets[w], floats);
    }
    expectSameFiles(expected, h.game().snapshot());
}

TEST_P(ExportAll, StopsBeforeAnyFileChangesWhenAFieldIsNotANumber) {
    struct Case {
        QString field;
        QString text;
        QString message;
    };
    // Field indices start at 0 and messages count from 1: failureRate(3) is "Team 4" and
    // raceVariation(21) is "Driver 22". An empty field gets its own wording, and the helmet field,
    // which takes decimals, says "not a number".
    const Case cases[] = {
        {names::failureRate(3), "", "Team 4 Failure % is empty; it must hold a whole number."},
        {names::cameraField(44), "1-2",
         "Camera 3 Pitch holds \"1-2\", which is not a whole number."},
        {names::helmetY(10), "1..5", "Team 11 Helmets Y holds \"1..5\", which is not a number."},
        {names::raceVariation(21), "x",
         "Driver 22 Race Var. holds \"x\", which is not a whole number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        // Each case starts from a fresh game folder, so one case's state cannot reach the next.
        EditorHarness h(options());
        const Snapshot before = h.game().snapshot();
        h.importAll();
        // Changed before the bad field is reached; the model keeps what it had.
        h.setText(names::cameraField(2), "50");
        const tables::EditorModel modelBefore = h.model();
        h.setText(c.field, c.text);
        // Typing a helmet value already tries to select its team and reports the bad text.
        h.messages.errors.clear();
        h.editor().exportAll();
        ASSERT_EQ(h.messages.errors.size(), 1);
        EXPECT_EQ(h.messages.errors.front(), c.message);
        EXPECT_NE(h.editor().status(), "Export Done");
        // No picture swap and unchanged files show that a bad field stops the export before
        // anything is written.
        EXPECT_EQ(h.images.swaps, 0);
        EXPECT_EQ(h.model().cameras[2].field[0], modelBefore.cameras[2].field[0]);
        expectSameFiles(before, h.game().snapshot());
    }
}

// The suite names show LayoutA for version byte 0 and LayoutB for 102.
INSTANTIATE_TEST_SUITE_P(BothLayouts, ExportAll, testing::Values(uint8_t(0), uint8_t(102)),
                         [](const auto& info) { return info.param == 0 ? "LayoutA" : "LayoutB"; });

// With the save-state missing, import shows two messages and falls back to defaults. Export then
// stops with a note and an error naming f1gstate.sav, and creates no file.
TEST(MissingGameFiles, SaveStateMissingGivesBothMessagesAndStopsExportAtTheTables) {
    HarnessOptions o;
    o.demo.saveState = false;
    EditorHarness h(o);
    h.importAll();
    ASSERT_EQ(h.messages.shown.size(), 2);
    EXPECT_EQ(h.messages.shown[0], QLatin1String(tables::kBrandsSaveStateMissingMessage));
    EXPECT_EQ(h.messages.shown[1], QLatin1String(tables::kSaveStateTablesMissingMessage));
    // All 11 teams' brand steppers fall back to the default tyre brands.
    for (int t = 0; t < 11; ++t) {
        const int brand = tables::DefaultTables::kTeamColours[t].tyreBrand;
        EXPECT_EQ(h.editor().fields().stepper(names::brandStepper(t))->position(), brand);
    }
    // Names were not read: the fields show the model's empty names.
    EXPECT_EQ(h.text(names::teamName(0)), "");
    EXPECT_EQ(h.text(names::driverName(0)), "");

    const Snapshot before = h.game().snapshot();
    h.messages.shown.clear();
    h.editor().exportAll();
    ASSERT_EQ(h.messages.shown.size(), 1);
    EXPECT_EQ(h.messages.shown[0], QLatin1String(tables::kBrandsNotExportedMessage));
    ASSERT_EQ(h.messages.errors.size(), 1);
    EXPECT_TRUE(h.messages.errors[0].contains("f1gstate.sav"))
        << h.messages.errors[0].toStdString();
    EXPECT_NE(h.editor().status(), "Export Done");
    EXPECT_EQ(h.images.swaps, 0);
    // The save-state is not created by the failed export, and the file count stays the same.
    EXPECT_FALSE(h.game().snapshot().count("f1gstate.sav"));
    EXPECT_EQ(before.size(), h.game().snapshot().size());
}

// With cars.wad missing, the tyre fields show the default whole numbers. Export reports the
// archive missing as a note, not an error, and still writes the other files.
TEST(MissingGameFiles, CarsArchiveMissingUsesTheDefaultPositionsAndExportsTheRest) {
    HarnessOptions o;
    o.demo.carsWad = false;
    EditorHarness h(o);
    h.importAll();
    ASSERT_EQ(h.messages.shown.size(), 1);
    EXPECT_EQ(h.messages.shown[0], QLatin1String(archive::kArchiveMissingOnRead));
    for (int w = 0; w < 4; ++w)
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(h.text(names::tyrePosition(3 * w + 1 + a)),
                      QString::number(tables::DefaultTables::kTyreShown[w][a]));
    EXPECT_FLOAT_EQ(h.model().tyres.wheel[0][0], 0.70f);
    EXPECT_FLOAT_EQ(h.model().tyres.wheel[0][1], -0.23f);
    EXPECT_FLOAT_EQ(h.model().tyres.wheel[0][2], 1.14f);

    Snapshot expected = h.game().snapshot();
    h.messages.shown.clear();
    h.setText(names::driverNumber(0), "7");
    h.editor().exportAll();
    ASSERT_EQ(h.messages.shown.size(), 1);
    EXPECT_EQ(h.messages.shown[0], QLatin1String(archive::kArchiveMissingOnWrite));
    EXPECT_TRUE(h.messages.errors.isEmpty());
    EXPECT_EQ(h.editor().status(), "Export Done");
    // Only the driver number byte and the checksum differ from the snapshot taken after import.
    poke(expected["f1gstate.sav"], tables::save::kDriverNumbers, u8le(7));
    refreshChecksum(expected["f1gstate.sav"]);
    expectSameFiles(expected, h.game().snapshot());
}
