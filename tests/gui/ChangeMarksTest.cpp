#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

#include "EditorHarness.h"
#include "app/commands/ChangeCommands.h"
#include "app/commands/ChangeMarks.h"
#include "app/commands/EditHistory.h"
#include "app/commands/ValueBoxes.h"
#include "app/dialogs/FindValueDialog.h"
#include "app/window/BoxLabels.h"
#include "app/window/CommandStrip.h"
#include "app/window/ComponentNames.h"
#include "app/window/ImagesPage.h"
#include "app/window/MainWindow.h"
#include "app/window/SlotsPage.h"
#include "core/values/NamedValues.h"

using namespace pw;
using namespace pw::test;

namespace {

class ChangeMarks : public testing::Test {
protected:
    app::ChangeMarks& marks() { return h.editor().changeMarks(); }
    QWidget* box(const QString& name) { return h.window().fields().find(name); }
    QString count() { return h.window().commandStrip()->changeCount(); }
    int page(const QString& name) {
        for (QWidget* w = box(name); w; w = w->parentWidget())
            if (const int i = h.window().tabs()->indexOf(w); i >= 0) return i;
        return -1;
    }
    bool tabMarked(const QString& name) { return !h.window().tabs()->tabIcon(page(name)).isNull(); }
    // Every box the table marks, as the window shows them now.
    QStringList marked() {
        QStringList names;
        for (const values::NamedValue& v : values::allValues())
            if (marks().isMarked(v.box)) names << v.box;
        return names;
    }

    EditorHarness h;
};

}  // namespace

// A typed value is marked with the game's value beside it, and the mark goes when the value is
// the game's again: typed back, undone, or written by Export All.
TEST_F(ChangeMarks, AnEditIsMarkedUntilTheValueIsTheGamesAgain) {
    const QString power = app::names::qualifyPower(2);
    h.setText(power, QStringLiteral("999"));
    EXPECT_TRUE(marked().isEmpty()) << "nothing is the game's before an import";

    h.importAll();
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_EQ(count(), QString());
    const QString inGame = h.text(power);

    h.setText(power, QStringLiteral("999"));
    EXPECT_EQ(marked(), QStringList{power});
    EXPECT_EQ(count(), QStringLiteral("1 change"));
    EXPECT_EQ(box(power)->toolTip(), QStringLiteral("In the game: ") + inGame);
    EXPECT_EQ(box(power)->accessibleDescription(),
              QStringLiteral("changed; in the game: ") + inGame);
    EXPECT_TRUE(tabMarked(power));

    h.setText(power, inGame);
    EXPECT_TRUE(marked().isEmpty()) << "typed back";
    EXPECT_FALSE(tabMarked(power));
    EXPECT_EQ(box(power)->toolTip(), QString());

    h.setText(power, QStringLiteral("999"));
    h.setText(app::names::engineName(5), QStringLiteral("V12"));
    EXPECT_EQ(count(), QStringLiteral("2 changes"));
    QUndoStack& stack = h.editor().history().stack();
    while (stack.canUndo()) h.window().undoAction()->trigger();
    EXPECT_TRUE(marked().isEmpty()) << "undone";
    while (stack.canRedo()) h.window().redoAction()->trigger();
    EXPECT_EQ(marked().size(), 2) << "redone";

    h.editor().exportAll();
    ASSERT_EQ(h.editor().status(), QStringLiteral("Export Done"));
    EXPECT_TRUE(marked().isEmpty()) << "written";
    EXPECT_EQ(count(), QString());
    EXPECT_FALSE(tabMarked(power));
}

// A command that changes many values marks exactly those whose boxes differ from the game, with
// the row labels beside them in bold; a value with no box of its own (a colour, a brand) too.
TEST_F(ChangeMarks, ACommandMarksEveryValueItChangedAndTheirRows) {
    h.importAll();
    std::vector<QJsonValue> game;
    for (const values::NamedValue& v : values::allValues())
        game.push_back(app::boxShown(h.editor().fields(), v));

    // Team 1's data copied onto team 5: its colours, brand, names and numbers.
    app::SlotsPage* slotsPage = h.window().slotsPage();
    slotsPage->operation()->setCurrentIndex(0);
    slotsPage->firstTeam()->setCurrentIndex(0);
    slotsPage->secondTeam()->setCurrentIndex(4);
    slotsPage->applyButton()->click();
    h.setText(app::names::engineName(7), QStringLiteral("V12"));

    QStringList expected;
    size_t i = 0;
    for (const values::NamedValue& v : values::allValues()) {
        if (!values::sameJson(app::boxShown(h.editor().fields(), v), game[i++])) expected << v.box;
    }
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(marked(), expected);
    EXPECT_EQ(count(), QStringLiteral("%1 changes").arg(expected.size()));
    const auto bold = [&](const QString& name) { return box(name)->font().bold(); };
    EXPECT_TRUE(bold(app::names::teamsCaption(4))) << "the row of a changed colour";
    EXPECT_TRUE(bold(app::names::teamName(7))) << "the first box of a row stands for its label";
    EXPECT_FALSE(bold(app::names::teamsCaption(7)));
    EXPECT_FALSE(bold(app::names::teamName(6)));

    if (qEnvironmentVariableIsSet("PITWRIGHT_SCREENSHOT")) {
        h.window().tabs()->setCurrentIndex(page(app::names::teamName(0)));
        h.window().show();
        QApplication::processEvents();
        h.window().grab().save(qEnvironmentVariable("PITWRIGHT_SCREENSHOT") + "changes.png");
    }
}

