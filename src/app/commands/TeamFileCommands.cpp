/*
 * Loads the editor's team files, camera sets and tyre sets into the model and the window, and
 * saves the window's values back as a team file or a camera set. connectCommands ties the load
 * action to a step with a caption and ties the save action to the save-selection dialog.
 * LoadTeamFile chooses a loader by file kind. Each loader reads and parses the whole file before
 * it touches the model, then fills the window fields while a guard keeps the model's EditsLive at
 * 0, and afterwards runs the field reactions or sets the status. SaveTeamFile takes every camera
 * and team value from the window before it asks for a path, and the filter chosen in the dialog
 * decides the format written.
 */
#include "app/commands/TeamFileCommands.h"

#include <QAction>
#include <algorithm>

#include "app/Editor.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/CommandSteps.h"
#include "app/commands/FieldReactions.h"
#include "app/commands/FileDialogPaths.h"
#include "app/commands/GameTransfer.h"
#include "app/commands/OwnFileIO.h"
#include "app/commands/ValueBoxes.h"
#include "app/dialogs/UserPrompts.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/Stepper.h"
#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "core/bytes/GamePaths.h"
#include "core/bytes/Text.h"
#include "core/location/SettingsStore.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/OwnFileKind.h"
#include "core/ownfiles/TeamFile.h"
#include "core/ownfiles/TyreSet.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"
#include "core/values/NamedValues.h"
#include "core/values/OwnFileValues.h"

