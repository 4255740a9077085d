/*
 * Records the window's edits as undoable steps and plays them back. Each user action ends in push
 * or typed, which capture the window through EditState, compare it with baseline_, move baseline_
 * forward and push an EditStepCommand holding the difference. Typing in one box carries that box's
 * index, so that its keystrokes merge into one step. Undo and redo call back into play, which sets
 * playing_ so that the reactions the replay triggers record nothing, then captures the baseline
 * again. connectAll wires the boxes, preview, swatches, steppers and Edit actions to these entry
 * points, and keeps the action captions and the window's modified mark in step with the stack.
 */
#include "app/commands/EditHistory.h"

#include <QAction>
#include <QApplication>
#include <QUndoCommand>

#include "app/Editor.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/MouseActions.h"
#include "app/dialogs/UserPrompts.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/BoxLabels.h"
#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "app/window/PreviewPane.h"

namespace pw::app {

// One step of the history. Pushing it does nothing (the window already shows it); undo and redo
// play it backwards and forwards.
class EditStepCommand : public QUndoCommand {
public:
    static constexpr int kTypingId = 1;

    EditStepCommand(EditHistory& history, const QString& text, EditStep step, int typingBox,
                    bool mergeable, bool keepsSelection)
        : history_(history),
          step_(std::move(step)),
          typingBox_(typingBox),
          mergeable_(mergeable),
          keepsSelection_(keepsSelection) {
        setText(text);
    }

    // Every typing step shares kTypingId, so QUndoStack offers each one to mergeWith on the step
    // below it. Any other step returns -1 and never merges.
    int id() const override { return typingBox_ >= 0 ? kTypingId : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        // QUndoStack only offers a command with the same id, so the cast holds. A step from
        // another box starts a new step, and so does one not marked mergeable, such as the first
        // keystroke after the focus moved.
        const auto* later = static_cast<const EditStepCommand*>(other);
        if (later->typingBox_ != typingBox_ || !later->mergeable_) return false;
        step_.absorb(later->step_);
        // Typing that ends where it began leaves no step behind.
        setObsolete(step_.empty());
        return true;
    }

