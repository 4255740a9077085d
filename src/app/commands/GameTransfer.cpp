#include "app/commands/GameTransfer.h"

#include <QDir>
#include <stdexcept>

#include "app/Editor.h"
#include "app/commands/DefaultCommands.h"
#include "app/commands/EditHistory.h"
#include "app/commands/FieldReactions.h"
#include "app/commands/GameLocationCommands.h"
#include "app/commands/GameRestoreCommand.h"
#include "app/commands/SelectionController.h"
#include "app/commands/ValueBoxes.h"
#include "app/dialogs/UserPrompts.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/Stepper.h"
#include "app/window/CommandStrip.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "app/window/QuickCamBar.h"
#include "core/archive/TyrePositions.h"
#include "core/backup/UnfinishedWork.h"
#include "core/bytes/GamePaths.h"
#include "core/bytes/Text.h"
#include "core/images/TeamImages.h"
#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"
#include "core/tables/Conversions.h"
#include "core/tables/Defaults.h"
#include "core/tables/ExeTables.h"
#include "core/tables/SaveState.h"
#include "core/tables/TyreBrands.h"
#include "core/transfer/ExportAll.h"
#include "core/values/GameRead.h"
#include "core/values/NamedValues.h"

namespace pw::app {

namespace {
constexpr char kChooseGameMessage[] = "Please choose your GP4 folder";
constexpr char kImportFailedStatus[] =
    "Import failed: choose the game with Options > \"Change GP4 Path\"";
constexpr char kNothingImported[] =
    "Nothing has been exported: the last Import All did not succeed. Run Import All again, or "
    "choose the game with Options > \"Change GP4 Path\".";

// Export All refused before the game's files were opened for writing.
class ExportRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
}  // namespace

// ---- Import All
// ----------------------------------------------------------------------------------

void GameTransfer::importAll() {
    // Whatever was imported before no longer matches what the window will show if this fails.
    editor_.setImportedGame(std::nullopt);
    location::SettingsStore& settings = editor_.settings();
    const location::GameInstall game = location::ResolveGameFolder(settings);
    if (!game.found) {
        editor_.messages().show(QLatin1String(kChooseGameMessage));
        editor_.location().ChooseGP4Path();
        return;
    }
    try {
        try {
            editor_.restore().offerUnfinishedExport(game.folder);
        } catch (const bytes::GameFileError& e) {
            // A backup that cannot be put back does not keep the game from being imported.
            editor_.messages().showError(e.message());
        }
        importGame(game);
    } catch (...) {
        editor_.setStatus(QLatin1String(kImportFailedStatus));
        throw;
    }
}

void GameTransfer::importGame(const location::GameInstall& game) {
    location::SettingsStore& settings = editor_.settings();
    tables::EditorModel& model = editor_.model();

    // What the window held before is gone: no step may lead back into it.
    editor_.history().forget();
    model.EditsLive = 0;
    editor_.teamImages().resetTeamImages();
    editor_.selector().lightQuickCam(0);

    // What each game file is before it is read: Export All writes only into the same bytes.
    const transfer::GameFiles gameFiles = transfer::LocateGameFiles(game, settings);
    transfer::ImportRecord record = transfer::RecordImport(gameFiles);
    // Import All's reading sequence; the window then says what the reads said, in their order,
    // and shows the defaults that took the place of what was missing.
    const values::GameRead read =
        values::ReadGame(values::GameFilePaths{gameFiles.folder, gameFiles.exe, gameFiles.saveState,
                                               gameFiles.carsArchive},
                         model);
    model = read.model;
    for (const QString& note : read.notes) editor_.messages().show(note);
    showReadTyrePositions(read.wheels, read.archiveError.has_value());
    if (!read.saveStateFound)
        editor_.defaults().DefaultBrands();
    else
        showValues(editor_.fields(), model, values::TyreBrands);
    editor_.teamImages().importGPIs(model.SelectedTeam);

    const bool showShapeNames = !model.teams[0].carShapeName.isEmpty();
    showValues(editor_.fields(), model,
               values::Cockpit | values::TeamPositions | values::SteeringWheels | values::TeamData |
                   values::DriverData | values::Cameras |
                   (showShapeNames ? values::CarShapeNames : 0u));
    for (int t = 0; t < tables::kTeamCount; ++t)
        editor_.showTeamCaption(t, bytes::Mister(bytes::textFromRecord(model.teams[t].teamName)));

    model.SelectedCamera = tables::camrows::kCockpit;
    model.EditsLive = 1;
    record.game.versionByte = model.versionByte;
    editor_.setImportedGame(record);
    editor_.saveSelection().selectAllOnNextShow();
    editor_.selector().HighSelCam();
    // Team 0 is selected as a click on its arm colour would select it.
    editor_.selector().CarRefresh(0);
    editor_.setStatus(QStringLiteral("Import Done"));
    editor_.history().startFromHere();
}

void GameTransfer::readTyrePositions() {
    location::SettingsStore& settings = editor_.settings();
    const QString archive =
        location::CarsArchivePath(location::ResolveGameFolder(settings), settings);
    // Another cars archive chosen after Import All: the record of what was read follows it.
    if (editor_.importedGame() && editor_.importedGame()->carsArchive != archive) {
        transfer::ImportRecord record = *editor_.importedGame();
        transfer::RecordArchive(record, archive);
        editor_.setImportedGame(record);
    }
    const values::WheelsRead read = values::ReadWheelPositions(archive, editor_.model());
    if (read.note) editor_.messages().show(*read.note);
    showReadTyrePositions(read.result, read.error.has_value());
}

void GameTransfer::showReadTyrePositions(archive::TyreReadResult result, bool damaged) {
    if (damaged) return;
    switch (result) {
        case archive::TyreReadResult::ArchiveMissing:
            editor_.defaults().DefaultTPClick();
            // While Import All fills the fields quietly the model has not followed them yet.
            editor_.reactions().tyrePositionsFromFields();
            break;
        case archive::TyreReadResult::NoCollisionMesh:
            break;
        case archive::TyreReadResult::Read:
            showValues(editor_.fields(), editor_.model(), values::TyrePositions);
            break;
    }
}

// ---- Export All
// ----------------------------------------------------------------------------------

void GameTransfer::exportAll() {
    // Without a successful Import All the fields hold nothing of the game in use.
    if (!editor_.gameImported()) throw ExportRefused(kNothingImported);
    const WindowFields& fields = editor_.fields();
    // Every field is parsed into a copy first: a field that is not a number stops the command
    // before any file is opened, and leaves the model as it was.
    tables::EditorModel next = editor_.model();
    takeValues(fields, next, values::ExportedSections);
    tables::EditorModel& model = editor_.model();
    model = next;

    location::SettingsStore& settings = editor_.settings();
    const transfer::GameFiles files =
        transfer::LocateGameFiles(location::ResolveGameFolder(settings), settings);
    std::optional<transfer::ExportResult> exported;
    try {
        exported =
            transfer::ExportAll(model, files, *editor_.importedGame(),
                                [this](const QString& note) { editor_.messages().show(note); });
    } catch (const backup::UnfinishedWorkError&) {
        // Left by another program since the import: the same question as at start. The export
        // wrote nothing; whichever the answer, the game is no longer the one imported.
        editor_.restore().offerUnfinishedExport(files.folder);
        throw;
    }
    const transfer::ExportResult& result = *exported;
    editor_.setImportedGame(result.record);
    editor_.teamImages().picturesExchanged();
    editor_.setStatus(QStringLiteral("Export Done"));
    if (!result.afterNote.isEmpty()) editor_.messages().show(result.afterNote);
}

}  // namespace pw::app
