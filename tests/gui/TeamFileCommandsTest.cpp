/*
 * Drives the editor's team-file commands through the window: saving a team file or camera set via
 * the save-selection dialog, and loading team files, camera sets, tyre sets and older headerless
 * or version 3 layouts. Each test starts from an Import All in SetUp, changes values with
 * editEverything, saves or writes bytes, then loads and compares window values before and after
 * with expectOnlyChanged. File dialogs are answered from the harness queues (dialogs.saves,
 * dialogs.files), so an answer must be queued before the action that opens the dialog is
 * triggered. Bad loads and failed saves must leave the window, the model, the status and any
 * earlier file as they were, with exactly one error message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "EditorHarness.h"
#include "FileSizeLimit.h"
#include "GameFileFixtures.h"
#include "WindowValues.h"
#include "app/dialogs/SaveSelectionDialog.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/PreviewPane.h"
#include "app/window/WindowFields.h"
#include "core/location/SettingsStore.h"
#include "core/ownfiles/TeamFile.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"

using namespace pw;
using namespace pw::test;
namespace names = pw::app::names;

namespace {

// Native separators plus a trailing separator, the form the dialogs' initial folders are compared
// against; "/tmp/x" becomes "/tmp/x/" on Unix.
QString nativeFolder(const QString& folder) {
    return QDir::toNativeSeparators(folder) + QDir::separator();
}

// Reads a key from the location settings section, with "<absent>" as the default, so a key never
// written can be told apart from one written empty.
QString setting(EditorHarness& h, const char* key) {
    return h.settings().read(QLatin1String(location::settings::kSection), QLatin1String(key),
                             QStringLiteral("<absent>"));
}

// The model values a team file or set can change, as bytes: a version 4 file of everything
// (cameras from the records) and the chase words.
QByteArray modelImage(const tables::EditorModel& m) {
    // The camera records are taken from the model, not from the window, so two images differ only
    // when the model itself changed; the bad-load tests compare images taken before and after a
    // load.
    ownfiles::ShownCameras shown;
    for (int r = 0; r < tables::kCameraCount; ++r)
        for (int f = 0; f < tables::kCameraFieldCount; ++f)
            shown.records[r][f] = m.cameras[r].field[f];
    // The chase words go after the file as little-endian 16-bit values.
    return ownfiles::writeTeamFile(m, shown, ownfiles::TeamFileSelection::all()) + u16le(m.chaseY) +
           u16le(m.chaseZ);
}

// The fixture owns the harness, the save-selection dialog handed to the editor, and a temporary
// folder for every file written.
class TeamFileCommands : public testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp ends the test before any step if the temporary folder could not be
        // made.
        ASSERT_TRUE(dir.isValid());
        h.editor().setSaveSelection(&dialog);
        h.importAll();
    }

    // Every saved or loaded file is named inside the temporary folder.
    QString path(const QString& name) const { return dir.filePath(name); }

    // Types the value as text into the camera box with that id, so the box's own reaction runs as
    // for a user.
    void setCamera(int id, int value) { h.setText(names::cameraField(id), QString::number(value)); }

    // Gives every box a team file carries a value the demo game does not hold (the car-shape
    // names, which a save takes from the model, in the model); returns what the boxes show.
    WindowValues editEverything() {
        // Each record's values are offset by its index so no two records agree: record 0 gets 410,
        // 430, -420 …, record 3 gets 413, 433, -423 ….
        for (int r = 0; r < tables::kCameraCount; ++r) {
            const int shown[tables::kCameraFieldCount] = {410 + r,    430 + r, -(420 + r), 140 + r,
                                                          -(105 + r), 13 + r,  460 + r,    470 + r,
                                                          480 + r,    490 + r};
            for (int f = 0; f < tables::kCameraFieldCount; ++f) {
                const int id = tables::cameraFieldId(r, tables::CameraField(f));
                // Ids 116 and 126 keep their imported values; the partial-selection test leaves
                // them out of its expected changes for the same reason.
                if (id != 116 && id != 126) setCamera(id, shown[f]);
            }
        }
        setCamera(101, 123);
        setCamera(102, -45);
        const app::WindowFields& fields = h.editor().fields();
        // Team values are offset by the team index, e.g. team 5 gets T-Cam Y 55, T-Cam Z -65 and
        // wheel Y 18.5.
        for (int t = 0; t < tables::kTeamCount; ++t) {
            h.setText(names::tcamY(t), QString::number(50 + t));
            h.setText(names::tcamZ(t), QString::number(-(60 + t)));
            h.setText(names::helmetY(t), QString::number(12 + t));
            h.setText(names::helmetZ(t), QString::number(-(7 + t)));
            h.setText(names::wheelY(t), QString::number(13.5 + t));
            h.setText(names::wheelZ(t), QString::number(-(4 + t)));
            fields.swatch(names::armSwatch(t, 0))->setColourValue(0x102030u + t);
            fields.swatch(names::rimSwatch(t, 0))->setColourValue(0x405060u + t);
            app::Stepper* brand = fields.stepper(names::brandStepper(t));
            // Stepping down from the maximum and up otherwise always moves the brand to a position
            // the selector holds, so every team's brand differs from the import.
            brand->step(brand->position() == brand->maximum() ? -1 : 1);
            // Set straight in the model, as a save takes the names from there rather than from a
            // box.
            h.model().teams[t].carShapeName = "zcar" + QByteArray::number(t);
        }
        const char* cockpit[] = {"1.5", "95.5", "-2.5"};
        const char* dash[] = {"0.8", "64.5", "4.5"};
        for (int axis = 0; axis < 3; ++axis) {
            h.setText(names::cockpitWheel(axis), QLatin1String(cockpit[axis]));
            h.setText(names::cockpitDash(axis), QLatin1String(dash[axis]));
        }
        // Tyre positions 1 to 12 get -(300 + 7n): -307 for the first, -384 for the twelfth.
        for (int n = 1; n <= 12; ++n)
            h.setText(names::tyrePosition(n), QString::number(-(300 + 7 * n)));
        // The snapshot is taken after every edit, so it is what a load of the saved file must
        // reproduce.
        WindowValues edited = windowValues(h.editor(), teamFileBoxes());
        // The names show once a team file brings them.
        for (int t = 0; t < tables::kTeamCount; ++t)
            edited[names::carShapeName(t)] = QStringLiteral("Zcar%1").arg(t);
        return edited;
    }

    // "Save Team File": the dialog shows, tick prepares its boxes, "Save" runs the save, whose
    // file dialog answers with file and filter.
    void saveTeamFile(const QString& file, int filter, const std::function<void()>& tick = {}) {
        // The action must show the dialog; a test that finds it hidden stops here before queuing
        // an answer.
        h.window().saveTeamAction()->trigger();
        ASSERT_TRUE(dialog.isVisible());
        if (tick) tick();
        // The answer is queued before "Save" is clicked, because that click opens the file dialog
        // that takes it.
        h.dialogs.saves.push_back({file, filter});
        QTest::mouseClick(dialog.findChild<QPushButton*>("LMDButton1"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }

    // An empty name is the cancelled answer: the load dialog is shown but no file is read.
    void load(const QString& file) {
        h.dialogs.files.push_back(file);
        h.window().loadTeamAction()->trigger();
    }

    void expectFailedSaves(const QString& file);

    // Checkboxes are found by the object names the dialog gives them.
    QCheckBox* box(const QString& name) { return dialog.findChild<QCheckBox*>(name); }
    // The button toggles between selecting and unselecting everything; it is clicked only while it
    // reads "Unselect ALL", since a click on "Select ALL" would tick every box instead.
    void unselectAll() {
        auto* button = dialog.findChild<QPushButton*>("LMDButton2");
        if (button->text() == "Unselect ALL") QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(dialog.selection(), ownfiles::TeamFileSelection{});
    }

    EditorHarness h;
    // Owned by the fixture and given to the editor in SetUp; tests reach its buttons and boxes by
    // object name.
    app::SaveSelectionDialog dialog;
    QTemporaryDir dir;
};

// ---- Round trips -------------------------------------------------------------------------------

TEST_F(TeamFileCommands, EverythingTickedRoundTripsIntoAFreshImport) {
    const WindowValues edited = editEverything();
    saveTeamFile(path("all.car"), 1);
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "All Team Datas have been saved");
    EXPECT_EQ(readFile(path("all.car")).size(), 1040);

    // A fresh Import All brings back the demo values, so every value the load restores is visible
    // as a change.
    h.importAll();
    h.click(names::teamsCaption(5));
    // Team 5 is selected first so that the load's switch to team 0 can be seen.
    ASSERT_EQ(h.model().SelectedTeam, 5);
    // The preview inputs are cleared so the flags checked afterwards can only have been set by the
    // load.
    h.editor().previewInputs() = {};
    // A car-2 swatch something has enabled again is disabled by the load.
    h.editor().fields().swatch(names::armSwatch(3, 1))->setEnabled(true);
    const WindowValues before = windowValues(h.editor(), teamFileBoxes());
    load(path("all.car"));
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "All Cameras have been loaded.");

    // Only edited values that differ from the fresh import count as expected changes.
    WindowValues changed;
    for (const auto& [name, value] : edited)
        if (value != before.at(name)) changed[name] = value;
    // Only the car-2 swatches, disabled by both Import All and the load, keep their look.
    EXPECT_EQ(changed.size(), edited.size() - 2 * tables::kTeamCount + 1);
    // An unchanged value that is not a disabled swatch means the import already held it, and the
    // round trip would prove nothing for that box.
    for (const auto& [name, value] : edited)
        if (!changed.count(name) && !value.endsWith(" disabled"))
            ADD_FAILURE() << name.toStdString() << " already held " << value.toStdString();
    expectOnlyChanged(before, changed, windowValues(h.editor(), teamFileBoxes()));

    // The reactions run after the fill: team 0 selected, its helmet and the dashboard, tyres and
    // car shape handed to the preview, edits live again.
    EXPECT_EQ(h.model().EditsLive, 1);
    EXPECT_EQ(h.model().SelectedTeam, 0);
    // The fill itself stays quiet: a T-Cam field reacting would have selected the T-Cam row.
    EXPECT_EQ(h.model().SelectedCamera, 105);
    // Team 0's helmet Y was typed as 12; the preview receives it divided by 100.
    EXPECT_FLOAT_EQ(h.editor().previewInputs().helmetY, 12 / 100.0f);
    EXPECT_TRUE(h.editor().previewInputs().dashboardChanged);
    EXPECT_TRUE(h.editor().previewInputs().tyresChanged);
    EXPECT_TRUE(h.editor().previewInputs().shapeChanged);
    EXPECT_EQ(h.model().currentShapeName, "zcar0");
    EXPECT_EQ(h.model().teams[10].carShapeName, "zcar10");
    // The model keeps the dashboard value in file form, converted from the 64.5 typed into the
    // window.
    EXPECT_FLOAT_EQ(h.model().cockpit.dashY,
                    tables::cockpitToFile(tables::CockpitField::DashY, 64.5));
}

// Only the ticked blocks are written, so only their boxes may change on the load.
TEST_F(TeamFileCommands, PartialSelectionChangesOnlyTheTickedBlocks) {
    const WindowValues edited = editEverything();
    saveTeamFile(path("part.car"), 1, [&] {
        unselectAll();
        for (const char* name : {"CBCam3", "CBCam2", "CB1", "CB32", "CB77", "CBDash"})
            box(QLatin1String(name))->click();
    });
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    // Header, cameras 11 and 2, team 0's T-Cam, team 3's helmet, the dashboard, one name.
    EXPECT_EQ(readFile(path("part.car")).size(), 20 + 2 * 20 + 4 + 8 + 12 + 32);

    h.importAll();
    // Teams and blocks the file does not hold keep what the window shows, typed or not.
    h.setText(names::helmetY(6), "77");
    h.editor().fields().swatch(names::rimSwatch(9, 0))->setColourValue(0x0a0b0c);
    const WindowValues before = windowValues(h.editor(), teamFileBoxes());
    load(path("part.car"));
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();

    QStringList expected = {names::tcamY(0),       names::tcamZ(0),       names::helmetY(3),
                            names::helmetZ(3),     names::cockpitDash(0), names::cockpitDash(1),
                            names::cockpitDash(2), names::carShapeName(0)};
    // The other ticked record starts at id 106; its columns 1 and 2, ids 116 and 126, were never
    // edited and so are not expected to change.
    for (int column = 0; column < 10; ++column) {
        expected << names::cameraField(2 + 10 * column);  // "Camera 1" is record 2
        if (column != 1 && column != 2) expected << names::cameraField(106 + 10 * column);
    }
    WindowValues changed;
    for (const QString& name : expected) changed[name] = edited.at(name);
    expectOnlyChanged(before, changed, windowValues(h.editor(), teamFileBoxes()));
    // Ticking team 7's name stores team 0's.
    EXPECT_EQ(h.model().teams[0].carShapeName, "zcar0");
    EXPECT_NE(h.model().teams[7].carShapeName, "zcar7");
}

TEST_F(TeamFileCommands, CameraSetRoundTripsTheCamerasAndChases) {
    const WindowValues edited = editEverything();
    // Filter 2 writes a camera set whatever the file name ends with.
    saveTeamFile(path("set.cam"), 2);
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "All Cameras have been saved");
    // 244 is 240 camera bytes (12 records of 10 two-byte fields, as sized in the version 3 case)
    // plus two two-byte words.
    EXPECT_EQ(readFile(path("set.cam")).size(), 244);

    h.importAll();
    // The count is taken before the load so the load must add a repaint request; the tyre-set load
    // is expected to add none.
    const int repaints = h.window().previewPane()->repaintRequests();
    const WindowValues before = windowValues(h.editor(), teamFileBoxes());
    load(path("set.cam"));
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "All Camset's Datas have been loaded.");
    EXPECT_EQ(h.model().EditsLive, 1);
    EXPECT_GT(h.window().previewPane()->repaintRequests(), repaints);

    WindowValues changed;
    for (const auto& [name, value] : edited)
        if (name.startsWith("LMDEdit")) changed[name] = value;
    expectOnlyChanged(before, changed, windowValues(h.editor(), teamFileBoxes()));
}

TEST_F(TeamFileCommands, TyreSetSetsTheBrandSelectorsOnly) {
    // Compared over every value box, not just the team-file ones, to show nothing but the brand
    // selectors moves.
    const WindowValues before = windowValues(h.editor(), everyValueBox());
    QByteArray set;
    WindowValues changed;
    for (int t = 0; t < tables::kTeamCount; ++t) {
        // Every team moves; the second team, whose selector alone offers McLaren, to McLaren.
        const int was = before.at(names::brandStepper(t)).toInt();
        // Teams other than the second flip between 0 and 1 (0 → 1, 1 → 0); the second goes to 2,
        // or to 0 if already at 2.
        const int brand = t == 1 ? (was == 2 ? 0 : 2) : 1 - was;
        // A tyre set is one little-endian 16-bit brand per team.
        set += u16le(uint16_t(brand));
        changed[names::brandStepper(t)] = QString::number(brand);
        changed[names::brandCaption(t)] = QLatin1String(tables::TyreBrandNames[brand]);
    }
    writeFile(path("brands.TYR"), set);
    const int repaints = h.window().previewPane()->repaintRequests();
    load(path("brands.TYR"));
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.editor().status(), "Tyre Set loaded");
    // A tyre set requests no repaint of the preview.
    EXPECT_EQ(h.window().previewPane()->repaintRequests(), repaints);
    expectOnlyChanged(before, changed, windowValues(h.editor(), everyValueBox()));
    EXPECT_EQ(h.model().teams[1].tyreBrand, changed[names::brandStepper(1)].toInt());
}

// Team 0's selector cannot hold brand 2, so both its position and the model's brand become 1,
// Michelin; team 1's selector can and shows brand 2.
TEST_F(TeamFileCommands, ATyreBrandTheSelectorCannotHoldShowsItsNearestPosition) {
    QByteArray set;
    for (int t = 0; t < tables::kTeamCount; ++t) set += u16le(2);  // McLaren for everyone
    writeFile(path("mclaren.tyr"), set);
    load(path("mclaren.tyr"));
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    EXPECT_EQ(h.text(names::brandCaption(0)), "Michelin");
    EXPECT_EQ(h.editor().fields().stepper(names::brandStepper(0))->position(), 1);
    EXPECT_EQ(h.model().teams[0].tyreBrand, 1);
    EXPECT_EQ(h.text(names::brandCaption(1)), QLatin1String(tables::TyreBrandNames[2]));
}

// ---- Older layouts ----------------------------------------------------------------------------

enum class OldLayout { Headerless, HeaderlessWithCockpit, Version3 };

// The blocks of a version 4 file of everything, laid out again as an older file.
QByteArray olderFile(const ownfiles::TeamFileContent& c, OldLayout layout) {
    QByteArray b;
    // Each camera record is written as its fields in order, two bytes each.
    const auto camera = [&](int r) {
        for (int16_t f : c.cameras[r].field) b += u16le(uint16_t(f));
    };
    const auto teams = [&](const std::function<void(const ownfiles::TeamFileTeam&)>& block) {
        for (int i = 0; i < tables::kTeamCount; ++i)
            block(c.teams[layout == OldLayout::Version3 ? tables::kTeamCount - 1 - i : i]);
    };
    const auto wheelPositions = [&] {
        for (const auto& wheel : c.wheelPositions)
            for (float p : wheel) b += f32le(p);
    };
    const auto cockpit = [&] {
        const tables::CockpitPositions& p = c.cockpit;
        // Dashboard then wheel, each in the order X, Z, Y.
        for (float v : {p.dashX, p.dashZ, p.dashY, p.wheelX, p.wheelZ, p.wheelY}) b += f32le(v);
    };
    if (layout == OldLayout::Version3) {
        // The version word then seven more words make the 16-byte header counted in the version 3
        // case size.
        b = u16le(3) + u16le(0x0FFF);
        for (int m = 0; m < 5; ++m) b += u16le(0x07FF);
        b += u16le(0x000F);
        // Version 3 writes the camera records last first; the headerless layouts write them in
        // order.
        for (int r = tables::kCameraCount - 1; r >= 0; --r) camera(r);
    } else {
        for (int r = 0; r < tables::kCameraCount; ++r) camera(r);
    }
    b += u16le(uint16_t(c.chaseY)) + u16le(uint16_t(c.chaseZ));
    teams([&](const ownfiles::TeamFileTeam& t) {
        // Z before Y, as in the helmet block below.
        b += u16le(uint16_t(t.tcamZ)) + u16le(uint16_t(t.tcamY));
    });
    teams([&](const ownfiles::TeamFileTeam& t) { b += f32le(t.helmetZ) + f32le(t.helmetY); });
    teams([&](const ownfiles::TeamFileTeam& t) { b += u32le(t.armColour); });
    teams([&](const ownfiles::TeamFileTeam& t) { b += u32le(t.rimColour); });
    if (layout == OldLayout::Version3) {
        // Version 3 stores the brand index as 32 bits before the wheel positions; the headerless
        // layouts put brand codes after them.
        teams([&](const ownfiles::TeamFileTeam& t) { b += u32le(uint32_t(t.tyreBrand)); });
        wheelPositions();
        cockpit();
    } else {
        wheelPositions();
        // The save-state's brand codes: Bridgestone's, or any other code for Michelin.
        teams([&](const ownfiles::TeamFileTeam& t) {
            b += u32le(t.tyreBrand == 0 ? tables::TyreBrandCodes[0] : 0x01020304u);
        });
        if (layout == OldLayout::HeaderlessWithCockpit) cockpit();
    }
    return b;
}

TEST_F(TeamFileCommands, OlderLayoutsChangeWhatTheyHoldAndNothingElse) {
    struct Case {
        const char* name;
        OldLayout layout;
        int size;
        bool cockpit;  // the cockpit steering wheel and dashboard are in the file
    };
    // The headerless size is 240 + 4 + 44 + 88 + 44 + 44 + 48 + 44 = 556; the cockpit adds 24,
    // giving 580.
    const Case cases[] = {
        {"v3.car", OldLayout::Version3, 16 + 240 + 4 + 44 + 88 + 3 * 44 + 48 + 24, true},
        {"old.car", OldLayout::Headerless, 556, false},
        {"oldcockpit.CAR", OldLayout::HeaderlessWithCockpit, 580, true}};
    const WindowValues edited = editEverything();
    saveTeamFile(path("all.car"), 1);
    // The full save is read back and its content relaid in each older layout, so every case
    // carries the same edited values.
    const ownfiles::TeamFileContent all =
        ownfiles::readTeamFile(readFile(path("all.car")), "all.car");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = olderFile(all, c.layout);
        ASSERT_EQ(bytes.size(), c.size);
        writeFile(path(c.name), bytes);
        // Each case loads onto a fresh import, so changes from the previous case cannot hide a
        // missed block.
        h.importAll();
        const WindowValues before = windowValues(h.editor(), teamFileBoxes());
        load(path(c.name));
        ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
        EXPECT_EQ(h.editor().status(), "All Cameras have been loaded.");

        WindowValues changed;
        for (const auto& [name, value] : edited) {
            // Disabled car-2 swatches are not expected to change, and the cockpit boxes change
            // only in layouts that hold the cockpit.
            const bool carried =
                name.startsWith("LMDEdit") || name.startsWith("LMDTC") ||
                name.startsWith("LMDHP") || name.startsWith("LMDTP") || name.startsWith("UpDown") ||
                name.startsWith("PanelTT") ||
                ((name.startsWith("PanelAC") || name.startsWith("PanelRC")) &&
                 !value.endsWith(" disabled")) ||
                (c.cockpit && (name.startsWith("LMDSW") || name.startsWith("LMDDB")));
            if (carried) changed[name] = value;
        }
        if (c.layout != OldLayout::Version3)
            for (int t = 0; t < tables::kTeamCount; ++t) {  // brand codes know two brands only
                // A stored code other than Bridgestone's reads back as Michelin, so every edited
                // brand collapses to 0 or 1.
                const int brand = edited.at(names::brandStepper(t)) == "0" ? 0 : 1;
                changed[names::brandStepper(t)] = QString::number(brand);
                changed[names::brandCaption(t)] = QLatin1String(tables::TyreBrandNames[brand]);
            }
        for (auto it = changed.begin(); it != changed.end();)  // a brand may come back as it was
            it = before.at(it->first) == it->second ? changed.erase(it) : std::next(it);
        expectOnlyChanged(before, changed, windowValues(h.editor(), teamFileBoxes()));
    }
}

// ---- Bad files ---------------------------------------------------------------------------------

struct BadFile {
    const char* name;
    // A null function means no file is written, so the load finds none.
    std::function<QByteArray(const tables::EditorModel&)> bytes;  // none: no such file
};

TEST_F(TeamFileCommands, ABadOrCutShortFileChangesNothingAndSaysSo) {
    const auto allTicked = [](const tables::EditorModel& m) {
        return ownfiles::writeTeamFile(m, {}, ownfiles::TeamFileSelection::all());
    };
    // Each case is short, has a bad version, mask or brand, or is missing: 1030 bytes is 10 short
    // of a full save, 12 is short of the 20-byte header, 21 is one byte short of a tyre set.
    const BadFile cases[] = {
        {"cut.car", [&](const tables::EditorModel& m) { return allTicked(m).left(1030); }},
        {"cutheader.car", [&](const tables::EditorModel& m) { return allTicked(m).left(12); }},
        {"old.car", [](const tables::EditorModel&) { return u16le(7) + QByteArray(498, '\1'); }},
        {"mask.car",
         [](const tables::EditorModel&) { return u16le(4) + u16le(0x1000) + QByteArray(16, 0); }},
        {"brand.car",
         [](const tables::EditorModel&) {
             QByteArray b = u16le(4) + QByteArray(18, 0) + u32le(5);
             // The header word at offset 12 is set so that the file holds team 0's tyre brand, and
             // the four bytes after the header give it index 5.
             poke(b, 12, u16le(1));  // team 0's tyre brand, index 5
             return b;
         }},
        {"short.cam", [](const tables::EditorModel&) { return QByteArray(100, '\2'); }},
        {"short.tyr", [](const tables::EditorModel&) { return QByteArray(21, 0); }},
        {"bad.tyr", [](const tables::EditorModel&) { return u16le(3) + QByteArray(20, 0); }},
        {"missing.car", nullptr},
    };
    // The edits are never saved, so a load that changed anything would show in the window or the
    // model image.
    editEverything();
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QLatin1String(c.name));
        if (c.bytes) writeFile(file, c.bytes(h.model()));
        // The status and error list are reset per case so a status change or a second message from
        // this load is caught.
        h.editor().setStatus("before");
        h.messages.errors.clear();
        const WindowValues before = windowValues(h.editor(), everyValueBox());
        const QByteArray modelBefore = modelImage(h.model());

        load(file);

        // Exactly one error, naming the file and ending with the fixed sentence; no other message
        // is shown.
        ASSERT_EQ(h.messages.errors.size(), 1);
        EXPECT_TRUE(h.messages.errors[0].contains(file)) << h.messages.errors[0].toStdString();
        EXPECT_TRUE(h.messages.errors[0].endsWith("Nothing has been loaded."));
        EXPECT_TRUE(h.messages.shown.isEmpty());
        EXPECT_EQ(h.editor().status(), "before");
        EXPECT_EQ(h.model().EditsLive, 1);
        EXPECT_EQ(modelImage(h.model()), modelBefore);
        expectOnlyChanged(before, {}, windowValues(h.editor(), everyValueBox()));
    }
}

TEST_F(TeamFileCommands, AFieldThatIsNotANumberStopsTheLoadBeforeAnyChange) {
    editEverything();
    saveTeamFile(path("all.car"), 1);
    h.importAll();
    // Team index 4 is named "Team 5" in the error, counting teams from 1.
    h.setText(names::helmetZ(4), "1-2");
    h.messages.errors.clear();  // the helmet's own reaction has already said so
    // The snapshot and model image are taken after the bad text, so they show the load stopped
    // before changing anything.
    const WindowValues before = windowValues(h.editor(), everyValueBox());
    const QByteArray modelBefore = modelImage(h.model());
    load(path("all.car"));
    ASSERT_EQ(h.messages.errors.size(), 1);
    EXPECT_TRUE(h.messages.errors[0].contains("Team 5 Helmets Z"))
        << h.messages.errors[0].toStdString();
    EXPECT_EQ(h.model().EditsLive, 1);
    EXPECT_EQ(modelImage(h.model()), modelBefore);
    expectOnlyChanged(before, {}, windowValues(h.editor(), everyValueBox()));
}

// ---- Failed saves ------------------------------------------------------------------------------

// Saves into file with each filter; every save must fail, say so and leave what was there.
void TeamFileCommands::expectFailedSaves(const QString& file) {
    // Whether the file existed and its bytes are taken once, before both saves, so each save is
    // checked against the same earlier state.
    const bool existed = QFile::exists(file);
    const QByteArray earlier = existed ? readFile(file) : QByteArray();
    // Filter 1 saves a team file and filter 2 a camera set.
    for (int filter : {1, 2}) {
        SCOPED_TRACE(filter == 1 ? "team file" : "camera set");
        h.editor().setStatus("before");
        h.messages.errors.clear();
        saveTeamFile(file, filter);
        ASSERT_EQ(h.messages.errors.size(), 1);
        EXPECT_TRUE(h.messages.errors[0].contains(file)) << h.messages.errors[0].toStdString();
        EXPECT_TRUE(h.messages.errors[0].endsWith(
            "Nothing has been saved: an earlier file of that name is left as it was."));
        EXPECT_EQ(h.editor().status(), "before");
        EXPECT_EQ(QFile::exists(file), existed);
        if (existed) {
            EXPECT_EQ(readFile(file), earlier);
        }
    }
}

TEST_F(TeamFileCommands, ASaveIntoAFolderThatDoesNotExistSaysSo) {
    // The folder "none" is never made inside the temporary folder.
    expectFailedSaves(path("none/new.car"));
}

TEST_F(TeamFileCommands, AFailedSaveLeavesTheEarlierFileWhole) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows ignores a folder's read-only attribute: it cannot stop a save";
#else
    if (geteuid() == 0) GTEST_SKIP() << "running as root: a read-only folder cannot stop a save";
#endif
    QDir(dir.path()).mkdir("locked");
    const QString locked = path("locked");
    writeFile(locked + "/old.car", "earlier file");
    // Read and search permission only, so no file in the folder can be replaced.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    expectFailedSaves(locked + "/old.car");
    // Write permission is restored so the temporary folder and its contents can be removed when
    // the test ends.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(TeamFileCommands, ASaveOnAFullDiskLeavesTheEarlierFileWhole) {
    const QString file = path("old.car");
    // An earlier file of 1040 bytes is written before the size limit object is made.
    writeFile(file, QByteArray(1040, '\x5a'));
    FileSizeLimit full(100);
    expectFailedSaves(file);
}

TEST_F(TeamFileCommands, AFieldThatIsNotANumberStopsTheSaveBeforeItsDialog) {
    // The bad text is typed into camera id 34, which the error names "Camera 3 Dir.".
    h.setText(names::cameraField(34), "--5");
    saveTeamFile(path("never.car"), 1);
    ASSERT_EQ(h.messages.errors.size(), 1);
    EXPECT_TRUE(h.messages.errors[0].contains("Camera 3 Dir."))
        << h.messages.errors[0].toStdString();
    // The field check runs before the file dialog, so no save request is recorded and no file is
    // written.
    EXPECT_TRUE(h.dialogs.saveRequests.empty());
    EXPECT_FALSE(QFile::exists(path("never.car")));
}

// ---- Dialogs, remembered paths, the save-selection dialog --------------------------------------

TEST_F(TeamFileCommands, DialogsStartFromTheRememberedPaths) {
    writeFile(path("a.cam"), QByteArray(244, 0));
    // With nothing remembered, the first dialog starts in the current folder with an empty name,
    // and a cancel stores no path.
    load(QString());  // cancelled: nothing remembered, nothing read
    ASSERT_EQ(h.dialogs.requests.size(), 1u);
    const app::OpenFileRequest& first = h.dialogs.requests[0];
    EXPECT_EQ(first.title, "Load CamSet");
    EXPECT_EQ(first.filter,
              "All readable files|*.car;*.cam;*.tyr|Car datas file (*.car)|*.car|Camset file "
              "(*.cam)|*.cam|Tyreset file (*.tyr)|*.tyr|All (*.*)|*.*");
    EXPECT_EQ(first.initialFolder, nativeFolder(QDir::currentPath()));
    EXPECT_EQ(first.initialName, "");
    EXPECT_EQ(setting(h, "LoadTeamPath"), "<absent>");

    h.dialogs.files.push_back(path("a.cam"));
    h.window().loadTeamAction()->trigger();
    // A successful load stores its full path with native separators.
    EXPECT_EQ(setting(h, "LoadTeamPath"), QDir::toNativeSeparators(path("a.cam")));
    load(QString());
    // The next load dialog opens in the folder of the remembered file, proposing its name.
    EXPECT_EQ(h.dialogs.requests.back().initialFolder, nativeFolder(dir.path()));
    EXPECT_EQ(h.dialogs.requests.back().initialName, "a.cam");

    // The save proposes the name last loaded; a ".cam" name preselects the camera set filter.
    saveTeamFile(QString(), 1);
    // Queued answers are cleared so later saves take only their own.
    h.dialogs.saves.clear();
    ASSERT_EQ(h.dialogs.saveRequests.size(), 1u);
    const app::SaveFileRequest& save = h.dialogs.saveRequests[0];
    EXPECT_EQ(save.title, "Save CamSet");
    EXPECT_EQ(save.filter, "Car data File (*.car)|*.car|CamSet File (*.cam)|*.cam");
    EXPECT_EQ(save.defaultSuffix, "car");
    // The save path is remembered apart from the load path, so with none saved yet the save dialog
    // starts in the current folder.
    EXPECT_EQ(save.initialFolder, nativeFolder(QDir::currentPath()));
    EXPECT_EQ(save.initialName, "a.cam");
    // The proposed name "a.cam" selects the second filter.
    EXPECT_EQ(save.filterIndex, 2);
    EXPECT_EQ(setting(h, "SaveTeamPath"), "<absent>");

    saveTeamFile(path("b.car"), 1);
    EXPECT_EQ(setting(h, "SaveTeamPath"), QDir::toNativeSeparators(path("b.car")));
    writeFile(path("c.car"), readFile(path("b.car")));
    load(path("c.car"));
    // Otherwise the dialog keeps the filter it last had.
    saveTeamFile(path("d.car"), 2);
    // After saving "b.car" with filter 1 and loading "c.car", the dialog opens on filter 1; this
    // save then chooses filter 2.
    EXPECT_EQ(h.dialogs.saveRequests.back().filterIndex, 1);
    EXPECT_EQ(h.dialogs.saveRequests.back().initialFolder, nativeFolder(dir.path()));
    EXPECT_EQ(h.dialogs.saveRequests.back().initialName, "c.car");
    // The format follows the filter: a camera set under a ".car" name.
    EXPECT_EQ(readFile(path("d.car")).size(), 244);
    saveTeamFile(QString(), 1);
    // Filter 2, chosen by the last save, is kept because the last loaded name still ends in
    // ".car".
    EXPECT_EQ(h.dialogs.saveRequests.back().filterIndex, 2);
    EXPECT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
}

TEST_F(TeamFileCommands, AnUnknownEndingIsRememberedButReadsNothing) {
    // A full team file under a ".txt" name: the bytes would load, but the ending is not one the
    // load reads.
    writeFile(path("notes.txt"),
              ownfiles::writeTeamFile(h.model(), {}, ownfiles::TeamFileSelection::all()));
    const WindowValues before = windowValues(h.editor(), everyValueBox());
    load(path("notes.txt"));
    EXPECT_EQ(setting(h, "LoadTeamPath"), QDir::toNativeSeparators(path("notes.txt")));
    EXPECT_TRUE(h.messages.errors.isEmpty());
    EXPECT_TRUE(h.messages.shown.isEmpty());
    // "Import Done" is the status left by SetUp's Import All, unchanged by the load.
    EXPECT_EQ(h.editor().status(), "Import Done");
    expectOnlyChanged(before, {}, windowValues(h.editor(), everyValueBox()));
}

TEST_F(TeamFileCommands, SaveSelectionShowsWithoutBlockingAndTicksAllAfterImport) {
    // The window is shown so the dialog's modality and the window's enabled state are those of a
    // real session.
    h.window().show();
    h.window().saveTeamAction()->trigger();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.selection(), ownfiles::TeamFileSelection::all());
    unselectAll();
    EXPECT_EQ(dialog.findChild<QPushButton*>("LMDButton2")->text(), "Select ALL");
    dialog.close();

    // Shown again without an Import All: the ticks persist.
    h.window().saveTeamAction()->trigger();
    EXPECT_EQ(dialog.selection(), ownfiles::TeamFileSelection{});
    // Ticks only the box with that object name; the selection then holds cameras = 1 and nothing
    // else.
    box("CBCam1")->click();
    // "Save" with the file dialog cancelled writes nothing and keeps the ticks.
    QTest::mouseClick(dialog.findChild<QPushButton*>("LMDButton1"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // The one save request was cancelled by the empty answer queue, so no path is remembered.
    EXPECT_EQ(h.dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(setting(h, "SaveTeamPath"), "<absent>");
    h.window().saveTeamAction()->trigger();
    ownfiles::TeamFileSelection cockpitOnly;
    cockpitOnly.cameras = 1;
    EXPECT_EQ(dialog.selection(), cockpitOnly);
    dialog.close();

    // The first showing after Import All ticks everything.
    h.importAll();
    h.window().saveTeamAction()->trigger();
    EXPECT_EQ(dialog.selection(), ownfiles::TeamFileSelection::all());
    EXPECT_EQ(dialog.findChild<QPushButton*>("LMDButton2")->text(), "Unselect ALL");
    // The window stays enabled while the dialog is open, as the dialog is not modal.
    EXPECT_TRUE(h.window().isEnabled());
}

TEST_F(TeamFileCommands, AnEmptySelectionSavesTheTwentyByteHeaderThatChangesNoValue) {
    editEverything();
    saveTeamFile(path("empty.car"), 1, [&] { unselectAll(); });
    // An empty selection writes the version word 4 and 18 zero bytes, the same 20-byte header the
    // partial save starts with.
    EXPECT_EQ(readFile(path("empty.car")), u16le(4) + QByteArray(18, 0));
    const WindowValues before = windowValues(h.editor(), teamFileBoxes());
    load(path("empty.car"));
    ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    // The load still reports success, though no box changes.
    EXPECT_EQ(h.editor().status(), "All Cameras have been loaded.");
    expectOnlyChanged(before, {}, windowValues(h.editor(), teamFileBoxes()));
}

}  // namespace
