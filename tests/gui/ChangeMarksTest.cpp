#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QUndoStack>

#include "EditorHarness.h"
#include "app/commands/ChangeMarks.h"
#include "app/commands/EditHistory.h"
#include "app/commands/ValueBoxes.h"
#include "app/window/BoxLabels.h"
#include "app/window/CommandStrip.h"
#include "app/window/ComponentNames.h"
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
    }
    EXPECT_EQ(box(app::names::qualifyPower(2))->accessibleName(),
              QStringLiteral("Team 3 Power(BHP) Qual."));
}