namespace pw::app {

namespace {

// The load filter is a list of "description|patterns" pairs. Its first pair accepts all three of
// the extensions this file handles.
constexpr char kTeamFileLoadTitle[] = "Load CamSet";
constexpr char kTeamFileLoadFilter[] =
    "All readable files|*.car;*.cam;*.tyr|Car datas file (*.car)|*.car|Camset file (*.cam)|*.cam|"
    "Tyreset file (*.tyr)|*.tyr|All (*.*)|*.*";
constexpr char kTeamFileSaveTitle[] = "Save CamSet";
constexpr char kTeamFileSaveFilter[] = "Car data File (*.car)|*.car|CamSet File (*.cam)|*.cam";
constexpr char kTeamFileSaveSuffix[] = "car";
// This is the position of the "CamSet File" pair in kTeamFileSaveFilter, counting the team-file
// pair as 1, which is also saveFilter_'s starting value.
constexpr int kCameraSetFilter = 2;

constexpr char kTeamFileLoaded[] = "All Cameras have been loaded.";
constexpr char kCameraSetLoaded[] = "All Camset's Datas have been loaded.";
constexpr char kTyreSetLoaded[] = "Tyre Set loaded";
constexpr char kTeamFileSaved[] = "All Team Datas have been saved";
constexpr char kCameraSetSaved[] = "All Cameras have been saved";

// Sets EditsLive back when a fill ends, whichever way it ends.
class EditsLiveAfterFill {
public:
    // The constructor sets EditsLive to 0 and the destructor sets it to 1. A field write that
    // throws during a fill therefore still restores 1 while the stack unwinds.
    explicit EditsLiveAfterFill(tables::EditorModel& model) : model_(model) {
        model_.EditsLive = 0;
    }
    ~EditsLiveAfterFill() { model_.EditsLive = 1; }
    // Copying is deleted so that exactly one destructor restores EditsLive for each guard.
    EditsLiveAfterFill(const EditsLiveAfterFill&) = delete;
    EditsLiveAfterFill& operator=(const EditsLiveAfterFill&) = delete;

private:
    // The guard holds a reference, so it must not outlive the model it quiets.
    tables::EditorModel& model_;
};

}  // namespace

void TeamFileCommands::connectCommands() {
    MainWindow& window = editor_.window();
    MessageSink& messages = editor_.messages();
    // The kind of file loaded is known by the name the user chose.
    const auto loadStep = [this] {
        // For example, a remembered load path ending in "Team.CAM" gives "CAM", which becomes
        // "cam" and so the caption "Load Camera Set". Any other ending falls through to "Load Team
        // File".
        const QString chosen = rememberedPath(editor_.settings(), location::settings::kLoadTeamPath)
                                   .right(3)
                                   .toLower();
        return chosen == QLatin1String("cam")   ? QStringLiteral("Load Camera Set")
               : chosen == QLatin1String("tyr") ? QStringLiteral("Load Tyre Set")
                                                : QStringLiteral("Load Team File");
    };
    // Unlike the load, the save action does not go through connectStep: runGuarded sends anything
    // that showSaveSelection throws to the message sink.
    connectStep(editor_, window.loadTeamAction(), {loadStep, [this] { LoadTeamFile(); }});
    QObject::connect(window.saveTeamAction(), &QAction::triggered, &editor_,
                     [this, &messages] { runGuarded(messages, [this] { showSaveSelection(); }); });
}

// ---- Load ------------------------------------------------------------------------------------

void TeamFileCommands::LoadTeamFile() {
    // The dialog opens in the folder remembered under kLoadTeamPath. An empty result means the
    // user cancelled, and nothing happens.
    const QString chosen =
        chooseFileToLoad(editor_.settings(), editor_.dialogs(), location::settings::kLoadTeamPath,
                         kTeamFileLoadTitle, kTeamFileLoadFilter);
    if (chosen.isEmpty()) return;
    // A name whose kind is None does nothing and shows no message.
    switch (ownfiles::teamFileKindOf(chosen)) {
        case ownfiles::TeamFileKind::TeamFile:
            loadTeamFile(chosen);
            break;
        case ownfiles::TeamFileKind::CameraSet:
            loadCameraSet(chosen);
            break;
        case ownfiles::TeamFileKind::TyreSet:
            loadTyreSet(chosen);
            break;
        case ownfiles::TeamFileKind::None:
            break;
    }
}

void TeamFileCommands::loadTeamFile(const QString& path) {
    ownfiles::TeamFileContent content;
    // The parser runs inside readOwnFile, and content is used only after readOwnFile reports
    // success. A refused file therefore ends the load with the model untouched.
    if (!readOwnFile(
            editor_.messages(), path, ownfiles::kMaxTeamFileKindSize,
            [&](const QByteArray& bytes) { content = ownfiles::readTeamFile(bytes, path); }))
        return;
    // The file's blocks go over the values the window shows, so that teams and blocks the file
    // does not hold keep what the user sees. Worked out on a copy: a field that is not a number
    // stops the load before anything has changed.
    tables::EditorModel& model = editor_.model();
    tables::EditorModel next = model;
    // The false argument leaves tyre brands as the model already holds them; only positions and
    // steering wheels come from the window.
    if (content.versioned()) takeTeamValues(next, false);
    values::applyTeamFile(content, next);
    // The whole copy replaces the model only once both takeTeamValues and applyTeamFile have
    // returned.
    model = next;

    {
        EditsLiveAfterFill quiet(model);
        const ownfiles::TeamFileSelection& present = content.present;
        // Only camera records whose bit is set in the file's camera mask are written to the
        // window; the others keep what they show.
        for (int record : ownfiles::maskIndexes(present.cameras & ownfiles::kCameraMaskBits))
            showCamera(record, content.shownCamera(record));
        if (present.globals & ownfiles::GlobalChases) {
            editor_.fields().setCameraField(camrows::kChaseY, content.chaseY);
            editor_.fields().setCameraField(camrows::kChaseZ, content.chaseZ);
        }
        for (int team : ownfiles::maskIndexes(present.tyreBrands & ownfiles::kTeamMaskBits))
            showTyreBrand(team, content.teams[team].tyreBrand);
        if (present.globals & ownfiles::GlobalWheelPositions)
            showValues(editor_.fields(), model, values::TyrePositions);
        // Shape names are written for the lower of the file's name count and kTeamCount, so a
        // larger count in the file never indexes past the teams.
        for (int j = 0; j < std::min(content.shapeNameCount, tables::kTeamCount); ++j)
            editor_.fields().setText(names::carShapeName(j),
                                     bytes::Mister(QString::fromLatin1(content.shapeNames[j])));
        // Team positions are always shown. Steering wheels are added only for the Version4 layout;
        // any other layout ORs in 0u, which adds nothing.
        showValues(editor_.fields(), model,
                   values::TeamPositions | (content.layout == ownfiles::TeamFileLayout::Version4
                                                ? values::SteeringWheels
                                                : 0u));
        // The cockpit boxes are refreshed for versioned files, or when the file sets either the
        // dashboard bit or the cockpit-wheel bit.
        if (content.versioned() ||
            (present.globals & (ownfiles::GlobalDashboard | ownfiles::GlobalCockpitWheel)))
            showValues(editor_.fields(), model, values::Cockpit);
    }

    // Once the window shows the file, the reactions that keep the model and the preview in step
    // with it run once.
    FieldReactions& reactions = editor_.reactions();
    // These calls run after the guard's scope has closed, with EditsLive back at 1.
    reactions.cockpitChanged(false, names::cockpitDash(0));
    reactions.tyrePositionChanged(names::tyrePosition(1));
    reactions.colourSwatchClicked(0);
    reactions.colourSwatchClicked(0);
    reactions.teamPositionChanged(FieldReactions::TeamPosition::Helmet, 0, names::helmetY(0));
    // A name read for the team on show must reach the preview even though the team stays the same.
    if (content.shapeNameCount > 0) editor_.previewInputs().shapeChanged = true;
    // The status is set only on a completed load; every failure path returns before this line.
    editor_.setStatus(QLatin1String(kTeamFileLoaded));
    editor_.preview().requestRepaint();
}

void TeamFileCommands::loadCameraSet(const QString& path) {
    ownfiles::CameraSetContent content;
    if (!readOwnFile(
            editor_.messages(), path, ownfiles::kMaxTeamFileKindSize,
            [&](const QByteArray& bytes) { content = ownfiles::readCameraSet(bytes, path); }))
        return;
    tables::EditorModel& model = editor_.model();
    // A camera set goes straight into the model; unlike a team file, there is no copy-and-commit
    // step.
    values::applyCameraSet(content, model);
    {
        EditsLiveAfterFill quiet(model);
        for (int record : ownfiles::maskIndexes(content.presentCameras & ownfiles::kCameraMaskBits))
            showCamera(record, content.shownCamera(record));
        // Chase values are written only when the set holds them; otherwise the window's chase
        // boxes keep their values.
        if (content.hasChases) {
            editor_.fields().setCameraField(camrows::kChaseY, content.shownChaseY());
            editor_.fields().setCameraField(camrows::kChaseZ, content.shownChaseZ());
        }
    }
    editor_.setStatus(QLatin1String(kCameraSetLoaded));
    editor_.preview().requestRepaint();
}

void TeamFileCommands::loadTyreSet(const QString& path) {
    ownfiles::TyreSetContent content;
    if (!readOwnFile(
            editor_.messages(), path, ownfiles::kMaxTeamFileKindSize,
            [&](const QByteArray& bytes) { content = ownfiles::readTyreSet(bytes, path); }))
        return;
    // Every team's brand is written through showTyreBrand, which also stores the brand in the
    // model. This path has no EditsLive guard and requests no repaint.
    for (int team = 0; team < tables::kTeamCount; ++team) showTyreBrand(team, content.brands[team]);
    editor_.setStatus(QLatin1String(kTyreSetLoaded));
}

void TeamFileCommands::showCamera(int record, const ownfiles::ShownCamera& shown) const {
    // shown[f] is indexed in the order of the CameraField values, so entry f goes to the box for
    // field f of this record.
    for (int f = 0; f < tables::kCameraFieldCount; ++f) {
        const auto field = tables::CameraField(f);
        editor_.fields().setCameraField(tables::cameraFieldId(record, field), shown[f]);
    }
}

void TeamFileCommands::showTyreBrand(int team, int brand) const {
    Stepper* stepper = editor_.fields().stepper(names::brandStepper(team));
    stepper->setPosition(brand);
    // A selector that cannot hold the brand (only the second team's offers McLaren) stops at its
    // nearest position; caption and model follow what the selector shows, as Export All reads it.
    const int shown = stepper->position();
    editor_.fields().setText(names::brandCaption(team),
                             QLatin1String(tables::TyreBrandNames[shown]));
    editor_.model().teams[team].tyreBrand = shown;
}

// ---- Save ------------------------------------------------------------------------------------

void TeamFileCommands::showSaveSelection() {
    // Returns without waiting; the actual save happens later, when the dialog's "Save" runs
    // SaveTeamFile.
    editor_.saveSelection().showSelection();
}

void TeamFileCommands::SaveTeamFile() {
    // Every value is read before the file dialog opens: a field that is not a number ends the
    // save there, with nothing written and the model as it was.
    const ownfiles::ShownCameras shown = shownCameras();
    tables::EditorModel& model = editor_.model();
    tables::EditorModel next = model;
    // true includes tyre brands, unlike a load, so the written file carries what the brand
    // selectors show.
    takeTeamValues(next, true);
    // The model is committed before the dialog opens, so it keeps the window's values even if the
    // user then cancels.
    model = next;

    location::SettingsStore& settings = editor_.settings();
    SaveFileRequest request;
    request.title = QLatin1String(kTeamFileSaveTitle);
    request.filter = QLatin1String(kTeamFileSaveFilter);
    request.defaultSuffix = QLatin1String(kTeamFileSaveSuffix);
    request.initialFolder =
        dialogFolderOf(rememberedPath(settings, location::settings::kSaveTeamPath));
    // The proposed name comes from the last loaded file, so saving offers that file's name in the
    // last save folder.
    request.initialName =
        bytes::fileNamePart(rememberedPath(settings, location::settings::kLoadTeamPath));
    // For example, if the last loaded file was "Team.cam", the dialog opens on filter 2 even when
    // the previous save used filter 1.
    if (request.initialName.right(3).toLower() == QLatin1String("cam"))
        saveFilter_ = kCameraSetFilter;
    request.filterIndex = saveFilter_;
    const std::optional<SaveFileAnswer> answer = editor_.dialogs().saveFile(request);
    // An empty answer or an empty path means the user cancelled: nothing is written and the filter
    // and folder are not remembered.
    if (!answer || answer->path.isEmpty()) return;
    saveFilter_ = answer->filterIndex;
    rememberPath(settings, location::settings::kSaveTeamPath, answer->path);

    // The format follows the filter chosen, never the extension typed.
    if (answer->filterIndex == kCameraSetFilter) {
        // A camera set is built only from the shown camera values. A team file combines the model,
        // those cameras and the selection from the save-selection dialog.
        if (save(answer->path, ownfiles::writeCameraSet(shown)))
            editor_.setStatus(QLatin1String(kCameraSetSaved));
    } else {
        const ownfiles::TeamFileSelection selection = editor_.saveSelection().selection();
        if (save(answer->path, ownfiles::writeTeamFile(model, shown, selection)))
            editor_.setStatus(QLatin1String(kTeamFileSaved));
    }
}

// Returns writeOwnFile's result; callers set their "saved" status only when it is true.
bool TeamFileCommands::save(const QString& path, const QByteArray& bytes) const {
    return writeOwnFile(editor_.messages(), path, bytes);
}

// Reads kCameraCount records of kCameraFieldCount fields each, plus the two chase boxes, all as
// the window currently shows them.
ownfiles::ShownCameras TeamFileCommands::shownCameras() const {
    const WindowFields& fields = editor_.fields();
    ownfiles::ShownCameras shown;
    for (int record = 0; record < tables::kCameraCount; ++record)
        for (int f = 0; f < tables::kCameraFieldCount; ++f)
            shown.records[record][f] =
                fields.cameraField(tables::cameraFieldId(record, tables::CameraField(f)));
    shown.chaseY = fields.cameraField(camrows::kChaseY);
    shown.chaseZ = fields.cameraField(camrows::kChaseZ);
    return shown;
}

void TeamFileCommands::takeTeamValues(tables::EditorModel& into, bool withTyreBrands) const {
    // The value sections are bit flags ORed together; withTyreBrands set to false contributes 0u.
    takeValues(editor_.fields(), into,
               values::TeamPositions | values::SteeringWheels |
                   (withTyreBrands ? values::TyreBrands : 0u));
}

}  // namespace pw::app
