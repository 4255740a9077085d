/*
 * Copies one team's data onto another team slot, or swaps two teams' data, by moving what the
 * window's fields show. readTeam captures every field of a team, plus the model's car-shape name,
 * into a TeamItems snapshot, and writeTeam puts such a snapshot onto another team's fields.
 * LMDApplyClick reads both teams before writing either, and does all of this while a QuietEdits
 * guard is held on the model. Afterwards it flags a shape change for the preview and refreshes the
 * selection on the first team.
 */
#include "app/commands/TeamSlotCommands.h"

#include <QComboBox>
#include <QPushButton>
#include <array>

#include "app/Editor.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/CommandSteps.h"
#include "app/commands/QuietEdits.h"
#include "app/commands/SelectionController.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "app/window/SlotsPage.h"
#include "core/images/TeamImages.h"
#include "core/tables/TyreBrands.h"

namespace pw::app {

namespace {

// Operation box index 1 is Swap; index 0 is Copy.
constexpr int kSwap = 1;

// Everything a team takes to another slot, as the window holds it (texts are carried as they
// are, so a copy never changes a value by parsing and printing it again).
struct TeamItems {
    // Both the model's bytes and the field text are carried, because writeTeam sets both of them.
    QByteArray carShapeName;  // the model's value
    QString carShapeField;    // "Current Names"
    // The colour values of swatch 0 of the arm and the rim.
    uint32_t arm = 0, rim = 0;
    std::array<QString, 6> positions;  // helmet Y, Z, wheel Y, Z, T-Cam Y, Z
    // The stepper position is carried rather than the caption; the caption is rebuilt from the
    // stepper when the snapshot is written.
    int brand = 0;
    QString teamName, engineName, qualifyPower, racePower, failureRate;
    // The gear caption is carried as text and written back as it is, not worked out again from the
    // position.
    int gearPosition = 0;
    QString gearCaption;
    struct Driver {
        // Each team has two drivers at indexes 2t and 2t+1.
        QString number, name, qualifyAbility, qualifyVariation, raceAbility, raceVariation;
    };
    std::array<Driver, 2> drivers;
};

// The order here matches items.positions, so readTeam and writeTeam pair entry i with the same
// box.
std::array<QString, 6> positionFields(int t) {
    return {names::helmetY(t), names::helmetZ(t), names::wheelY(t),
            names::wheelZ(t),  names::tcamY(t),   names::tcamZ(t)};
}

TeamItems readTeam(Editor& editor, int t) {
    const WindowFields& f = editor.fields();
    TeamItems items;
    // The car-shape name is taken from the model, not parsed from the "Current Names" field.
    items.carShapeName = editor.model().teams[t].carShapeName;
    items.carShapeField = f.text(names::carShapeName(t));
    items.arm = f.swatch(names::armSwatch(t, 0))->colourValue();
    items.rim = f.swatch(names::rimSwatch(t, 0))->colourValue();
    const auto positions = positionFields(t);
    for (size_t i = 0; i < positions.size(); ++i) items.positions[i] = f.text(positions[i]);
    // The position is carried rather than the caption; writeTeam rebuilds the caption from the
    // stepper.
    items.brand = f.stepper(names::brandStepper(t))->position();
    items.teamName = f.text(names::teamName(t));
    items.engineName = f.text(names::engineName(t));
    items.qualifyPower = f.text(names::qualifyPower(t));
    items.racePower = f.text(names::racePower(t));
    items.failureRate = f.text(names::failureRate(t));
    items.gearPosition = f.stepper(names::gearStepper(t))->position();
    items.gearCaption = f.text(names::gearCaption(t));
    for (int k = 0; k < 2; ++k) {
        // For example, team 3 has drivers 6 and 7.
        const int d = 2 * t + k;
        items.drivers[k] = {f.text(names::driverNumber(d)),   f.text(names::driverName(d)),
                            f.text(names::qualifyAbility(d)), f.text(names::qualifyVariation(d)),
                            f.text(names::raceAbility(d)),    f.text(names::raceVariation(d))};
    }
    return items;
}

void writeTeam(Editor& editor, int t, const TeamItems& items) {
    const WindowFields& f = editor.fields();
    // The model's shape name is written first, then the field that shows it.
    editor.model().teams[t].carShapeName = items.carShapeName;
    f.setText(names::carShapeName(t), items.carShapeField);
    f.swatch(names::armSwatch(t, 0))->setColourValue(items.arm);
    f.swatch(names::rimSwatch(t, 0))->setColourValue(items.rim);
    const auto positions = positionFields(t);
    for (size_t i = 0; i < positions.size(); ++i) f.setText(positions[i], items.positions[i]);
    // The brand stepper keeps to this team's own range: team 1's third brand is its alone.
    Stepper* brand = f.stepper(names::brandStepper(t));
    brand->setPosition(items.brand);
    // The caption is taken from the position the stepper accepted, not from items.brand, so it
    // matches the stepper even when that position differs.
    f.setText(names::brandCaption(t), QLatin1String(tables::TyreBrandNames[brand->position()]));
    // The team-name write runs the team-name reaction even now (captions, model name).
    f.setText(names::teamName(t), items.teamName);
    f.setText(names::engineName(t), items.engineName);
    f.setText(names::qualifyPower(t), items.qualifyPower);
    f.setText(names::racePower(t), items.racePower);
    f.setText(names::failureRate(t), items.failureRate);
    // The gear stepper and caption are set separately, from the two carried values.
    f.stepper(names::gearStepper(t))->setPosition(items.gearPosition);
    f.setText(names::gearCaption(t), items.gearCaption);
    for (int k = 0; k < 2; ++k) {
        const int d = 2 * t + k;
        const TeamItems::Driver& driver = items.drivers[k];
        f.setText(names::driverNumber(d), driver.number);
        f.setText(names::driverName(d), driver.name);
        f.setText(names::qualifyAbility(d), driver.qualifyAbility);
        f.setText(names::qualifyVariation(d), driver.qualifyVariation);
        f.setText(names::raceAbility(d), driver.raceAbility);
        f.setText(names::raceVariation(d), driver.raceVariation);
    }
}

}  // namespace

void TeamSlotCommands::connectAll() {
    SlotsPage* page = editor_.window().slotsPage();
    // Both slots are named: several copies or swaps in a row are told apart only by them.
    const auto step = [page] {
        // Combo indexes start at 0 and the captions at 1. For example, indexes 0 and 3 with Copy
        // give "Copy Team 1 to 4".
        const int first = page->firstTeam()->currentIndex() + 1;
        const int second = page->secondTeam()->currentIndex() + 1;
        return page->operation()->currentIndex() == 0
                   ? QStringLiteral("Copy Team %1 to %2").arg(first).arg(second)
                   : QStringLiteral("Swap Teams %1 and %2").arg(first).arg(second);
    };
    connectStep(editor_, page->applyButton(), {step, [this] { LMDApplyClick(); }});
}

void TeamSlotCommands::LMDApplyClick() {
    SlotsPage* page = editor_.window().slotsPage();
    const int s = page->firstTeam()->currentIndex();
    const int d = page->secondTeam()->currentIndex();
    // An index of -1 means no team is chosen in that box.
    if (s < 0 || d < 0) return;
    const bool swap = page->operation()->currentIndex() == kSwap;
    {
        QuietEdits quiet(editor_.model());
        // Both teams are read before anything is written. A swap needs the second team's values as
        // they were before the first write overwrites them.
        const TeamItems source = readTeam(editor_, s);
        const TeamItems destination = readTeam(editor_, d);
        // Pictures are exchanged only for a swap; a copy leaves both teams' pictures as they were.
        if (swap) images::exchangeTeamImages(editor_.model(), s, d);
        writeTeam(editor_, d, source);
        // When the first and second team are the same, each write puts back the team's own values.
        if (swap) writeTeam(editor_, s, destination);
    }
    // This runs after the QuietEdits guard has ended, so the preview learns of the new shape
    // names.
    editor_.previewInputs().shapeChanged = true;
    // The refresh targets the first team, s, whether the operation was a copy or a swap.
    editor_.selector().CarRefresh(s);
}

}  // namespace pw::app
