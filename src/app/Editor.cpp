/*
 * Builds the controllers behind the main window's commands and wires them to the window's buttons,
 * actions and fields. Each controller is given a reference back to the Editor. Messages pass
 * through a counting sink, so boxesShown can report how many boxes appeared. The preview,
 * team-image and save-selection ports can be replaced, and passing null restores the window's or
 * built-in one. The edit history is connected last and feeds the change marks, whose count the
 * command strip shows.
 */
#include "app/Editor.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include "app/commands/ChangeCommands.h"
#include "app/commands/ChangeMarks.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/DefaultCommands.h"
#include "app/commands/EditHistory.h"
#include "app/commands/FieldReactions.h"
#include "app/commands/GameLocationCommands.h"
#include "app/commands/GameRestoreCommand.h"
#include "app/commands/GameTransfer.h"
#include "app/commands/MouseActions.h"
#include "app/commands/PerformanceFileCommands.h"
#include "app/commands/SelectionController.h"
#include "app/commands/TeamFileCommands.h"
#include "app/commands/TeamImagesController.h"
#include "app/commands/TeamSlotCommands.h"
#include "app/dialogs/UserPrompts.h"
#include "app/widgets/LabelPanel.h"
#include "app/window/CamerasPage.h"
#include "app/window/CommandStrip.h"
#include "app/window/ComponentNames.h"
#include "app/window/DriversPage.h"
#include "app/window/ImagesPage.h"
#include "app/window/MainWindow.h"
#include "app/window/PositionsPage.h"
#include "app/window/PreviewPane.h"
#include "app/window/SlotsPage.h"
#include "app/window/TeamsPage.h"
#include "app/window/WindowPlacement.h"
#include "core/location/SettingsStore.h"

