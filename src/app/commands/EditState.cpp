/*
 * Turns the window into comparable snapshots and back. EditState's constructor fixes the order of
 * the widgets once, and capture reads them in that order. difference compares two captures into an
 * EditStep, and absorb merges two consecutive steps into one. apply writes a step's before or
 * after values back through the widgets, so that their reactions update the model, then sets the
 * model-only values exactly. Picture exchanges are handled as a list rather than by index:
 * difference splits the two lists where they stop agreeing, and apply undoes or redoes them by
 * exchanging again.
 */
#include "app/commands/EditState.h"

#include <algorithm>
#include <cstring>

#include "app/Editor.h"
#include "app/commands/SelectionController.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "core/images/TeamImages.h"
#include "core/location/SettingsStore.h"

namespace pw::app {

namespace {

// Bit for bit: a float the user never touched must come back exactly as it was read.
template <typename T>
bool sameBits(const T& a, const T& b) {
    // memcmp also treats 0.0 and -0.0 as different and two NaNs with equal bits as the same,
    // unlike ==.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Both vectors come from capture over the same widgets, so they have the same length. For example,
// texts {"a","b"} then {"a","c"} give one change {1, "b", "c"}.
template <typename T>
void compareAll(const QVector<T>& before, const QVector<T>& after,
                std::vector<EditStep::Change<T>>& into) {
    for (int i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) into.push_back({i, before[i], after[i]});
}

// Merges the entries of `later` into `into`: an index present in both keeps its first value
// before and takes the later value after; entries back at their start are dropped.
template <typename T>
void absorbAll(std::vector<EditStep::Change<T>>& into,
               const std::vector<EditStep::Change<T>>& later) {
    // Typing in one box: {3, "a", "ab"} absorbing {3, "ab", "a"} becomes {3, "a", "a"}, which the
    // erase below removes.
    for (const auto& change : later) {
        auto it = std::find_if(into.begin(), into.end(),
                               [&](const auto& c) { return c.index == change.index; });
        if (it == into.end())
            into.push_back(change);
        else
            it->after = change.after;
    }
    into.erase(
        std::remove_if(into.begin(), into.end(), [](const auto& c) { return c.before == c.after; }),
        into.end());
}

// The same rule for the single cockpit and tyre entries. Equality here is bitwise, so a float put
// back to the value it was read with drops out.
template <typename T>
void absorbOne(std::optional<EditStep::Change<T>>& into,
               const std::optional<EditStep::Change<T>>& later) {
    if (!later) return;
    if (!into)
        into = later;
    else
        into->after = later->after;
    if (sameBits(into->before, into->after)) into.reset();
}

// Exchanges the pictures of two teams; two exchanges of the same teams in a row cancel out, so
// that an undone exchange leaves Export All nothing to copy.
void exchangePictures(tables::EditorModel& model, const std::pair<int, int>& teams) {
    images::exchangeTeamImages(model, teams.first, teams.second);
    auto& pending = model.PendingImageSwaps;
    const size_t n = pending.size();
    // Only the last two entries are compared: {(1,2),(1,2)} shrinks to {}.
    if (n >= 2 && pending[n - 1] == pending[n - 2]) pending.resize(n - 2);
}

template <typename T>
void putAll(QVector<T>& values, const std::vector<EditStep::Change<T>>& changes, bool undo) {
    // Undo writes each entry's before value and redo its after value, at the entry's index.
    for (const auto& change : changes) values[change.index] = undo ? change.before : change.after;
}

}  // namespace

bool EditStep::empty() const {
    return texts.empty() && colours.empty() && positions.empty() && !cockpit && !tyres &&
           shapeNames.empty() && exchangesDropped.empty() && exchangesAdded.empty();
}

void EditStep::absorb(const EditStep& later) {
    absorbAll(texts, later.texts);
    absorbAll(colours, later.colours);
    absorbAll(positions, later.positions);
    absorbOne(cockpit, later.cockpit);
    absorbOne(tyres, later.tyres);
    absorbAll(shapeNames, later.shapeNames);
    // The later step drops from the end of what this one left, then adds.
    size_t drop = later.exchangesDropped.size();
    const size_t fromAdded = std::min(drop, exchangesAdded.size());
    exchangesAdded.resize(exchangesAdded.size() - fromAdded);
    drop -= fromAdded;
    exchangesDropped.insert(exchangesDropped.begin(), later.exchangesDropped.begin(),
                            later.exchangesDropped.begin() + std::ptrdiff_t(drop));
    exchangesAdded.insert(exchangesAdded.end(), later.exchangesAdded.begin(),
                          later.exchangesAdded.end());
}

EditStep difference(const EditSnapshot& before, const EditSnapshot& after) {
    EditStep step;
    compareAll(before.texts, after.texts, step.texts);
    compareAll(before.colours, after.colours, step.colours);
    compareAll(before.positions, after.positions, step.positions);
    if (!sameBits(before.cockpit, after.cockpit))
        step.cockpit = EditStep::Change<tables::CockpitPositions>{0, before.cockpit, after.cockpit};
    if (!sameBits(before.tyres, after.tyres))
        step.tyres = EditStep::Change<decltype(before.tyres)>{0, before.tyres, after.tyres};
    for (int t = 0; t < tables::kTeamCount; ++t)
        if (before.shapeNames[t] != after.shapeNames[t])
            step.shapeNames.push_back({t, before.shapeNames[t], after.shapeNames[t]});
    const auto& b = before.exchanges;
    const auto& a = after.exchanges;
    // Before [(0,1),(2,3)] and after [(0,1),(4,5)] give dropped [(2,3)] and added [(4,5)].
    const auto common = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    step.exchangesDropped.assign(common.first, b.end());
    step.exchangesAdded.assign(common.second, a.end());
    return step;
}

// The names are sorted so the widget order, and with it every snapshot index, does not depend on
// the registry's own order. Boxes and captions share one text index space, with the captions after
// the boxes.
EditState::EditState(Editor& editor) : editor_(editor) {
    const FieldRegistry& registry = editor.window().fields();
    QStringList all = registry.names();
    all.sort();
    QStringList captionNames;
    for (int t = 0; t < tables::kTeamCount; ++t)
        captionNames << names::brandCaption(t) << names::gearCaption(t);
    for (const QString& name : all) {
        QWidget* widget = registry.find(name);
        if (auto* edit = qobject_cast<FieldEdit*>(widget)) {
            const bool camera = name.startsWith(QLatin1String("LMDEdit"));
            const int fieldId = camera ? name.mid(7).toInt() : 0;
            // The "Virtual Cam" row is a setting of this program, stored when the window closes,
            // never in the game files: its values are no game edit to undo, export or discard.
            if (std::any_of(location::settings::kVirtualCam.begin(),
                            location::settings::kVirtualCam.end(),
                            [fieldId](const auto& value) { return value.fieldId == fieldId; }))
                continue;
            edits_.push_back(edit);
            cameraFieldIds_.push_back(fieldId);
        } else if (auto* swatch = qobject_cast<ColourSwatch*>(widget)) {
            swatches_.push_back(swatch);
            swatchTeams_.push_back(name.mid(7).toInt() % 20);  // "PanelAC" / "PanelRC" + i (+20)
        } else if (auto* stepper = qobject_cast<Stepper*>(widget)) {
            steppers_.push_back(stepper);
        }
    }
    for (const QString& name : captionNames) captions_.push_back(registry.get<LabelPanel>(name));
    // Captions get field id 0, so cameraFieldIds_ has one entry per text.
    for (int i = 0; i < captions_.size(); ++i) cameraFieldIds_.push_back(0);
    teamNames_.fill(false, edits_.size() + captions_.size());
    // This runs last because textIndex needs edits_ and captions_ to be filled.
    for (int t = 0; t < tables::kTeamCount; ++t) teamNames_[textIndex(names::teamName(t))] = true;
}

QString EditState::textName(int index) const {
    // An index at or past edits_.size() refers to a caption.
    return index < edits_.size() ? edits_[index]->objectName()
                                 : captions_[index - edits_.size()]->objectName();
}

// Linear search over boxes, then captions; -1 when no text has that name.
int EditState::textIndex(const QString& name) const {
    for (int i = 0; i < edits_.size(); ++i)
        if (edits_[i]->objectName() == name) return i;
    for (int i = 0; i < captions_.size(); ++i)
        if (captions_[i]->objectName() == name) return int(edits_.size()) + i;
    return -1;
}

// Reads the widgets in the constructor's order, so indices match those of every other capture.
EditSnapshot EditState::capture() const {
    EditSnapshot s;
    s.texts.reserve(edits_.size() + captions_.size());
    for (const FieldEdit* edit : edits_) s.texts.push_back(edit->text());
    for (const LabelPanel* caption : captions_) s.texts.push_back(caption->text());
    for (const ColourSwatch* swatch : swatches_) s.colours.push_back(swatch->colourValue());
    for (const Stepper* stepper : steppers_) s.positions.push_back(stepper->position());
    const tables::EditorModel& model = editor_.model();
    s.cockpit = model.cockpit;
    s.tyres = model.tyres.wheel;
    for (int t = 0; t < tables::kTeamCount; ++t) s.shapeNames[t] = model.teams[t].carShapeName;
    s.exchanges = model.PendingImageSwaps;
    return s;
}

void EditState::setText(int index, const QString& text) const {
    if (index >= edits_.size()) {
        // Captions are written directly, with no camera selection and not through the editor's
        // fields.
        captions_[index - edits_.size()]->setText(text);
        return;
    }
    // A camera box reacts for the row of the box pressed last, so it is "pressed" first: the
    // preview turns to the camera that changes, as when the user edits it.
    if (cameraFieldIds_[index] > 0) editor_.selection().SelectedField = cameraFieldIds_[index];
    editor_.fields().setText(edits_[index]->objectName(), text);
}

void EditState::apply(const EditStep& step, bool undo, const EditSnapshot& from,
                      std::optional<int> showTeam) {
    // Only the step's entries are changed in the target; every other value stays as it was in
    // `from`, which play passes as the baseline.
    EditSnapshot target = from;
    putAll(target.texts, step.texts, undo);
    putAll(target.colours, step.colours, undo);
    putAll(target.positions, step.positions, undo);
    if (step.cockpit) target.cockpit = undo ? step.cockpit->before : step.cockpit->after;
    if (step.tyres) target.tyres = undo ? step.tyres->before : step.tyres->after;
    for (const auto& change : step.shapeNames)
        target.shapeNames[change.index] = undo ? change.before : change.after;

    // Texts, team names first: their reaction reads the "Virtual Cam" boxes back from the
    // settings, which a later pass puts right again where the target says otherwise.
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        for (bool names : {true, false}) {
            for (int i = 0; i < target.texts.size(); ++i) {
                if (teamNames_[i] != names) continue;
                const QString now =
                    i < edits_.size() ? edits_[i]->text() : captions_[i - edits_.size()]->text();
                if (now == target.texts[i]) continue;
                setText(i, target.texts[i]);
                changed = true;
            }
        }
        if (!changed) break;
    }
    bool steppersChanged = false;
    for (int i = 0; i < steppers_.size(); ++i) {
        if (steppers_[i]->position() == target.positions[i]) continue;
        steppers_[i]->setPosition(target.positions[i]);
        steppersChanged = true;
    }
    // If several swatches change, the team of the last one wins.
    std::optional<int> colouredTeam;
    for (int i = 0; i < swatches_.size(); ++i) {
        if (swatches_[i]->colourValue() == target.colours[i]) continue;
        swatches_[i]->setColourValue(target.colours[i]);
        colouredTeam = swatchTeams_[i];
    }