// Every box of a game value has a name of its own for assistive technology, from the table.
TEST_F(ChangeMarks, EveryValueBoxHasAUniqueAccessibleName) {
    QSet<QString> names;
    for (const values::NamedValue& v : values::allValues()) {
        const QString name = box(v.box)->accessibleName();
        EXPECT_EQ(name, app::boxLabel(v.box)) << v.box.toStdString();
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names << name;
        if (!v.partner.isEmpty()) {
            const QString partner = box(v.partner)->accessibleName();
            EXPECT_TRUE(partner.startsWith(name + ' ')) << partner.toStdString();
            EXPECT_FALSE(names.contains(partner));
            names << partner;
        }
    }
    EXPECT_EQ(box(app::names::qualifyPower(2))->accessibleName(),
              QStringLiteral("Team 3 Power(BHP) Qual."));
}

// Revert puts the game's value back as one step, for a box or a whole row; undo takes it back.
TEST_F(ChangeMarks, RevertPutsTheGamesValueBackAsOneStep) {
    h.importAll();
    const QString power = app::names::qualifyPower(2), engine = app::names::engineName(2),
                  name = app::names::teamName(2);
    const QString gamePower = h.text(power), gameEngine = h.text(engine);
    h.setText(power, QStringLiteral("999"));
    h.setText(engine, QStringLiteral("V12"));
    h.setText(app::names::engineName(3), QStringLiteral("V8"));

    app::ChangeCommands& commands = h.editor().changeCommands();
    commands.revertBox(box(power));
    EXPECT_EQ(h.text(power), gamePower);
    EXPECT_EQ(h.window().undoAction()->text().remove('&'),
              QStringLiteral("Undo Revert Team 3 Power(BHP) Qual."));
    h.window().undoAction()->trigger();
    EXPECT_EQ(h.text(power), QStringLiteral("999"));
    h.window().redoAction()->trigger();
    EXPECT_EQ(h.text(power), gamePower);

    h.setText(power, QStringLiteral("998"));
    commands.revertRow(box(name));  // the team name's box stands for the row
    EXPECT_EQ(h.text(power), gamePower);
    EXPECT_EQ(h.text(engine), gameEngine);
    EXPECT_EQ(marked(), QStringList{app::names::engineName(3)}) << "another row stays";
    EXPECT_EQ(h.window().undoAction()->text().remove('&'), QStringLiteral("Undo Revert Team 3"));

    // The Edit menu's entry works on the box with the focus, when it is marked.
    h.window().show();
    box(app::names::engineName(3))->setFocus();
    QMenu* edit = h.window().findChild<QMenu*>(QStringLiteral("MenuEdit"));
    ASSERT_NE(edit, nullptr);
    emit edit->aboutToShow();  // as the user opens it
    ASSERT_TRUE(h.window().revertValueAction()->isEnabled());
    h.window().revertValueAction()->trigger();
    EXPECT_TRUE(marked().isEmpty());
    emit edit->aboutToShow();
    EXPECT_FALSE(h.window().revertValueAction()->isEnabled());
}

// The Changes list follows the edits as they are typed, and goes to a box on a double-click.
TEST_F(ChangeMarks, TheChangesListFollowsTheEditsAndGoesToTheBox) {
    h.importAll();
    h.window().show();
    h.window().showChangesAction()->trigger();
    QListWidget* list = h.window().changesList();
    const QString power = app::names::qualifyPower(2);
    const QString game = h.text(power);
    h.setText(power, QStringLiteral("999"));
    QApplication::processEvents();
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(
        list->item(0)->text(),
        QStringLiteral("Teams \u203a Team 3 \u203a Power(BHP) Qual.: %1 \u2192 999").arg(game));
    h.setText(power, QStringLiteral("9990"));
    h.setText(app::names::driverName(21), QStringLiteral("New Driver"));
    QApplication::processEvents();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral("\u2192 9990")));
    if (qEnvironmentVariableIsSet("PITWRIGHT_SCREENSHOT"))
        h.window().changesDock()->grab().save(qEnvironmentVariable("PITWRIGHT_SCREENSHOT") +
                                              "changes-list.png");

    h.window().tabs()->setCurrentIndex(0);
    emit list->itemActivated(list->item(1));
    QApplication::processEvents();
    EXPECT_EQ(h.window().tabs()->currentIndex(), page(app::names::driverName(21)));
    EXPECT_EQ(h.window().focusWidget(), box(app::names::driverName(21)));
    EXPECT_FALSE(box(app::names::driverName(21))->visibleRegion().isEmpty()) << "scrolled to";
}