namespace pw::app {

// messages_ refers to the sink that countedMessages_ owns, and teamImages_ starts as
// imagesController_. Each therefore relies on being initialized after its owner. Every controller
// receives *this before the constructor body has run.
Editor::Editor(MainWindow& window, location::SettingsStore& settings, MessageSink& messages,
               DialogRunner& dialogs)
    : QObject(&window),
      window_(window),
      settings_(settings),
      countedMessages_(std::make_unique<CountingMessageSink>(messages)),
      messages_(*countedMessages_),
      dialogs_(dialogs),
      fields_(window.fields()),
      windowPreview_(window.previewPane()),
      preview_(windowPreview_),
      imagesController_(std::make_unique<TeamImagesController>(*this)),
      teamImages_(imagesController_.get()),
      selector_(std::make_unique<SelectionController>(*this)),
      reactions_(std::make_unique<FieldReactions>(*this)),
      transfer_(std::make_unique<GameTransfer>(*this)),
      location_(std::make_unique<GameLocationCommands>(*this)),
      restore_(std::make_unique<GameRestoreCommand>(*this)),
      defaults_(std::make_unique<DefaultCommands>(*this)),
      teamSlots_(std::make_unique<TeamSlotCommands>(*this)),
      mouse_(new MouseActions(*this)),
      teamFiles_(std::make_unique<TeamFileCommands>(*this)),
      performanceFiles_(std::make_unique<PerformanceFileCommands>(*this)),
      history_(new EditHistory(*this)) {
    // The default handler quits the Qt event loop with code 0. terminate sets terminated_ before
    // calling it.
    terminateHandler_ = [] { QCoreApplication::exit(0); };
    // Qt calls the slots of one signal in the order they were connected. The order of these calls
    // therefore decides which reaction runs first.
    reactions_->connectAll();
    connectCommands();
    defaults_->connectAll();
    imagesController_->connectAll();
    teamSlots_->connectAll();
    mouse_->connectAll();
    teamFiles_->connectCommands();
    performanceFiles_->connectCommands();
    // Last: a step of typing or dragging is taken after the box's reactions have run.
    history_->connectAll();

    // Built after every connection, from the window's fields, tabs and the model.
    changeMarks_ = std::make_unique<ChangeMarks>(window.fields(), fields_, window.tabs(), model_);
    connect(history_, &EditHistory::baselineTaken, changeMarks_.get(), &ChangeMarks::takeBaseline);
    // A step of a command or an undo may change many boxes, some without a signal of their own.
    connect(&history_->stack(), &QUndoStack::indexChanged, changeMarks_.get(),
            &ChangeMarks::refreshAll);
    connect(changeMarks_.get(), &ChangeMarks::changedCountChanged, window.commandStrip(),
            &CommandStrip::setChangeCount);
    // Needs the change marks and the history, so it comes last.
    changeCommands_ = std::make_unique<ChangeCommands>(*changeMarks_, *history_, window);
    changeCommands_->connectAll();
}

Editor::~Editor() = default;

int Editor::boxesShown() const {
    return countedMessages_->boxesShown();
}

void Editor::setPreview(PreviewSurface* preview) {
    // Null restores the window's own preview pane.
    preview_.setTarget(preview ? preview : windowPreview_);
}
void Editor::setTeamImages(TeamImagesPort* images) {
    // Null falls back to the editor's own images controller.
    teamImages_ = images ? images : imagesController_.get();
}
void Editor::setSaveSelection(SaveSelectionPort* dialog) {
    // Null falls back to noSaveSelection_. Whichever port is chosen gets the save handler, which
    // runs SaveTeamFile under runGuarded.
    saveSelection_ = dialog ? dialog : &noSaveSelection_;
    saveSelection_->setSaveHandler(
        [this] { runGuarded(messages_, [this] { teamFiles_->SaveTeamFile(); }); });
}

void Editor::setStatus(const QString& text) {
    window_.commandStrip()->setStatus(text);
}
QString Editor::status() const {
    return window_.commandStrip()->status();
}

void Editor::showTeamCaption(int team, const QString& caption) {
    // The same caption is shown on the Teams, Positions and Images pages, and on the
    // save-selection port.
    for (const QString& name :
         {names::teamsCaption(team), names::positionsCaption(team), names::imagesCaption(team)})
        fields_.panel(name)->setText(caption);
    saveSelection_->setTeamLabel(team, caption);
}

void Editor::importAll() {
    // Importing replaces what is shown, so the user is asked first. A refusal returns without
    // importing.
    if (!history_->mayDiscardEdits()) return;
    runGuarded(messages_, [this] { transfer_->importAll(); });
}

void Editor::exportAll() {
    // The history is settled before the export runs. It is told exported() only when the guarded
    // export succeeded.
    history_->settle();
    if (runGuarded(messages_, [this] { transfer_->exportAll(); })) history_->exported();
}

void Editor::terminate() {
    terminated_ = true;
    if (terminateHandler_) terminateHandler_();
}

void Editor::saveVirtualCam() {
    std::vector<std::pair<QString, QString>> values;
    // One setting per kVirtualCam entry, taken from the text of that camera field.
    for (const auto& value : location::settings::kVirtualCam)
        values.emplace_back(QLatin1String(value.name),
                            fields_.text(names::cameraField(value.fieldId)));
    settings_.write(QLatin1String(location::settings::kSection), values);
}

void Editor::connectCommands() {
    CommandStrip* strip = window_.commandStrip();
    connect(strip->importButton(), &QPushButton::clicked, this, &Editor::importAll);
    connect(strip->exportButton(), &QPushButton::clicked, this, &Editor::exportAll);
    connect(window_.importAllAction(), &QAction::triggered, this, &Editor::importAll);
    connect(window_.exportAllAction(), &QAction::triggered, this, &Editor::exportAll);

    // On closing, the virtual-camera values and the window placement are written to the same
    // settings section. This runs guarded, so an error becomes a message instead of escaping.
    connect(&window_, &MainWindow::closing, this, [this] {
        runGuarded(messages_, [this] {
            saveVirtualCam();
            settings_.write(QLatin1String(location::settings::kSection),
                            windowPlacementValues(window_));
        });
    });
    // Changing the game path and restoring game files both ask first whether edits may be
    // discarded. The cars-archive and images-path changes do not.
    connect(window_.changeGamePathAction(), &QAction::triggered, this, [this] {
        if (history_->mayDiscardEdits())
            runGuarded(messages_, [this] { location_->ChooseGP4Path(); });
    });
    connect(window_.changeCarsWadAction(), &QAction::triggered, this,
            [this] { runGuarded(messages_, [this] { location_->ChangeCarswad(); }); });
    connect(window_.changeImagesPathAction(), &QAction::triggered, this,
            [this] { runGuarded(messages_, [this] { location_->ChangeImagesPath1Click(); }); });
    connect(window_.restoreGameFilesAction(), &QAction::triggered, this, [this] {
        if (history_->mayDiscardEdits())
            runGuarded(messages_, [this] { restore_->RestoreGameFiles(); });
    });

    // The Slots page's labels follow the chosen operation.
    SlotsPage* slotsPage = window_.slotsPage();
    // The page's labels are updated from the operation box's new index.
    connect(slotsPage->operation(), &QComboBox::currentIndexChanged, this,
            [slotsPage](int index) { slotsPage->showOperationLabels(index); });
}

}  // namespace pw::app
