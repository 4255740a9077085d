/*
 * Connects the Load and Save Performance File actions and carries team and driver values between
 * those files and the window's boxes. A load picks a reader by file kind and reads the whole file
 * through readOwnFile into a PerformanceFileContent. show then writes only the values that content
 * holds into the boxes and steppers. A save asks for a path and filter and remembers both. It then
 * takes the boxes into a copy of the model, stores that copy and writes the chosen layout's bytes
 * through writeOwnFile.
 */
#include "app/commands/PerformanceFileCommands.h"

#include <QAction>

#include "app/Editor.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/CommandSteps.h"
#include "app/commands/FileDialogPaths.h"
#include "app/commands/OwnFileIO.h"
#include "app/commands/ValueBoxes.h"
#include "app/dialogs/UserPrompts.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "core/bytes/GamePaths.h"
#include "core/bytes/Text.h"
#include "core/location/SettingsStore.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/OwnFileKind.h"
#include "core/ownfiles/PerformanceFileContent.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"
#include "core/values/NamedValues.h"

namespace pw::app {

namespace {

constexpr char kLoadTitle[] = "Choose a Performance file";
constexpr char kLoadFilter[] =
    "All Performance files (*.g4p,*.txt)|*.g4p;*.txt|GP4Editor Performance file (*.txt)|*.txt|"
    "PerfEditor Performance file (*.g4p)|*.g4p|All (*.*)|*.*";
constexpr char kSaveTitle[] = "Save Performance File to...";
constexpr char kSaveFilter[] =
    "GPEdit Performance file (*.txt)|*.txt|PerfEditor Performance file (*.g4p)|*.g4p";
constexpr char kSaveSuffix[] = ".txt";
// Index of the .g4p entry in kSaveFilter, counted from 1: saveFilter_ starts at 1, the .txt entry.
constexpr int kKeyedListFilter = 2;

constexpr char kSaved[] = "Performance Data saved";
constexpr char kLoaded[] = "Performance Datas loaded";
constexpr char kVersionWarning[] =
    "File version is not 213. Some troubles can happen with this file.";
constexpr char kNotAPerformanceFile[] = "This file is not a performance file (or an unknown one :)";

}  // namespace

void PerformanceFileCommands::connectCommands() {
    MainWindow& window = editor_.window();
    MessageSink& messages = editor_.messages();
    connectStep(editor_, window.loadPerformanceAction(),
                {caption("Load Performance File"), [this] { LoadPerformanceFile1Click(); }});
    // Save is wired straight to the action, so runGuarded is what catches the errors it throws,
    // such as a box that is not a number.
    QObject::connect(
        window.savePerformanceAction(), &QAction::triggered, &editor_,
        [this, &messages] { runGuarded(messages, [this] { SavePerformancefile1Click(); }); });
}

// ---- Load ------------------------------------------------------------------------------------

void PerformanceFileCommands::LoadPerformanceFile1Click() {
    const QString chosen =
        chooseFileToLoad(editor_.settings(), editor_.dialogs(), location::settings::kLoadPerfsPath,
                         kLoadTitle, kLoadFilter);
    // An empty path ends the command with no message and nothing read.
    if (chosen.isEmpty()) return;
    switch (ownfiles::performanceFileKindOf(chosen)) {
        case ownfiles::PerformanceFileKind::Sectioned:
            loadSectioned(chosen);
            break;
        case ownfiles::PerformanceFileKind::KeyedList:
            loadKeyedList(chosen);
            break;
        case ownfiles::PerformanceFileKind::None:
            editor_.messages().show(QLatin1String(kNotAPerformanceFile));
            break;
    }
}

void PerformanceFileCommands::loadSectioned(const QString& path) {
    ownfiles::PerformanceFileContent content;
    // content is filled only through this reference; when parse throws, readOwnFile returns false
    // and the default content never reaches show.
    if (!readOwnFile(editor_.messages(), path, ownfiles::kMaxPerformanceFileSize,
                     [&](const QByteArray& bytes) {
                         content = ownfiles::readSectionedPerformanceFile(bytes, path);
                     }))
        return;
    // The version warning comes first, but the values are still shown.
    if (content.versionMismatch) editor_.messages().show(QLatin1String(kVersionWarning));
    show(content);
    // Without a "[File" section the values stay in the boxes all the same.
    if (content.recognised)
        editor_.setStatus(QLatin1String(kLoaded));
    else
        editor_.messages().show(QLatin1String(kNotAPerformanceFile));
}

void PerformanceFileCommands::loadKeyedList(const QString& path) {
    ownfiles::PerformanceFileContent content;
    if (!readOwnFile(editor_.messages(), path, ownfiles::kMaxPerformanceFileSize,
                     [&](const QByteArray& bytes) {
                         content = ownfiles::readKeyedPerformanceFile(bytes, path);
                     }))
        return;
    show(content);
    editor_.setStatus(QLatin1String(kLoaded));
}

void PerformanceFileCommands::show(const ownfiles::PerformanceFileContent& content) const {
    const WindowFields& fields = editor_.fields();
    // A value the file lacks is skipped, so that box keeps its current text.
    const auto put = [&](const QString& name, const std::optional<QString>& value) {
        if (value) fields.setText(name, *value);
    };
    for (int t = 0; t < tables::kTeamCount; ++t) {
        const ownfiles::PerformanceTeamValues& team = content.teams[t];
        put(names::teamName(t), team.teamName);
        put(names::engineName(t), team.engineName);
        put(names::qualifyPower(t), team.qualifyPower);
        put(names::racePower(t), team.racePower);
        put(names::failureRate(t), team.failureRate);
        put(names::gearCaption(t), team.gearCaption);
        // The gear stepper is set from its own value, separate from the gear caption text put just
        // above.
        if (team.gearPosition)
            fields.stepper(names::gearStepper(t))->setPosition(*team.gearPosition);
        if (team.tyreBrand) {
            Stepper* stepper = fields.stepper(names::brandStepper(t));
            // The caption reads the stepper's position after the set, not the file's value, so it
            // names what the stepper shows.
            stepper->setPosition(*team.tyreBrand);
            // Only the second team's selector offers McLaren; the caption names what it shows.
            fields.setText(names::brandCaption(t),
                           QLatin1String(tables::TyreBrandNames[stepper->position()]));
        }
    }
    for (int d = 0; d < tables::kDriverCount; ++d) {
        const ownfiles::PerformanceDriverValues& driver = content.drivers[d];
        put(names::driverNumber(d), driver.number);
        put(names::driverName(d), driver.name);
        put(names::qualifyAbility(d), driver.qualifyAbility);
        put(names::qualifyVariation(d), driver.qualifyVariation);
        put(names::raceAbility(d), driver.raceAbility);
        put(names::raceVariation(d), driver.raceVariation);
    }
}

// ---- Save ------------------------------------------------------------------------------------

void PerformanceFileCommands::SavePerformancefile1Click() {
    location::SettingsStore& settings = editor_.settings();
    SaveFileRequest request;
    request.title = QLatin1String(kSaveTitle);
    request.filter = QLatin1String(kSaveFilter);
    request.defaultSuffix = QLatin1String(kSaveSuffix);
    // The dialog opens in the folder of the last save and offers the name of the last loaded file.
    request.initialFolder =
        dialogFolderOf(rememberedPath(settings, location::settings::kSavePerfsPath));
    request.initialName =
        bytes::fileNamePart(rememberedPath(settings, location::settings::kLoadPerfsPath));
    // Four characters go, so a remembered "season.g4p" is offered as "season".
    request.initialName.chop(4);  // the extension and its dot
    request.filterIndex = saveFilter_;
    const std::optional<SaveFileAnswer> answer = editor_.dialogs().saveFile(request);
    // A cancelled or empty answer leaves the remembered filter and path as they were.
    if (!answer || answer->path.isEmpty()) return;
    // The filter is kept only once a path is chosen, and the next save dialog opens with it.
    saveFilter_ = answer->filterIndex;
    rememberPath(settings, location::settings::kSavePerfsPath, answer->path);

    // Every box is read before anything is written: one that is not a number ends the save with
    // no file written and the model as it was.
    const bool keyedList = answer->filterIndex == kKeyedListFilter;
    // The boxes go into a copy first, so a throw in takeValues leaves editor_.model() untouched.
    tables::EditorModel next = editor_.model();
    takeValues(next, !keyedList);
    // The model is stored before the write, so a failed write still leaves the model holding the
    // boxes' values.
    editor_.model() = next;
    const QByteArray bytes = keyedList ? ownfiles::writeKeyedPerformanceFile(next)
                                       : ownfiles::writeSectionedPerformanceFile(next);
    // The status line changes only on success; on failure writeOwnFile's error box is all the user
    // sees.
    if (writeOwnFile(editor_.messages(), answer->path, bytes))
        editor_.setStatus(QLatin1String(kSaved));
}

void PerformanceFileCommands::takeValues(tables::EditorModel& into, bool withTyreBrands) const {
    // Team and driver data always; the tyre-brand flag is added only when withTyreBrands is set.
    app::takeValues(
        editor_.fields(), into,
        values::TeamData | values::DriverData | (withTyreBrands ? values::TyreBrands : 0u));
}

}  // namespace pw::app
