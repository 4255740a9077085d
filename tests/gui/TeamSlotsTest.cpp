/*
 * Tests the Slots page's Copy and Swap, which move a team's data, drivers and picture numbers to
 * another slot. The fixture reads a team as a map from item name to shown text, so teams can be
 * compared by content wherever they sit, and collects in `unmoved` the values that must never move
 * with a team. `apply` sets the operation and both teams in the page's combos, clicks Apply and
 * fails on any reported error. The tests then compare all 11 teams before and after, and check the
 * selection, the queued picture exchanges and the edit count.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

#include "EditorHarness.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/GroupFrame.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/ImagesPage.h"
#include "app/window/SlotsPage.h"
#include "app/window/WindowFields.h"
#include "core/bytes/Text.h"

using namespace pw;
using namespace pw::test;
namespace names = pw::app::names;

namespace {

using Values = std::map<std::string, QString>;

// Indices in the operation combo; index 1, Swap, is the page's starting choice.
constexpr int kCopy = 0;
constexpr int kSwap = 1;

class TeamSlots : public testing::Test {
protected:
    void SetUp() override {
        h.editor().setTeamImages(nullptr);
        h.importAll();
    }
    const app::WindowFields& f() { return h.editor().fields(); }
    app::SlotsPage* page() { return h.window().slotsPage(); }

    // Everything a team takes to another slot, by what it is rather than where it sits.
    Values team(int t) {
        Values v;
        v["shape model"] = QString::fromLatin1(h.model().teams[t].carShapeName);
        v["shape"] = h.text(names::carShapeName(t));
        v["arm"] = QString::number(f().swatch(names::armSwatch(t, 0))->colourValue(), 16);
        v["rim"] = QString::number(f().swatch(names::rimSwatch(t, 0))->colourValue(), 16);
        v["helmetY"] = h.text(names::helmetY(t));
        v["helmetZ"] = h.text(names::helmetZ(t));
        v["wheelY"] = h.text(names::wheelY(t));
        v["wheelZ"] = h.text(names::wheelZ(t));
        v["tcamY"] = h.text(names::tcamY(t));
        v["tcamZ"] = h.text(names::tcamZ(t));
        v["brand"] = QString::number(f().stepper(names::brandStepper(t))->position());
        v["brand label"] = h.text(names::brandCaption(t));
        v["team name"] = h.text(names::teamName(t));
        v["engine name"] = h.text(names::engineName(t));
        v["qualify power"] = h.text(names::qualifyPower(t));
        v["race power"] = h.text(names::racePower(t));
        v["failure"] = h.text(names::failureRate(t));
        v["gear"] = QString::number(f().stepper(names::gearStepper(t))->position());
        v["gear label"] = h.text(names::gearCaption(t));
        for (int k = 0; k < 2; ++k) {
            const int d = 2 * t + k;
            const std::string p = "driver " + std::to_string(k) + " ";
            v[p + "number"] = h.text(names::driverNumber(d));
            v[p + "name"] = h.text(names::driverName(d));
            v[p + "qualify ability"] = h.text(names::qualifyAbility(d));
            v[p + "qualify variation"] = h.text(names::qualifyVariation(d));
            v[p + "race ability"] = h.text(names::raceAbility(d));
            v[p + "race variation"] = h.text(names::raceVariation(d));
        }
        return v;
    }
    std::vector<Values> allTeams() {
        std::vector<Values> all;
        for (int t = 0; t < 11; ++t) all.push_back(team(t));
        return all;
    }
    // What does not move with a team.
    QStringList unmoved() {
        QStringList v;
        for (int t = 0; t < 11; ++t) {
            v << QString::number(f().swatch(names::armSwatch(t, 1))->colourValue());
            v << QString::number(f().swatch(names::rimSwatch(t, 1))->colourValue());
        }
        for (int id : {1, 11, 21, 105, 135, 101, 102}) v << h.text(names::cameraField(id));
        for (int a = 0; a < 3; ++a) v << h.text(names::cockpitWheel(a));
        for (int n = 1; n <= 12; ++n) v << h.text(names::tyrePosition(n));
        return v;
    }
    // A failed ASSERT here ends only this helper; the calling test goes on but is still marked
    // failed.
    void apply(int operation, int first, int second) {
        page()->operation()->setCurrentIndex(operation);
        page()->firstTeam()->setCurrentIndex(first);
        page()->secondTeam()->setCurrentIndex(second);
        page()->applyButton()->click();
        ASSERT_TRUE(h.messages.errors.isEmpty()) << h.messages.errors.join('\n').toStdString();
    }
    // Only keys of `expected` are checked; at() throws if `actual` lacks one, which cannot happen
    // while both maps come from team().
    static void expectSame(const Values& expected, const Values& actual, const char* what) {
        for (const auto& [key, value] : expected)
            EXPECT_EQ(actual.at(key), value) << what << ": " << key;
    }

    EditorHarness h;
};

}  // namespace

// The labels follow the operation: between and and for Swap, from and to for Copy, already right
// before any change.
TEST_F(TeamSlots, TheLabelsAgreeWithTheOperationFromTheStart) {
    // The group names this program.
    auto* group = qobject_cast<app::GroupFrame*>(page()->operation()->parentWidget());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Pitwright Team Datas Operations");
    EXPECT_EQ(page()->operation()->currentText(), "Swap");
    EXPECT_EQ(page()->firstLabel()->text(), "between");
    EXPECT_EQ(page()->secondLabel()->text(), "and");
    page()->operation()->setCurrentIndex(kCopy);
    EXPECT_EQ(page()->firstLabel()->text(), "from");
    EXPECT_EQ(page()->secondLabel()->text(), "to");
    page()->operation()->setCurrentIndex(kSwap);
    EXPECT_EQ(page()->firstLabel()->text(), "between");
}

TEST_F(TeamSlots, CopyPutsEveryItemOfTheFirstTeamOnTheSecond) {
    // A value unique to team 3 makes it visible where the copy lands.
    h.setText(names::helmetY(3), "-40");  // a value no other team has
    const auto before = allTeams();
    const QStringList fixed = unmoved();
    h.editor().setStatus("before");
    // After copying team 3 onto team 6, team 6 equals the former team 3 and every other team is
    // unchanged.
    apply(kCopy, 3, 6);
    const auto after = allTeams();
    for (int t = 0; t < 11; ++t) {
        SCOPED_TRACE(t);
        expectSame(t == 6 ? before[3] : before[t], after[t], "team");
    }
    EXPECT_EQ(unmoved(), fixed);
    EXPECT_EQ(h.text(names::teamsCaption(6)), "Benetton");  // the team name's captions follow
    EXPECT_EQ(h.model().teams[6].teamName, "benetton");
    // Copy selects the source team, queues no picture exchange, clears the status, counts one live
    // edit and marks the preview's shape as changed.
    EXPECT_EQ(h.model().SelectedTeam, 3);
    EXPECT_TRUE(h.model().PendingImageSwaps.empty());
    EXPECT_EQ(h.editor().status(), "");
    EXPECT_EQ(h.model().EditsLive, 1);
    EXPECT_TRUE(h.editor().previewInputs().shapeChanged);
}

// Each case reimports first, so it starts from the stored teams. Copying team 1's brand 2 onto
// team 4 gives position 1 there, brands 0 and 1 copy unchanged, and a swap of teams 1 and 4 leaves
// team 4 at 1 and team 1 at 0.
TEST_F(TeamSlots, TheBrandKeepsToTheDestinationsRange) {
    struct Case {
        int operation, first, second;
        int brand;  // the first team's brand before
        int secondPosition;
        const char* secondLabel;
        int firstPosition;  // after a swap
        const char* firstLabel;
    };
    const Case cases[] = {
        {kCopy, 1, 4, 2, 1, "Michelin", 2, "McLaren"},
        {kCopy, 0, 1, 0, 0, "Bridgestone", 0, "Bridgestone"},
        {kCopy, 2, 1, 1, 1, "Michelin", 1, "Michelin"},
        {kSwap, 1, 4, 2, 1, "Michelin", 0, "Bridgestone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " -> " << c.second);
        h.importAll();
        ASSERT_EQ(f().stepper(names::brandStepper(c.first))->position(), c.brand);
        apply(c.operation, c.first, c.second);
        EXPECT_EQ(f().stepper(names::brandStepper(c.second))->position(), c.secondPosition);
        EXPECT_EQ(h.text(names::brandCaption(c.second)), c.secondLabel);
        EXPECT_EQ(f().stepper(names::brandStepper(c.first))->position(), c.firstPosition);
        EXPECT_EQ(h.text(names::brandCaption(c.first)), c.firstLabel);
    }
}

// Team 7 is selected first, so the selection of team 0 afterwards comes from the swap.
TEST_F(TeamSlots, SwapExchangesTeamsDriversAndPictures) {
    const auto before = allTeams();
    const QStringList fixed = unmoved();
    h.click(names::teamsCaption(7));
    apply(kSwap, 0, 2);
    const auto after = allTeams();
    expectSame(before[2], after[0], "first team");
    expectSame(before[0], after[2], "third team");
    for (int t : {1, 3, 4, 5, 6, 7, 8, 9, 10}) expectSame(before[t], after[t], "other team");
    EXPECT_EQ(unmoved(), fixed);
    // Drivers 0, 1 and 4, 5 changed places, numbers and names included.
    EXPECT_EQ(h.text(names::driverNumber(0)), "5");
    EXPECT_EQ(h.text(names::driverNumber(5)), "2");
    EXPECT_EQ(h.text(names::driverName(4)), before[0].at("driver 0 name"));
    // The first team is selected and shows the third team's former values.
    EXPECT_EQ(h.model().SelectedTeam, 0);
    // The preview gets the shown helmet Z divided by 100.
    EXPECT_FLOAT_EQ(h.editor().previewInputs().helmetZ, before[2].at("helmetZ").toFloat() / 100);
    EXPECT_EQ(h.model().currentShapeName, before[2].at("shape model"));
    // The pictures went with the team.
    EXPECT_EQ(h.model().PendingImageSwaps, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(h.model().teams[0].driverImageNames[0], "72");
    EXPECT_EQ(h.model().teams[2].gridCarImageName, "178");
    EXPECT_EQ(h.window().imagesPage()->driverNameBox(0)->text(),
              bytes::Mister(before[2].at("driver 0 name")));
}

// Copying a team onto itself changes nothing and queues nothing; swapping it with itself also
// changes nothing but queues {5, 5} and selects the team.
TEST_F(TeamSlots, ATeamWithItself) {
    const auto before = allTeams();
    apply(kCopy, 5, 5);
    EXPECT_EQ(allTeams(), before);
    EXPECT_TRUE(h.model().PendingImageSwaps.empty());
    apply(kSwap, 5, 5);
    EXPECT_EQ(allTeams(), before);
    EXPECT_EQ(h.model().PendingImageSwaps, (std::vector<std::pair<int, int>>{{5, 5}}));
    EXPECT_EQ(h.model().SelectedTeam, 5);
}

// Index -1 leaves the second combo empty, so Apply changes no team, edit count or selection.
TEST_F(TeamSlots, NothingHappensWithoutBothTeams) {
    const auto before = allTeams();
    h.model().EditsLive = 5;
    page()->operation()->setCurrentIndex(kCopy);
    page()->firstTeam()->setCurrentIndex(2);
    page()->secondTeam()->setCurrentIndex(-1);
    page()->applyButton()->click();
    EXPECT_EQ(allTeams(), before);
    EXPECT_EQ(h.model().EditsLive, 5);
    EXPECT_EQ(h.model().SelectedTeam, 0);
}