    // QUndoStack::push calls redo at once. That first call is skipped because the window already
    // shows the step and baseline_ already matches it; later calls play the step forward.
    void redo() override {
        if (pushed_) history_.play(step_, false, keepsSelection_);
        pushed_ = true;
    }
    void undo() override { history_.play(step_, true, keepsSelection_); }

private:
    EditHistory& history_;
    EditStep step_;
    int typingBox_;
    bool mergeable_;
    bool keepsSelection_;
    bool pushed_ = false;
};

// The baseline is captured at construction, so the first step is measured against the window as it
// stood then. Once the stack holds kLimit steps, the oldest steps are dropped.
EditHistory::EditHistory(Editor& editor)
    : QObject(&editor), editor_(editor), state_(editor), baseline_(state_.capture()) {
    stack_.setUndoLimit(kLimit);
    rememberTeamNames();
}

EditHistory::~EditHistory() {
    // The stack clears itself as it goes; the window's actions may be gone by then.
    stack_.disconnect(this);
}

// A team with an empty name is shown by its one-based number: team 0 reads "Team 1".
QString EditHistory::teamLabel(int team) const {
    const QString& name = teamNames_[team];
    return name.isEmpty() ? QStringLiteral("Team %1").arg(team + 1) : name;
}

// Runs after every baseline move, so that step labels use the names the user saw before the step.
void EditHistory::rememberTeamNames() {
    for (int t = 0; t < tables::kTeamCount; ++t)
        teamNames_[t] = editor_.fields().text(names::teamsCaption(t));
}

QString EditHistory::boxLabel(const QString& componentName) const {
    return app::boxLabel(componentName, [this](int team) { return teamLabel(team); });
}

// Only "LMDEdit" names carry a field id, the digits after those seven letters; other names give 0.
// This runs before push, so baseline_ still holds the state from before the drag.
QString EditHistory::dragLabel(int textIndex) const {
    const QString name = state_.textName(textIndex);
    const int fieldId = name.startsWith(QLatin1String("LMDEdit")) ? name.mid(7).toInt() : 0;
    if (!MouseActions::isDirectionField(fieldId)) return boxLabel(name);
    // A direction box's drag also moves the pitch: the step names what it changed.
    const QString pitch = names::cameraField(fieldId + 10);
    const auto changed = [this](int index) {
        return state_.edits()[index]->text() != baseline_.texts[index];
    };
    const int pitchIndex = state_.textIndex(pitch);
    if (pitchIndex < 0 || !changed(pitchIndex)) return boxLabel(name);
    if (!changed(textIndex)) return boxLabel(pitch);
    return boxLabel(name) + QStringLiteral(" and Pitch");
}

// Ignored while a step plays, or the replay would record itself. The baseline moves forward even
// when nothing changed. openTyping_ is reset only when a step is pushed, so typing after a command
// starts a fresh step.
void EditHistory::push(const QString& what, bool keepsSelection) {
    if (playing_) return;
    EditSnapshot now = state_.capture();
    EditStep step = difference(baseline_, now);
    baseline_ = std::move(now);
    rememberTeamNames();
    if (step.empty()) return;
    openTyping_ = -1;
    stack_.push(new EditStepCommand(*this, what, std::move(step), -1, false, keepsSelection));
}

// The label is taken before rememberTeamNames, so a step that types a team name is labelled with
// the old name. Typing "ab" in box 5 pushes two commands, and the second merges into the first
// because openTyping_ is already 5.
void EditHistory::typed(int textIndex) {
    if (playing_) return;
    EditSnapshot now = state_.capture();
    EditStep step = difference(baseline_, now);
    baseline_ = std::move(now);
    const QString what = boxLabel(state_.textName(textIndex));
    rememberTeamNames();
    if (step.empty()) return;
    const bool mergeable = openTyping_ == textIndex;
    openTyping_ = textIndex;
    stack_.push(new EditStepCommand(*this, what, std::move(step), textIndex, mergeable, false));
}

// With keepsSelection, the team selected now is passed so that apply ends on it. Afterwards the
// baseline is captured from the window rather than taken from the step, so it matches whatever the
// reactions left.
void EditHistory::play(const EditStep& step, bool undo, bool keepsSelection) {
    playing_ = true;
    openTyping_ = -1;
    std::optional<int> showTeam;
    if (keepsSelection) showTeam = editor_.model().SelectedTeam;
    runGuarded(editor_.messages(), [&] { state_.apply(step, undo, baseline_, showTeam); });
    baseline_ = state_.capture();
    rememberTeamNames();
    playing_ = false;
}

// The baseline is left as it is; startFromHere takes the new one.
void EditHistory::forget() {
    stack_.clear();
    openTyping_ = -1;
}

// setClean after clear makes the empty stack the clean state, so hasUnexportedEdits stays false
// until the next step.
void EditHistory::startFromHere() {
    stack_.clear();
    openTyping_ = -1;
    baseline_ = state_.capture();
    rememberTeamNames();
    stack_.setClean();
    emit baselineTaken();
}

// Unlike startFromHere, the steps stay. The current index becomes clean, and undoing past it marks
// the window modified again.
void EditHistory::exported() {
    // Export All forgets the picture exchanges it carried out; the state follows it.
    baseline_ = state_.capture();
    rememberTeamNames();
    openTyping_ = -1;
    stack_.setClean();
    emit baselineTaken();
}

bool EditHistory::mayDiscardEdits() {
    // Settling first makes a drag whose button never came up count as an unexported edit.
    settle();
    return !hasUnexportedEdits() || editor_.messages().askDiscardEdits();
}

bool EditHistory::mayClose() {
    settle();
    if (!hasUnexportedEdits()) return true;
    switch (editor_.messages().askBeforeQuit()) {
        case UnexportedAnswer::ExportAll:
            editor_.exportAll();
            // A failed Export All keeps the window open with the edits in it.
            return !hasUnexportedEdits();
        case UnexportedAnswer::Discard:
            return true;
        case UnexportedAnswer::Cancel:
            break;
    }
    return false;
}

void EditHistory::updateActions() {
    MainWindow& window = editor_.window();
    // An empty step name leaves the bare verb "&Undo"; otherwise the caption reads "&Undo Move
    // <row>".
    const auto caption = [](const char* verb, const QString& what) {
        return what.isEmpty() ? QLatin1String(verb) : QLatin1String(verb) + QLatin1Char(' ') + what;
    };
    window.undoAction()->setText(caption("&Undo", stack_.undoText()));
    window.undoAction()->setEnabled(stack_.canUndo());
    window.redoAction()->setText(caption("&Redo", stack_.redoText()));
    window.redoAction()->setEnabled(stack_.canRedo());
}

void EditHistory::connectAll() {
    MainWindow& window = editor_.window();
    const WindowFields& fields = editor_.fields();

    // Typing: the step is taken once the box's own reactions have run (they are connected to
    // textChanged before this), so it holds the model values they changed.
    for (int i = 0; i < state_.edits().size(); ++i) {
        FieldEdit* edit = state_.edits()[i];
        // pendingTyped_ marks a change as the user's own. The textChanged handler, connected after
        // the box's reactions, records the step only for that box. Programmatic text changes carry
        // no textEdited and so record nothing.
        connect(edit, &QLineEdit::textEdited, this, [this, i] { pendingTyped_ = i; });
        connect(edit, &QLineEdit::textChanged, this, [this, i] {
            if (pendingTyped_ != i) return;
            pendingTyped_ = -1;
            typed(i);
        });
        // A drag on the box is one step, taken when the button comes up.
        connect(edit, &FieldEdit::released, this, [this, i] { record(dragLabel(i)); });
    }
    // When the focus leaves the box being typed in, its merge closes, so coming back to the box
    // starts a new step. The box is matched by its object name.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (openTyping_ >= 0 && old && old->objectName() == state_.textName(openTyping_))
            openTyping_ = -1;
    });

    PreviewPane* pane = window.previewPane();
    connect(pane, &PreviewPane::mousePressed, this,
            [this](Qt::MouseButton button, QPoint) { previewButton_ = button; });
    // A middle-button drag in the preview is labelled "Turn", and any other button "Move",
    // followed by the selected camera's row.
    connect(pane, &PreviewPane::mouseReleased, this, [this] {
        const QString row = camrows::rowLabel(editor_.model().SelectedCamera);
        record((previewButton_ == Qt::MiddleButton ? QStringLiteral("Turn ")
                                                   : QStringLiteral("Move ")) +
               row);
    });

    // Double-clicking a team's arm or rim swatch and stepping its brand or gear stepper each
    // record one step named after that widget.
    for (int t = 0; t < tables::kTeamCount; ++t) {
        for (bool arm : {true, false}) {
            const QString swatch = arm ? names::armSwatch(t, 0) : names::rimSwatch(t, 0);
            connect(fields.swatch(swatch), &ColourSwatch::doubleClicked, this,
                    [this, swatch] { record(boxLabel(swatch)); });
        }
        for (const QString& stepper : {names::brandStepper(t), names::gearStepper(t)})
            connect(fields.stepper(stepper), &Stepper::stepped, this,
                    [this, stepper] { record(boxLabel(stepper)); });
    }

    connect(window.undoAction(), &QAction::triggered, this, [this] {
        // Settling before undo makes an unrecorded change its own step, so undo reverts that
        // change instead of the step below it.
        settle();
        stack_.undo();
    });
    connect(window.redoAction(), &QAction::triggered, this, [this] { stack_.redo(); });
    // Any change to the stack refreshes both actions' captions and enabled states.
    connect(&stack_, &QUndoStack::indexChanged, this, [this] { updateActions(); });
    connect(&stack_, &QUndoStack::canUndoChanged, this, [this] { updateActions(); });
    connect(&stack_, &QUndoStack::canRedoChanged, this, [this] { updateActions(); });
    connect(&stack_, &QUndoStack::undoTextChanged, this, [this] { updateActions(); });
    connect(&stack_, &QUndoStack::redoTextChanged, this, [this] { updateActions(); });
    connect(&stack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { editor_.window().setWindowModified(!clean); });
    updateActions();
    // The window asks mayClose before it closes.
    window.setCloseGuard([this] { return mayClose(); });
}

}  // namespace pw::app
