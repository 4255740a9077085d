/*
 * Drives the save-selection dialog with real mouse clicks and key presses and checks the
 * TeamFileSelection it reports. The fixture shows the dialog before each test, and every click
 * lands on a tick mark and must toggle it. Boxes are found by object name: CBCam1 to CBCam14 for
 * the cameras, CBSTWheel, CBDash and CBTyres, CB followed by 10 times the team plus the column for
 * the grid, and CBA followed by 10 times the team plus 1 for each row's "All". The tests cover
 * single bits, the camera and row "All" boxes, the Select ALL button, select-all on the next
 * showing, the Save signal and the team labels.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <vector>

#include "app/dialogs/SaveSelectionDialog.h"

using pw::app::SaveSelectionDialog;
using pw::ownfiles::TeamFileSelection;

namespace {

// numbered("CB", 23) gives "CB23".
QString numbered(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

class SaveSelectionDialogTest : public testing::Test {
protected:
    // Shown before each test, since the clicks need an exposed window.
    void SetUp() override { showDialog(); }

    void showDialog() {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Records a failure and returns null when no box has that name; ticked uses the result without
    // a check.
    QCheckBox* box(const QString& name) {
        auto* b = dialog.findChild<QCheckBox*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    bool ticked(const QString& name) { return box(name)->isChecked(); }

    // A mouse click on the box's tick mark, as the user makes it.
    void click(const QString& name) {
        QCheckBox* b = box(name);
        ASSERT_NE(b, nullptr);
        // Fills the style option the way the box paints itself, so the style can report where its
        // indicator sits; the click goes to the centre of that rectangle.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QPoint mark =
            b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, b).center();
        const bool before = b->isChecked();
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, mark);
        // A click that left the box as it was fails here, naming the box.
        ASSERT_NE(b->isChecked(), before) << "the click missed " << name.toStdString();
    }

    // Finds a button by object name, or null.
    QPushButton* button(const char* name) { return dialog.findChild<QPushButton*>(name); }
    void clickButton(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }

    SaveSelectionDialog dialog;
};

// CBCam1 to CBCam13 only; CBCam14 is the cameras' "All" box and is not in this list.
QStringList cameraBoxNames() {  // the twelve cameras and "Chases"
    QStringList names;
    for (int k = 1; k <= 13; ++k) names << numbered("CBCam", k);
    return names;
}

// Team t's seven grid boxes, CB(10t+1) to CB(10t+7); team 2 gives CB21 to CB27.
QStringList rowBoxNames(int team) {
    QStringList names;
    for (int c = 1; c <= 7; ++c) names << numbered("CB", 10 * team + c);
    return names;
}

// 13 camera boxes, the camera "All", three global boxes, then 8 boxes for each of 11 teams: 105
// names, the exact number of boxes the dialog is checked to have.
QStringList allBoxNames() {
    QStringList names = cameraBoxNames() << "CBCam14"
                                         << "CBSTWheel"
                                         << "CBDash"
                                         << "CBTyres";
    for (int team = 0; team < 11; ++team)
        names << rowBoxNames(team) << numbered("CBA", 10 * team + 1);
    return names;
}

// One box's expected effect: ticked alone, it sets bit in the member mask points to, and nothing
// else.
struct BoxCase {
    QString name;
    QString caption;
    uint16_t TeamFileSelection::*mask;
    uint16_t bit;
};

// Camera bits do not follow box order: Cockpit is bit 0, Camera 10 bit 1, T-Cam bit 11 and Camera
// n bit n+1, so Camera 3 is bit 4. The global boxes are bits 1, 2, 4 and 8.
std::vector<BoxCase> singleBoxCases() {
    using S = TeamFileSelection;
    std::vector<BoxCase> cases = {
        {"CBCam1", "Cockpit", &S::cameras, 1u << 0},
        {"CBCam2", "T-Cam", &S::cameras, 1u << 11},
        {"CBCam3", "Camera 1", &S::cameras, 1u << 2},
        {"CBCam4", "Camera 2", &S::cameras, 1u << 3},
        {"CBCam5", "Camera 3", &S::cameras, 1u << 4},
        {"CBCam6", "Camera 4", &S::cameras, 1u << 5},
        {"CBCam7", "Camera 5", &S::cameras, 1u << 6},
        {"CBCam8", "Camera 6", &S::cameras, 1u << 7},
        {"CBCam9", "Camera 7", &S::cameras, 1u << 8},
        {"CBCam10", "Camera 8", &S::cameras, 1u << 9},
        {"CBCam11", "Camera 9", &S::cameras, 1u << 10},
        {"CBCam12", "Camera 10", &S::cameras, 1u << 1},
        {"CBCam13", "Chases", &S::globals, 1},
        {"CBSTWheel", "Cockpit St. Wheel", &S::globals, 2},
        {"CBDash", "DashBoard", &S::globals, 4},
        {"CBTyres", "Tyres", &S::globals, 8},
    };
    // Grid columns left to right: T-Cams, Helmets, St. Wheels, Arms, Rims, Type, Name.
    const std::vector<uint16_t S::*> columns = {&S::tcams,      &S::helmets,    &S::wheels,
                                                &S::armColours, &S::rimColours, &S::tyreBrands,
                                                &S::shapeNames};
    // Grid boxes have empty captions and the team is the bit: team 5, column 5 is CB55, which sets
    // bit 5 of rimColours.
    for (int team = 0; team < 11; ++team)
        for (int c = 0; c < 7; ++c)
            cases.push_back(
                {numbered("CB", 10 * team + c + 1), QString(), columns[c], uint16_t(1u << team)});
    return cases;
}

}  // namespace

TEST_F(SaveSelectionDialogTest, WindowIsANonModalDialogWithSaveAsDefault) {
    // The object name, title, button names and captions are checked as the dialog sets them.
    EXPECT_EQ(dialog.objectName(), "FormSave");
    EXPECT_EQ(dialog.windowTitle(), "Choose Datas to Save");
    EXPECT_FALSE(dialog.isModal());
    ASSERT_NE(button("LMDButton1"), nullptr);
    EXPECT_EQ(button("LMDButton1")->text(), "Save");
    EXPECT_TRUE(button("LMDButton1")->isDefault());
    EXPECT_EQ(button("LMDButton2")->text(), "Select ALL");
    EXPECT_EQ(dialog.findChildren<QCheckBox*>().size(), allBoxNames().size());
    for (const QString& name : allBoxNames())
        EXPECT_EQ(dialog.findChildren<QCheckBox*>(name).size(), 1) << name.toStdString();
}

TEST_F(SaveSelectionDialogTest, EachBoxSetsItsOwnBitAndNothingElse) {
    // Each box is ticked and then cleared again, so every case starts from the empty selection the
    // one before left.
    for (const BoxCase& c : singleBoxCases()) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(box(c.name)->text(), c.caption);
        click(c.name);
        TeamFileSelection expected;
        expected.*c.mask = c.bit;
        EXPECT_EQ(dialog.selection(), expected);
        click(c.name);
        EXPECT_EQ(dialog.selection(), TeamFileSelection());
    }
}

TEST_F(SaveSelectionDialogTest, CameraAllFollowsTheTwelveCamerasAndChases) {
    // Ticking the twelve cameras leaves "All" clear until Chases, CBCam13, is ticked too.
    for (const QString& name : cameraBoxNames().mid(0, 12)) click(name);
    EXPECT_FALSE(ticked("CBCam14")) << "twelve cameras without Chases";
    click("CBCam13");
    EXPECT_TRUE(ticked("CBCam14"));

    // Clearing one camera clears "All" only: the lock keeps "All" from clearing the rest.
    click("CBCam5");
    EXPECT_FALSE(ticked("CBCam14"));
    for (const QString& name : cameraBoxNames())
        EXPECT_EQ(ticked(name), name != "CBCam5") << name.toStdString();
    // CBCam5 is Camera 3, bit 4, so the mask is the twelve camera bits without 0x10.
    EXPECT_EQ(dialog.selection().cameras, 0x0FFF & ~(1u << 4));
}

TEST_F(SaveSelectionDialogTest, CameraAllTicksAndClearsEveryCameraBox) {
    // A column with only Camera 1 ticked. "All" then ticks all thirteen boxes, which sets the
    // twelve camera bits and only the Chases bit of globals.
    click("CBCam3");  // a partly ticked column
    click("CBCam14");
    for (const QString& name : cameraBoxNames()) EXPECT_TRUE(ticked(name)) << name.toStdString();
    EXPECT_TRUE(ticked("CBCam14"));
    TeamFileSelection expected;
    expected.cameras = 0x0FFF;
    expected.globals = 1;
    EXPECT_EQ(dialog.selection(), expected);

    click("CBCam14");
    for (const QString& name : cameraBoxNames()) EXPECT_FALSE(ticked(name)) << name.toStdString();
    EXPECT_EQ(dialog.selection(), TeamFileSelection());
}

TEST_F(SaveSelectionDialogTest, RowAllTicksItsRowAndFollowsIt) {
    // Teams at both ends and between; each pass ends with the row cleared, so the next starts
    // empty.
    for (int team : {0, 1, 7, 10}) {
        SCOPED_TRACE(team);
        const QString all = numbered("CBA", 10 * team + 1);
        const QStringList row = rowBoxNames(team);
        click(all);
        for (const QString& name : row) EXPECT_TRUE(ticked(name)) << name.toStdString();
        TeamFileSelection expected;
        for (uint16_t* m :
             {&expected.tcams, &expected.helmets, &expected.wheels, &expected.armColours,
              &expected.rimColours, &expected.tyreBrands, &expected.shapeNames})
            *m = uint16_t(1u << team);
        EXPECT_EQ(dialog.selection(), expected) << "only this team's row";

        // One box cleared clears the row's "All" and leaves the other six ticked.
        click(row[3]);
        EXPECT_FALSE(ticked(all));
        for (const QString& name : row)
            EXPECT_EQ(ticked(name), name != row[3]) << name.toStdString();
        // Ticking the last clear box of the row ticks its "All" again.
        click(row[3]);
        EXPECT_TRUE(ticked(all));

        click(all);
        for (const QString& name : row) EXPECT_FALSE(ticked(name)) << name.toStdString();
        EXPECT_EQ(dialog.selection(), TeamFileSelection());
    }
}

TEST_F(SaveSelectionDialogTest, SelectAllThenUnselectAllGivesTheEmptySelection) {
    // The same button selects and clears, and its caption tells which the next press does.
    clickButton("LMDButton2");
    EXPECT_EQ(button("LMDButton2")->text(), "Unselect ALL");
    EXPECT_EQ(dialog.selection(), TeamFileSelection::all());
    for (const QString& name : allBoxNames()) EXPECT_TRUE(ticked(name)) << name.toStdString();

    clickButton("LMDButton2");
    EXPECT_EQ(button("LMDButton2")->text(), "Select ALL");
    for (const QString& name : allBoxNames()) EXPECT_FALSE(ticked(name)) << name.toStdString();
    // The header of a 20-byte team file: nine zero masks.
    const TeamFileSelection s = dialog.selection();
    for (uint16_t m : {s.cameras, s.tcams, s.helmets, s.armColours, s.rimColours, s.tyreBrands,
                       s.globals, s.wheels, s.shapeNames})
        EXPECT_EQ(m, 0);
}

TEST_F(SaveSelectionDialogTest, SelectAllOverAPartialSelectionTicksEverything) {
    // A few scattered boxes ticked first; Select ALL must still tick the rest.
    click("CBCam2");
    click("CB55");
    click("CBDash");
    clickButton("LMDButton2");
    EXPECT_EQ(dialog.selection(), TeamFileSelection::all());
}

TEST_F(SaveSelectionDialogTest, FirstShowingAfterImportTicksEverythingOnce) {
    clickButton("LMDButton2");
    clickButton("LMDButton2");  // everything cleared, "Select ALL"
    dialog.hide();
    // The request is made while hidden and takes effect only when the dialog next shows.
    dialog.selectAllOnNextShow();
    EXPECT_EQ(dialog.selection(), TeamFileSelection()) << "nothing changes until the dialog shows";
    showDialog();
    EXPECT_EQ(dialog.selection(), TeamFileSelection::all());
    for (const QString& name : allBoxNames()) EXPECT_TRUE(ticked(name)) << name.toStdString();
    EXPECT_EQ(button("LMDButton2")->text(), "Unselect ALL");

    // The next press of the button clears, and later showings keep the ticks as they are.
    clickButton("LMDButton2");
    // CB23 is team 2, column 3, so the only bit left is bit 2 of wheels.
    click("CB23");
    dialog.hide();
    showDialog();
    TeamFileSelection expected;
    expected.wheels = 1u << 2;
    EXPECT_EQ(dialog.selection(), expected);
    EXPECT_EQ(button("LMDButton2")->text(), "Select ALL");
}

TEST_F(SaveSelectionDialogTest, SaveHidesTheDialogThenAsksForTheSave) {
    // CBCam12 is Camera 10, bit 1 of cameras.
    click("CBCam12");
    bool hiddenWhenAsked = false;
    // The slot records visibility at the moment the signal fires, proving the dialog hides before
    // the save is asked for.
    QObject::connect(&dialog, &SaveSelectionDialog::saveRequested,
                     [&] { hiddenWhenAsked = !dialog.isVisible(); });
    QSignalSpy saves(&dialog, &SaveSelectionDialog::saveRequested);
    clickButton("LMDButton1");
    EXPECT_EQ(saves.count(), 1);
    EXPECT_TRUE(hiddenWhenAsked);
    EXPECT_FALSE(dialog.isVisible());

    // Shown again (the file dialog was cancelled): the ticks are those of before.
    showDialog();
    TeamFileSelection expected;
    expected.cameras = 1u << 1;
    EXPECT_EQ(dialog.selection(), expected);

    // Return presses the default button.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(saves.count(), 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SaveSelectionDialogTest, TeamLabelsFollowTheTeamNames) {
    // Labels Label1 to Label11 belong to teams 0 to 10; the calls with -1 and 11 must change none
    // of them.
    for (int team = 0; team < 11; ++team)
        dialog.setTeamLabel(team, QStringLiteral("Team %1").arg(team));
    dialog.setTeamLabel(2, QStringLiteral("Williams"));
    dialog.setTeamLabel(-1, QStringLiteral("None"));
    dialog.setTeamLabel(11, QStringLiteral("None"));
    for (int team = 0; team < 11; ++team) {
        const auto* label = dialog.findChild<QLabel*>(numbered("Label", team + 1));
        ASSERT_NE(label, nullptr) << team;
        EXPECT_EQ(label->text(),
                  team == 2 ? QStringLiteral("Williams") : QStringLiteral("Team %1").arg(team));
    }
}
