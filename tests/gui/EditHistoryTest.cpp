/*
 * Tests, through a harness that drives the real main window, that every kind of edit becomes
 * exactly one step named in the Edit menu, and that undo and redo bring back the exact values
 * around it. observe turns the window's boxes, captions, swatches and steppers, plus model values
 * no box shows, into one comparable map, and expectSame reports where two such maps differ. The
 * fixture imports the generated game before each test and offers helpers for drags, file loads,
 * Slots page operations and undoing everything. Table-driven cases run in order on one fixture,
 * while the quit cases build a fresh harness each. Other tests cover how typing is grouped into
 * steps, the command keys, the step limit, the menus and the questions asked before unexported
 * edits are lost.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cstring>
#include <functional>

#include "EditorHarness.h"
#include "GameFileFixtures.h"
#include "WindowValues.h"
#include "app/commands/EditHistory.h"
#include "app/commands/MouseActions.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/ImagesPage.h"
#include "app/window/MainWindow.h"
#include "app/window/PositionsPage.h"
#include "app/window/PreviewPane.h"
#include "app/window/SlotsPage.h"
#include "app/window/WindowFields.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/ownfiles/TeamFile.h"
#include "core/tables/Conversions.h"

using namespace pw;
using namespace pw::test;
namespace names = pw::app::names;

namespace {

// The parameter is a copy, so removing every '&' leaves the caller's text alone: "&Undo Camera 2
// X" becomes "Undo Camera 2 X".
QString withoutMnemonics(QString text) {
    return text.remove(QLatin1Char('&'));
}

template <typename T>
QString bitsOf(const T& value) {
    // Reads the object's sizeof(T) raw bytes as two hex digits each, so values compare by exact
    // bit pattern rather than by ==; on a little-endian machine 1.0f gives "0000803f".
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof(T)).toHex();
}

// What an edit can change, as text per item: every box, caption, swatch and stepper of the window,
// and the model values no box holds. Picture exchanges count by their effect: the order of the
// team pictures once every pending exchange is carried out.
WindowValues observe(app::Editor& editor) {
    QStringList shown;
    const app::FieldRegistry& registry = editor.window().fields();
    // Only the four widget kinds below count; buttons, combo boxes and other registered widgets
    // are left out of the comparison.
    for (const QString& name : registry.names()) {
        QWidget* w = registry.find(name);
        if (qobject_cast<app::FieldEdit*>(w) || qobject_cast<app::LabelPanel*>(w) ||
            qobject_cast<app::ColourSwatch*>(w) || qobject_cast<app::Stepper*>(w))
            shown << name;
    }
    WindowValues values = windowValues(editor, shown);
    const tables::EditorModel& m = editor.model();
    // Cockpit and wheel values are stored as raw bits, so a float that changes by any amount, even
    // in sign only, counts as a change.
    values["model.cockpit"] = bitsOf(m.cockpit);
    values["model.tyres"] = bitsOf(m.tyres.wheel);
    // Starts from the identity order and applies each pending exchange in list order, so only the
    // net result counts. For pending swaps (1,4) then (4,2), order ends with [1]=4, [2]=1 and
    // [4]=2, and two exchanges of the same pair compare equal to none.
    std::array<int, tables::kTeamCount> order{};
    for (int t = 0; t < tables::kTeamCount; ++t) order[t] = t;
    for (const auto& [a, b] : m.PendingImageSwaps) std::swap(order[a], order[b]);
    for (int t = 0; t < tables::kTeamCount; ++t) {
        const tables::TeamRecord& team = m.teams[t];
        // Each team gets one entry for its car shape name and one for its three picture names,
        // followed by the team whose picture now sits on disk in its place.
        values[QStringLiteral("model.shape%1").arg(t)] = QString::fromLatin1(team.carShapeName);
        values[QStringLiteral("model.pictures%1").arg(t)] =
            team.driverImageNames[0] + ',' + team.driverImageNames[1] + ',' +
            team.gridCarImageName + QStringLiteral(" on disk from %1").arg(order[t]);
    }
    return values;
}

void expectSame(const WindowValues& expected, const WindowValues& actual, const char* when) {
    // Unequal sizes stop the comparison at once, because a differing key set would make the
    // per-name lookups below meaningless.
    ASSERT_EQ(expected.size(), actual.size()) << when;
    int differences = 0;
    for (const auto& [name, value] : expected) {
        if (actual.at(name) == value) continue;
        // Every difference is counted, but only the first eight are reported one by one, so one
        // broken step cannot flood the output; the final count still shows the total.
        if (++differences <= 8)
            ADD_FAILURE() << when << ": " << name.toStdString() << " is \""
                          << actual.at(name).toStdString() << "\", expected \""
                          << value.toStdString() << '"';
    }
    EXPECT_EQ(differences, 0) << when;
}

class EditHistory : public testing::Test {
public:  // the step table below drives the fixture
    // Runs before each test, so every test starts from a fresh import with an empty history.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        h.editor().setTeamImages(nullptr);  // the window's own pictures: exchanges reach the disk
        h.importAll();
    }
    // The QUndoStack behind the editor's history; tests read its count and index directly and
    // clear it to start counting from zero.
    QUndoStack& stack() { return h.editor().history().stack(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    app::FieldEdit* edit(const QString& name) { return h.editor().fields().edit(name); }

    // A drag from the press point by each offset in turn, then the release.
    void drag(QWidget* widget, Qt::MouseButton button, const std::vector<QPoint>& offsets) {
        // Each offset is measured from the press point, not from the previous move: offsets {3,0}
        // then {9,-4} move the mouse to (9,6) and then (15,2).
        const QPoint press(6, 6);
        QTest::mousePress(widget, button, {}, press);
        for (const QPoint& offset : offsets) QTest::mouseMove(widget, press + offset);
        // Releases at the last position, so offsets must not be empty.
        QTest::mouseRelease(widget, button, {}, press + offsets.back());
    }
    // Queues the file name so the next open-file dialog returns it. If the action opens no dialog,
    // the name stays queued and answers a later one.
    void load(QAction* action, const QString& file) {
        h.dialogs.files.push_back(file);
        action->trigger();
    }
    // The cameras as the window shows them, each value moved by `by`.
    ownfiles::ShownCameras shownCameras(int by) {
        // Writing the window's cameras shifted by `by` makes a file that differs from what is
        // shown, so loading it is a real change; with by = 7, a box showing 100 is written as 107.
        ownfiles::ShownCameras shown;
        const app::WindowFields& fields = h.editor().fields();
        for (int r = 0; r < tables::kCameraCount; ++r)
            for (int f = 0; f < tables::kCameraFieldCount; ++f)
                shown.records[r][f] =
                    fields.cameraField(tables::cameraFieldId(r, tables::CameraField(f))) + by;
        shown.chaseY = fields.cameraField(101) + by;
        shown.chaseZ = fields.cameraField(102) + by;
        return shown;
    }
    // Combo indices are zero-based while captions count from one: applySlots(0, 2, 5) is "Copy
    // Team 3 to 6" and applySlots(1, 0, 3) is "Swap Teams 1 and 4".
    void applySlots(int operation, int from, int to) {
        app::SlotsPage* page = h.window().slotsPage();
        page->operation()->setCurrentIndex(operation);
        page->firstTeam()->setCurrentIndex(from);
        page->secondTeam()->setCurrentIndex(to);
        page->applyButton()->click();
    }
    // Goes through the window's Undo action rather than the stack, so each undo takes the same
    // path as the Edit menu.
    void undoAll() {
        while (stack().canUndo()) h.window().undoAction()->trigger();
    }

    // Holds the team, camera, tyre and performance files that the load steps write; QTemporaryDir
    // removes it when the fixture goes.
    QTemporaryDir dir;
    // Declared after dir, so the harness and its window are destroyed before the folder is
    // removed.
    EditorHarness h;
};

struct StepCase {
    const char* name;
    const char* caption;  // the Edit menu's words for the step
    // Must make exactly one step; the loop checks for a single stack entry and a changed window.
    std::function<void(EditHistory&)> act;
    // Anything changed here stays in place, because only the act is undone; Default Cockpit needs
    // it so that its step changes something.
    std::function<void(EditHistory&)> prepare = {};  // before the history starts
};

// Each kind of step: one step, named, undone and redone to the exact values around it.
TEST_F(EditHistory, EveryKindOfStepUndoesAndRedoesToTheExactValues) {
    // The cases share one fixture and each ends undone, so every case starts from the values
    // before the previous one plus any prepare changes made so far.
    const std::vector<StepCase> cases = {
        {"typed camera box", "Camera 2 X",
         [](EditHistory& t) { t.h.setText(names::cameraField(3), "77"); }},
        {"typed dashboard box", "Dash Boards X",
         [](EditHistory& t) { t.h.setText(names::cockpitDash(0), "3.3"); }},
        {"typed wheel position", "Wheel 1 Y",
         [](EditHistory& t) { t.h.setText(names::tyrePosition(2), "-123"); }},
        {"typed team name", "Benetton Team Names",
         [](EditHistory& t) { t.h.setText(names::teamName(3), "Zeta"); }},
        {"drag of a direction box", "Camera 1 Dir. and Pitch",
         [](EditHistory& t) {
             t.drag(t.edit(names::cameraField(32)), Qt::LeftButton, {{3, 0}, {9, -4}, {14, -6}});
         }},
        {"drag of a helmet box", "Williams Helmets Z",
         [](EditHistory& t) {
             t.drag(t.edit(names::helmetZ(2)), Qt::LeftButton, {{2, 0}, {5, 1}});
         }},
        {"preview drag", "Move Cockpit",
         [](EditHistory& t) {
             // The quick camera button chosen in prepare decides the caption: the left-button drag
             // after button 0 gives "Move Cockpit", and the middle-button drag after button 4
             // gives "Turn Camera 3".
             t.drag(t.h.window().previewPane(), Qt::LeftButton, {{4, 2}, {10, 7}});
         },
         [](EditHistory& t) { t.h.click(names::quickCamButton(0)); }},
        {"preview turn", "Turn Camera 3",
         [](EditHistory& t) {
             t.drag(t.h.window().previewPane(), Qt::MiddleButton, {{4, 2}, {10, 7}});
         },
         [](EditHistory& t) { t.h.click(names::quickCamButton(4)); }},
        {"colour chosen", "Williams Arm Colors Car 1",
         [](EditHistory& t) {
             // Set before the double-click, because the scripted colour dialog returns this value
             // when the swatch asks for one.
             t.h.dialogs.colour = 0x123456u;
             QTest::mouseDClick(t.h.editor().fields().swatch(names::armSwatch(2, 0)),
                                Qt::LeftButton);
         }},
        {"tyre brand stepper", "Mclaren Brand Types",
         [](EditHistory& t) {
             app::Stepper* s = t.h.editor().fields().stepper(names::brandStepper(1));
             // Steps down when already at the maximum, so the step always changes the value
             // instead of stopping at the end.
             s->step(s->position() == s->maximum() ? -1 : 1);
         }},
        {"gear stepper", "Jordan Gear",
         [](EditHistory& t) {
             app::Stepper* s = t.h.editor().fields().stepper(names::gearStepper(5));
             s->step(s->position() == s->maximum() ? -1 : 1);
         }},
        {"default cockpit", "Default Cockpit",
         [](EditHistory& t) { t.h.window().positionsPage()->defaultCockpit()->click(); },
         [](EditHistory& t) {
             // Moves cockpit values away from their defaults; without this, Default Cockpit could
             // leave the window unchanged and fail the before != after check.
             t.h.setText(names::cockpitWheel(0), "7.25");
             t.h.setText(names::cockpitDash(2), "-3");
         }},
        {"default all", "Default All",
         [](EditHistory& t) { t.h.window().defaultAllAction()->trigger(); }},
        {"copy on the Slots page", "Copy Team 3 to 6",
         [](EditHistory& t) { t.applySlots(0, 2, 5); }},
        {"swap on the Slots page", "Swap Teams 1 and 4",
         [](EditHistory& t) { t.applySlots(1, 0, 3); }},
        {"picture exchange", "Swap Images",
         [](EditHistory& t) {
             app::ImagesPage* page = t.h.window().imagesPage();
             page->firstTeam()->setCurrentIndex(1);
             page->secondTeam()->setCurrentIndex(4);
             page->applyButton()->click();
         }},
        {"team file", "Load Team File",
         [](EditHistory& t) {
             // Works on a copy, so the editor's model stays as it was until the file is loaded.
             tables::EditorModel m = t.h.model();
             for (tables::TeamRecord& team : m.teams) {
                 team.helmetY += 3;
                 // XOR with a nonzero mask always gives a different colour, whatever the starting
                 // value.
                 team.armColour ^= 0x00102030u;
             }
             m.cockpit.dashX += 0.25f;
             m.tyres.wheel[1][0] += 0.5f;
             writeFile(
                 t.path("all.car"),
                 ownfiles::writeTeamFile(m, t.shownCameras(7), ownfiles::TeamFileSelection::all()));
             t.load(t.h.window().loadTeamAction(), t.path("all.car"));
         }},
        {"camera set", "Load Camera Set",
         [](EditHistory& t) {
             writeFile(t.path("set.cam"), ownfiles::writeCameraSet(t.shownCameras(-5)));
             // The camera set goes through the same Load Team action as the team file and the tyre
             // set.
             t.load(t.h.window().loadTeamAction(), t.path("set.cam"));
         }},
        {"tyre set", "Load Tyre Set",
         [](EditHistory& t) {
             QByteArray set;
             // One little-endian 16-bit brand per team; 1 - min(1, brand) maps 0 to 1 and any
             // brand of 1 or more to 0, so a team with brand 0 or 1 always gets the other brand.
             for (int team = 0; team < tables::kTeamCount; ++team)
                 set += u16le(uint16_t(1 - std::min(1, t.h.model().teams[team].tyreBrand)));
             writeFile(t.path("brands.tyr"), set);
             t.load(t.h.window().loadTeamAction(), t.path("brands.tyr"));
         }},
        {"performance file", "Load Performance File",
         [](EditHistory& t) {
             tables::EditorModel m = t.h.model();
             // Raising every team's race power and every driver's race ability makes the written
             // file differ from the model in both sections.
             for (tables::TeamRecord& team : m.teams) team.racePower += 11;
             for (tables::DriverRecord& driver : m.drivers) driver.raceAbility += 3;
             writeFile(t.path("perf.txt"), ownfiles::writeSectionedPerformanceFile(m));
             t.load(t.h.window().loadPerformanceAction(), t.path("perf.txt"));
         }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The prepare runs before the clear, so its own steps are dropped and only the act is
        // counted below.
        if (c.prepare) c.prepare(*this);
        stack().clear();
        const WindowValues before = observe(h.editor());
        c.act(*this);
        ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
        const WindowValues after = observe(h.editor());
        // Without a visible change, the undo and redo comparisons below would pass for a step that
        // did nothing.
        ASSERT_TRUE(before != after) << "the step changed nothing";
        ASSERT_EQ(stack().count(), 1);
        EXPECT_EQ(withoutMnemonics(h.window().undoAction()->text()),
                  QStringLiteral("Undo ") + c.caption);
        EXPECT_TRUE(h.window().undoAction()->isEnabled());
        EXPECT_TRUE(h.window().isWindowModified());

        // Undoing the only step leaves the stack empty, so Undo must be disabled and the window
        // unmodified again.
        h.window().undoAction()->trigger();
        expectSame(before, observe(h.editor()), "after undo");
        EXPECT_EQ(withoutMnemonics(h.window().redoAction()->text()),
                  QStringLiteral("Redo ") + c.caption);
        EXPECT_FALSE(h.window().undoAction()->isEnabled());
        EXPECT_FALSE(h.window().isWindowModified());

        // Redo must reach the exact values after the act; the final undo then returns to the
        // before values so the next case starts from there.
        h.window().redoAction()->trigger();
        expectSame(after, observe(h.editor()), "after redo");
        h.window().undoAction()->trigger();
        // EXPECT rather than ASSERT, so an error here is reported without stopping the remaining
        // cases.
        EXPECT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    }
}

// Moves the preview away from the dragged camera first, so the test shows that the undo itself
// turns the preview back to camera 4.
TEST_F(EditHistory, UndoOfACameraStepTurnsThePreviewToThatCamera) {
    drag(edit(names::cameraField(4)), Qt::LeftButton, {{5, 0}, {12, 0}});  // "Camera 3" X
    h.click(names::quickCamButton(0));  // the preview goes to the cockpit
    ASSERT_EQ(h.model().SelectedCamera, 105);
    // Recording the count first means only repaints caused by the undo are compared.
    const int repaints = h.window().previewPane()->repaintRequests();
    h.window().undoAction()->trigger();
    EXPECT_EQ(h.model().SelectedCamera, 4);
    EXPECT_GT(h.window().previewPane()->repaintRequests(), repaints);
}

// Undoing every step brings the game files back byte for byte at the next Export All, also when
// an Export All wrote some of the steps in between (its picture exchanges included).
TEST_F(EditHistory, UndoOfEverythingThenExportAllLeavesTheGameFilesAsTheyWere) {
    // Both passes share one fixture; the import at the top of each pass starts a new history and
    // gives that pass its own original files.
    for (bool exportBetween : {false, true}) {
        SCOPED_TRACE(exportBetween ? "with an Export All between" : "without Export All");
        h.importAll();
        const auto original = h.game().snapshot();
        h.setText(names::cameraField(3), "77");
        h.setText(names::cockpitWheel(1), "91.5");
        h.setText(names::tyrePosition(4), "-250");
        drag(edit(names::wheelY(6)), Qt::LeftButton, {{4, 0}});
        applySlots(1, 0, 3);
        // Writes the first five steps to the game files, including the Slots swap; the assertion
        // proves the files really changed before everything is undone.
        if (exportBetween) {
            h.editor().exportAll();
            ASSERT_NE(original, h.game().snapshot());
        }
        h.window().defaultAllAction()->trigger();
        applySlots(0, 7, 2);
        app::ImagesPage* page = h.window().imagesPage();
        page->firstTeam()->setCurrentIndex(5);
        page->secondTeam()->setCurrentIndex(9);
        page->applyButton()->click();
        h.setText(names::driverName(4), "Nobody");
        // Undoes both the exported steps and the ones made later, including the picture exchange.
        undoAll();
        h.editor().exportAll();
        ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
        ASSERT_EQ(h.editor().status(), "Export Done");
        auto now = h.game().snapshot();
        // A picture exchange on disk leaves its spare behind (Export All between did one).
        if (exportBetween) {
            EXPECT_EQ(now.erase("MenuData/PC/GP2001/images/0.gpi"), 1u);
        }
        // The files must be the same set with the same bytes: no new names, the same count, and
        // byte-equal contents.
        for (const auto& [name, bytes] : now)
            EXPECT_TRUE(original.count(name)) << name.toStdString() << " is new";
        ASSERT_EQ(original.size(), now.size());
        for (const auto& [name, bytes] : original)
            EXPECT_TRUE(now.at(name) == bytes) << name.toStdString() << " differs";
    }
}

TEST_F(EditHistory, TypingInOneBoxIsOneStepUntilTheFocusLeavesIt) {
    // The window is shown and made active because focus changes, which end a typing step, only
    // take effect in an active window.
    h.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.window()));
    h.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window()));
    app::FieldEdit* a = edit(names::cameraField(3));
    app::FieldEdit* b = edit(names::cameraField(4));
    const QString aBefore = a->text(), bBefore = b->text();

    a->setFocus();
    a->selectAll();
    // a becomes "421", then focus moves to b and its "-17"; returning to a and appending "0"
    // starts a third step because a lost the focus in between.
    QTest::keyClicks(a, "421");
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, "-17");
    a->setFocus();
    a->end(false);
    QTest::keyClicks(a, "0");
    ASSERT_EQ(a->text(), "4210");
    EXPECT_EQ(stack().count(), 3);
    // cameraField(3) is captioned "Camera 2 X", so the last step named is a's appended "0".
    EXPECT_EQ(withoutMnemonics(h.window().undoAction()->text()), "Undo Camera 2 X");

    // Undoes the appended "0" through the menu, leaving a's first typing as a step.
    h.window().undoAction()->trigger();
    EXPECT_EQ(a->text(), "421");
    // The box has no typing of its own left to take back, so Ctrl+Z reaches the Edit menu.
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(b->text(), bBefore);
    EXPECT_EQ(a->text(), "421");
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a->text(), aBefore);
    EXPECT_FALSE(stack().canUndo());
    // Ctrl+Y and Ctrl+Shift+Z are both redo keys; each redoes one of the two steps.
    QTest::keyClick(a, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(a->text(), "421");
    EXPECT_EQ(b->text(), "-17");

    // Typing that ends where it began leaves no step.
    stack().clear();
    b->setFocus();
    b->end(false);
    // Typing "5" and then Backspace restores the text, so nothing is recorded.
    QTest::keyClicks(b, "5");
    QTest::keyClick(b, Qt::Key_Backspace);
    EXPECT_EQ(stack().count(), 0);
}

// Clicking back into a box whose typing is already a step: Ctrl+Z takes back the step the Edit
// menu names (the other box's), not the box's old typing, and keeps the redo history.
TEST_F(EditHistory, CtrlZInABoxWhoseTypingIsAStepUndoesTheLastStep) {
    h.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.window()));
    h.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window()));
    app::FieldEdit* a = edit(names::cameraField(3));
    app::FieldEdit* b = edit(names::cameraField(4));
    const QString aBefore = a->text(), bBefore = b->text();

    a->setFocus();
    a->selectAll();
    QTest::keyClicks(a, "421");
    // Tab moves the focus out of the box, which ends its typing as a step, so two steps exist
    // before the box is clicked again.
    QTest::keyClick(a, Qt::Key_Tab);
    b->setFocus();
    b->selectAll();
    QTest::keyClicks(b, "-17");
    QTest::keyClick(b, Qt::Key_Tab);
    ASSERT_EQ(stack().count(), 2);

    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(a->hasFocus());
    // Takes back b's step, the last one, not a's: a keeps "421" and the index drops from 2 to 1.
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a->text(), "421");
    EXPECT_EQ(b->text(), bBefore);
    EXPECT_EQ(stack().index(), 1);
    EXPECT_TRUE(stack().canRedo());
    QTest::keyClick(a, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(a->text(), aBefore);
    EXPECT_EQ(stack().index(), 0);
    // Both redos succeed, which shows that the Ctrl+Z presses inside the box kept the redo
    // history.
    QTest::keyClick(a, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(a, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(a->text(), "421");
    EXPECT_EQ(b->text(), "-17");
}

// The window's command keys win over a box's own bindings (Ctrl+E moves to the end of the line
// in a line edit): right after typing a number, Ctrl+E exports.
TEST_F(EditHistory, TheWindowsCommandKeysWorkWhileABoxHasTheFocus) {
    h.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&h.window()));
    h.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window()));
    app::FieldEdit* a = edit(names::cameraField(3));
    a->setFocus();
    a->selectAll();
    QTest::keyClicks(a, "77");
    // Tab ends the typing as a step; focus then returns to the box so Ctrl+E reaches it with the
    // box focused.
    QTest::keyClick(a, Qt::Key_Tab);
    a->setFocus();
    ASSERT_TRUE(h.window().isWindowModified());
    QTest::keyClick(a, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(h.window().isWindowModified()) << "Ctrl+E did not export";
    // Exporting must not move or change the box's text.
    EXPECT_EQ(a->text(), "77");

    // Every other command key: the box lets the window have it.
    for (QAction* action : h.window().findChildren<QAction*>()) {
        // Undo and redo are skipped because the box can take Ctrl+Z for its own typing.
        if (action == h.window().undoAction() || action == h.window().redoAction()) continue;
        for (const QKeySequence& keys : action->shortcuts()) {
            // Only the first key combination of each sequence is sent.
            const QKeyCombination combination = keys[0];
            QKeyEvent override(QEvent::ShortcutOverride, combination.key(),
                               combination.keyboardModifiers());
            // A ShortcutOverride left unaccepted lets the shortcut go to the window instead of the
            // box.
            QApplication::sendEvent(a, &override);
            EXPECT_FALSE(override.isAccepted())
                << keys.toString().toStdString() << " stays in the box";
        }
    }
}

// The Virtual Cam row is a setting kept when the window closes, never in the game files: it
// marks nothing as unexported, asks nothing on quitting, and is stored whatever the answer.
TEST_F(EditHistory, VirtualCamValuesAreSettingsNotUnexportedEdits) {
    h.setText(names::cameraField(104), "12");
    h.setText(names::cameraField(154), "-3");
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(h.window().isWindowModified());
    // Cancel would keep the window open if any question were asked, so a true close proves none
    // was.
    h.messages.quitAnswer = app::UnexportedAnswer::Cancel;
    EXPECT_TRUE(h.window().close());
    EXPECT_EQ(h.messages.quitQuestions, 0);
    // "?" is returned when the key is missing, so the check also proves the value was stored.
    EXPECT_EQ(h.settings().read("Pitwright", "VirtualCamX", "?"), "12");
    EXPECT_EQ(h.settings().read("Pitwright", "VirtualCamRoll", "?"), "-3");
}

TEST_F(EditHistory, TheFileMenuHoldsImportAllAndExportAllWithTheirKeys) {
    // Found by object name; only the first two non-separator entries are checked, each as caption
    // plus shortcut text.
    QMenu* file = h.window().findChild<QMenu*>(QStringLiteral("MenuFile"));
    ASSERT_NE(file, nullptr);
    QStringList captions;
    for (QAction* action : file->actions())
        if (!action->isSeparator())
            captions << withoutMnemonics(action->text()) + " " + action->shortcut().toString();
    EXPECT_EQ(captions.mid(0, 2), QStringList({"Import All Ctrl+I", "Export All Ctrl+E"}));
    h.setText(names::cameraField(3), "77");
    ASSERT_TRUE(h.window().isWindowModified());
    h.window().exportAllAction()->trigger();
    EXPECT_FALSE(h.window().isWindowModified());
}

// A drag whose release never came (a box took the mouse) still counts: undo takes it back and
// quitting asks about it.
TEST_F(EditHistory, AChangeNoStepHoldsYetIsTakenBeforeUndoAndTheQuestions) {
    const QString before = h.text(names::cameraField(5));
    app::FieldEdit* field = edit(names::cameraField(5));
    // Pressing and moving changes the value like a drag; calling fieldReleased directly stands for
    // a drag whose release event never arrived.
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseMove(field, QPoint(16, 6));
    h.editor().mouse().fieldReleased();  // ended without a release event
    ASSERT_NE(h.text(names::cameraField(5)), before);
    EXPECT_EQ(stack().count(), 0);
    h.messages.quitAnswer = app::UnexportedAnswer::Cancel;
    // The pending change must count as unexported: one question is asked, and Cancel keeps the
    // window open.
    EXPECT_FALSE(h.window().close());
    EXPECT_EQ(h.messages.quitQuestions, 1);
    h.window().undoAction()->trigger();
    EXPECT_EQ(h.text(names::cameraField(5)), before);
}

TEST_F(EditHistory, ImportAllStartsANewHistoryAndExportAllKeepsIt) {
    h.setText(names::cameraField(3), "77");
    h.editor().exportAll();
    EXPECT_FALSE(h.window().isWindowModified());
    EXPECT_EQ(stack().count(), 1);
    h.window().undoAction()->trigger();
    // After Export All, the files hold "77", so undoing back to the imported value leaves the
    // window differing from the files.
    EXPECT_TRUE(h.window().isWindowModified()) << "the files hold the undone value";
    // Because of that unexported difference, the import asks before discarding, and the default
    // answer true lets it go on; it then reads the exported "77" back.
    h.importAll();
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(h.window().undoAction()->isEnabled());
    EXPECT_FALSE(h.window().isWindowModified());
    EXPECT_EQ(h.text(names::cameraField(3)), "77");
}

TEST_F(EditHistory, TheHistoryKeepsTheLastTwoHundredSteps) {
    // 205 steps alternate between fields 3 (even i) and 4 (odd i); once the limit of 200 drops the
    // five oldest, i = 0 to 4, undoing everything stops after i = 4, so field 3 shows "4" and
    // field 4 shows "3".
    for (int i = 0; i < 205; ++i) h.setText(names::cameraField(3 + i % 2), QString::number(i));
    EXPECT_EQ(stack().count(), 200);
    undoAll();
    // The five oldest steps are gone: undo stops where the fifth left the boxes.
    EXPECT_EQ(h.text(names::cameraField(3)), "4");
    EXPECT_EQ(h.text(names::cameraField(4)), "3");
}

TEST_F(EditHistory, TheEditMenuFollowsTheFileMenu) {
    QStringList menus;
    for (QAction* action : h.window().menuBar()->actions())
        menus << withoutMnemonics(action->text());
    // Checks both the menu order and the menu names with mnemonics removed.
    EXPECT_EQ(menus, QStringList({"File", "Edit", "View", "Options", "About"}));
    QAction* undo = h.window().undoAction();
    QAction* redo = h.window().redoAction();
    EXPECT_EQ(withoutMnemonics(undo->text()), "Undo");
    EXPECT_EQ(withoutMnemonics(redo->text()), "Redo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(redo->shortcuts(),
              QList<QKeySequence>({QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}));
    // Qt replaces the "[*]" placeholder with an asterisk while the window is modified.
    EXPECT_TRUE(h.window().windowTitle().endsWith("[*]"));
}

// ---- The questions about unexported edits ---------------------------------------------------

struct QuitCase {
    const char* name;
    bool edit;
    bool exportFirst;
    app::UnexportedAnswer answer;
    bool asked;
    bool closes;
    bool filesChange;
};

TEST_F(EditHistory, QuittingAsksOnlyWithUnexportedEditsAndDoesWhatTheAnswerSays) {
    const QuitCase cases[] = {
        {"no edit", false, false, app::UnexportedAnswer::Cancel, false, true, false},
        {"edit then Export All", true, true, app::UnexportedAnswer::Cancel, false, true, true},
        {"Cancel", true, false, app::UnexportedAnswer::Cancel, true, false, false},
        {"Discard", true, false, app::UnexportedAnswer::Discard, true, true, false},
        {"Export All", true, false, app::UnexportedAnswer::ExportAll, true, true, true},
    };
    // Each case builds its own harness, so no case sees another's edits or answers.
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditorHarness q;
        q.importAll();
        const auto original = q.game().snapshot();
        if (c.edit) q.setText(names::cameraField(3), "77");
        if (c.exportFirst) q.editor().exportAll();
        q.messages.quitAnswer = c.answer;
        EXPECT_EQ(q.window().close(), c.closes);
        EXPECT_EQ(q.messages.quitQuestions, c.asked ? 1 : 0);
        // The files change only when an Export All runs, either before closing or as the answer.
        EXPECT_EQ(q.game().snapshot() != original, c.filesChange);
        if (!c.closes) {
            // A cancelled close must keep the edit on screen.
            EXPECT_EQ(q.text(names::cameraField(3)), "77");
        }
    }
}

struct DiscardCase {
    const char* name;
    bool edit;
    bool answer;
    bool asked;
    bool runs;
};

TEST_F(EditHistory, ImportAllAndANewGamePathAskBeforeDiscardingEdits) {
    const DiscardCase cases[] = {
        {"no edit", false, false, false, true},
        {"edit, keep it", true, false, true, false},
        {"edit, discard it", true, true, true, true},
    };
    const QString imported = h.text(names::cameraField(3));
    for (const DiscardCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Answering true first lets the re-import between cases go on even while the previous
        // case's edit is still pending.
        h.messages.discardAnswer = true;
        h.importAll();
        if (c.edit) h.setText(names::cameraField(3), "77");
        const QString shown = h.text(names::cameraField(3));

        h.messages.discardQuestions = 0;
        h.messages.discardAnswer = c.answer;
        // Calls the editor directly, because the harness's importAll asserts that the import
        // finished, which a kept edit prevents.
        h.editor().importAll();
        EXPECT_EQ(h.messages.discardQuestions, c.asked ? 1 : 0);
        // A run import restores the imported value; a refused one leaves the shown value.
        EXPECT_EQ(h.text(names::cameraField(3)), c.runs ? imported : shown);
        EXPECT_EQ(h.editor().history().hasUnexportedEdits(), !c.runs);

        // Edits again so the game path change has an edit to ask about, since a discarding import
        // dropped it.
        if (c.edit) h.setText(names::cameraField(3), "77");
        h.messages.discardQuestions = 0;
        const size_t dialogs = h.dialogs.requests.size();
        h.window().changeGamePathAction()->trigger();  // its dialog is cancelled
        EXPECT_EQ(h.messages.discardQuestions, c.asked ? 1 : 0);
        // An open-file dialog is requested only when the change goes on.
        EXPECT_EQ(h.dialogs.requests.size(), dialogs + (c.runs ? 1 : 0));
    }
}

}  // namespace