    tables::EditorModel& model = editor_.model();
    // Undo takes back the added exchanges in reverse order, then redoes the dropped ones in order;
    // redo does the opposite. Added [(1,2),(3,4)] are undone by exchanging (3,4) and then (1,2).
    const auto& takeBack = undo ? step.exchangesAdded : step.exchangesDropped;
    const auto& bringBack = undo ? step.exchangesDropped : step.exchangesAdded;
    for (auto it = takeBack.rbegin(); it != takeBack.rend(); ++it) exchangePictures(model, *it);
    for (const auto& exchange : bringBack) exchangePictures(model, exchange);
    // The reactions above rebuilt these from the boxes' rounded texts; the exact values go back.
    model.cockpit = target.cockpit;
    model.tyres.wheel = target.tyres;
    for (int t = 0; t < tables::kTeamCount; ++t) model.teams[t].carShapeName = target.shapeNames[t];

    PreviewInputs& preview = editor_.previewInputs();
    if (step.cockpit) preview.dashboardChanged = true;
    if (step.tyres) preview.tyresChanged = true;
    // The team to refresh is chosen in this order: showTeam, then the team of a changed swatch,
    // then the selected team when steppers, exchanges or shape names changed.
    if (showTeam)
        editor_.selector().CarRefresh(*showTeam);
    else if (colouredTeam)
        editor_.selector().CarRefresh(*colouredTeam);
    else if (steppersChanged || !step.exchangesAdded.empty() || !step.exchangesDropped.empty() ||
             !step.shapeNames.empty())
        editor_.selector().CarRefresh(model.SelectedTeam);
    if (!step.shapeNames.empty()) {
        // The selected team's shape name may have changed, so the current shape is read again and
        // the preview is told to reload it.
        model.currentShapeName = QString::fromLatin1(model.teams[model.SelectedTeam].carShapeName);
        preview.shapeChanged = true;
    }
    editor_.preview().requestRepaint();
}

}  // namespace pw::app