// Find narrows to what holds every word typed; Enter goes to the box, on any page.
TEST_F(ChangeMarks, FindGoesToAValueByItsNamesOrItsText) {
    h.importAll();
    h.window().show();
    h.window().tabs()->setCurrentIndex(0);
    h.window().findValueAction()->trigger();
    app::FindValueDialog* find = h.editor().changeCommands().findDialog();
    ASSERT_TRUE(find->isVisible());
    QTest::keyClicks(find->searchBox(), QStringLiteral("bhp team 3"));
    ASSERT_EQ(find->matches()->count(), 2);
    if (qEnvironmentVariableIsSet("PITWRIGHT_SCREENSHOT"))
        find->grab().save(qEnvironmentVariable("PITWRIGHT_SCREENSHOT") + "find.png");
    EXPECT_TRUE(find->matches()->item(0)->text().startsWith(
        QStringLiteral("Teams \u203a Team 3 \u203a Power(BHP) Qual. = ")));

    find->searchBox()->clear();
    const QString name = h.text(app::names::driverName(21));
    QTest::keyClicks(find->searchBox(), name.toUpper());
    ASSERT_GE(find->matches()->count(), 1);
    QTest::keyClick(find->searchBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(find->isVisible());
    EXPECT_EQ(h.window().focusWidget(), box(app::names::driverName(21)));
    EXPECT_FALSE(box(app::names::driverName(21))->visibleRegion().isEmpty());
}

// Tab goes through a page's boxes row by row, left to right, as a screen reader reads them.
TEST_F(ChangeMarks, TabGoesThroughEachPageRowByRow) {
    std::map<QGridLayout*, std::vector<QWidget*>> grids;
    for (const app::ChangeMarks::Mark& m : marks().marks())
        if (m.page >= 0 && m.box->focusPolicy() & Qt::TabFocus)
            if (auto* grid = qobject_cast<QGridLayout*>(m.box->parentWidget()->layout()))
                grids[grid].push_back(m.box);
    ASSERT_FALSE(grids.empty());
    for (auto& [grid, boxes] : grids) {
        const auto place = [grid = grid](QWidget* w) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
            return std::pair(row, column);
        };
        std::sort(boxes.begin(), boxes.end(),
                  [&](QWidget* a, QWidget* b) { return place(a) < place(b); });
        for (size_t i = 0; i + 1 < boxes.size(); ++i) {
            // The next box in the focus chain that is one of this grid's.
            QWidget* next = boxes[i]->nextInFocusChain();
            while (next != boxes[i] && std::find(boxes.begin(), boxes.end(), next) == boxes.end())
                next = next->nextInFocusChain();
            EXPECT_EQ(next, boxes[i + 1]) << boxes[i]->objectName().toStdString()
                                          << " is followed by " << next->objectName().toStdString();
        }
    }
}

// Exchanged pictures mark both teams on the Images page until undone or exported.
TEST_F(ChangeMarks, ExchangedPicturesMarkBothTeams) {
    h.editor().setTeamImages(nullptr);  // the window's own pictures, not the recorder
    h.importAll();
    h.window().imagesPage()->firstTeam()->setCurrentIndex(1);
    h.window().imagesPage()->secondTeam()->setCurrentIndex(4);
    h.window().imagesPage()->applyButton()->click();
    const auto bold = [&](int team) { return box(app::names::imagesCaption(team))->font().bold(); };
    EXPECT_TRUE(bold(1) && bold(4));
    EXPECT_FALSE(bold(2));
    EXPECT_EQ(marks().teamsWithPicturesExchanged(), 2);
    EXPECT_EQ(count(), QStringLiteral("2 changes"));
    EXPECT_TRUE(tabMarked(app::names::imagesCaption(1)));
    h.window().showChangesAction()->trigger();
    QApplication::processEvents();
    ASSERT_EQ(h.window().changesList()->count(), 2);
    EXPECT_EQ(h.window().changesList()->item(0)->text(),
              QStringLiteral("Images \u203a Team 2 \u203a Pictures: exchanged"));
    h.window().undoAction()->trigger();
    EXPECT_FALSE(bold(1) || bold(4));
    EXPECT_EQ(count(), QString());
    h.window().redoAction()->trigger();
    h.editor().exportAll();
    EXPECT_FALSE(bold(1) || bold(4)) << "written";
    EXPECT_FALSE(tabMarked(app::names::imagesCaption(1)));
}
