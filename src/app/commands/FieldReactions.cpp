/*
 * Wires the main window's editable fields, labels, colour swatches, steppers and quick-camera
 * buttons to handlers that carry each edit into the editor model, the selection and the preview.
 * connectAll makes the connections, and each connection captures the field id, team index or field
 * name by value so that one handler can serve many widgets. The handlers for camera,
 * team-position, cockpit and tyre fields first check live(), so text that changes while EditsLive
 * is zero, or that is empty or a lone minus sign, is ignored. Most handlers run their work through
 * guarded, which passes it to runGuarded together with the editor's messages. Team edits end in
 * the selection controller's CarRefresh, while camera, cockpit and tyre edits write the model
 * directly and ask the preview to repaint.
 */
#include "app/commands/FieldReactions.h"

#include <QPushButton>

#include "app/AppInfo.h"
#include "app/Editor.h"
#include "app/commands/CommandErrors.h"
#include "app/commands/SelectionController.h"
#include "app/dialogs/UserPrompts.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/CameraRows.h"
#include "app/window/CamerasPage.h"
#include "app/window/CommandStrip.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "app/window/QuickCamBar.h"
#include "core/bytes/Text.h"
#include "core/location/SettingsStore.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"

namespace pw::app {

// The lambdas passed here capture the handler's locals by reference, and runGuarded receives them
// together with the editor's messages.
void FieldReactions::guarded(const std::function<void()>& reaction) {
    runGuarded(editor_.messages(), reaction);
}

// Returns true only while edits are live (EditsLive above zero) and the text can be a value. Empty
// text and a lone "-" are states a user passes through while typing, so they are skipped rather
// than parsed. Example: typing "-5" gives two changes; "-" is ignored and "-5" reaches the
// handler.
bool FieldReactions::live(const QString& text) const {
    return editor_.model().EditsLive > 0 && !text.isEmpty() && text != QLatin1String("-");
}

void FieldReactions::connectAll() {
    const WindowFields& fields = editor_.fields();
    MainWindow& window = editor_.window();
    SelectionController& selector = editor_.selector();
    // Every numeric field connected below uses this helper, so a key the field refuses sounds the
    // editor's beep.
    auto beepOnRejectedKey = [this](FieldEdit* field) {
        QObject::connect(field, &FieldEdit::keyRejected, &editor_,
                         [this] { editor_.messages().beep(); });
    };

    // Camera fields of the Cameras page (not the "Positions Tab" box, not the Details page).
    for (const camrows::Row& row : camrows::kPageRows) {
        // A camera row owns several field ids, and all three signals of a field carry its id, so
        // one handler per signal serves every field of the page.
        for (int id : camrows::pageFieldIds(row)) {
            FieldEdit* field = fields.cameraEdit(id);
            // An id that has no field on this page is skipped.
            if (!field) continue;
            // The press records the field as selected; the click and text-change handlers then
            // derive the camera row from that selection.
            QObject::connect(field, &FieldEdit::pressed, &editor_,
                             [this, id] { cameraFieldPressed(id); });
            QObject::connect(field, &FieldEdit::clicked, &editor_,
                             [this, id] { cameraFieldClicked(id); });
            QObject::connect(field, &QLineEdit::textChanged, &editor_,
                             [this, id] { cameraFieldChanged(id); });
            beepOnRejectedKey(field);
        }
        // Clicking a row's label selects the row. base is copied out of the loop's row so that the
        // lambda holds a plain int.
        LabelPanel* label = fields.panel(names::cameraRowLabel(row.base));
        const int base = row.base;
        QObject::connect(label, &LabelPanel::clicked, &editor_, [this, &selector, base] {
            guarded([&] { selector.cameraRowLabelClicked(base); });
        });
    }
    QObject::connect(window.commandStrip()->quickCams(), &QuickCamBar::buttonPressed, &editor_,
                     [this, &selector](int b) { guarded([&] { selector.quickCamPressed(b); }); });
    QObject::connect(window.camerasPage()->switchButton(), &QPushButton::clicked, &editor_,
                     [this, &selector] { guarded([&] { selector.switchClicked(); }); });

    // Each team gets the same set of connections, with its index t captured by value.
    for (int t = 0; t < tables::kTeamCount; ++t) {
        // Team positions: T-Cam, helmet and steering wheel, Y and Z.
        const std::pair<TeamPosition, QString> positions[] = {
            {TeamPosition::TCam, names::tcamY(t)},     {TeamPosition::TCam, names::tcamZ(t)},
            {TeamPosition::Helmet, names::helmetY(t)}, {TeamPosition::Helmet, names::helmetZ(t)},
            {TeamPosition::Wheel, names::wheelY(t)},   {TeamPosition::Wheel, names::wheelZ(t)}};
        for (const auto& [kind, name] : positions) {
            FieldEdit* field = fields.edit(name);
            // Under C++17, structured bindings cannot be captured by a lambda, so kind and name
            // are first copied into plain locals.
            const TeamPosition k = kind;
            const QString n = name;
            // A click on the field and a change of its text both run the same handler, so clicking
            // a position field selects its team even without any edit.
            QObject::connect(field, &QLineEdit::textChanged, &editor_,
                             [this, k, t, n] { teamPositionChanged(k, t, n); });
            QObject::connect(field, &FieldEdit::clicked, &editor_,
                             [this, k, t, n] { teamPositionChanged(k, t, n); });
            beepOnRejectedKey(field);
        }
        // Colours: only the car 1 swatches carry values.
        for (bool arm : {true, false}) {
            // Only the car-1 swatch (index 0) of the arm and of the rim is connected. A single
            // click selects the team, and a double click opens the colour chooser for that swatch.
            ColourSwatch* swatch =
                fields.swatch(arm ? names::armSwatch(t, 0) : names::rimSwatch(t, 0));
            QObject::connect(swatch, &ColourSwatch::clicked, &editor_,
                             [this, t] { colourSwatchClicked(t); });
            QObject::connect(swatch, &ColourSwatch::doubleClicked, &editor_,
                             [this, t, arm] { colourSwatchDoubleClicked(t, arm); });
        }
        // Each stepper reports its new position, and the brand or gear caption is rewritten from
        // it.
        QObject::connect(fields.stepper(names::brandStepper(t)), &Stepper::stepped, &editor_,
                         [this, t](int position) { brandStepped(t, position); });
        QObject::connect(fields.stepper(names::gearStepper(t)), &Stepper::stepped, &editor_,
                         [this, t](int position) { gearStepped(t, position); });
        QObject::connect(fields.edit(names::teamName(t)), &QLineEdit::textChanged, &editor_,
                         [this, t](const QString& text) { teamNameChanged(t, text); });
        // Team selection by its labels and by its car-shape name field.
        for (const QString& name :
             {names::teamsCaption(t), names::positionsCaption(t), names::slotsCaption(t),
              names::slotsTeamLabel(t), names::imagesCaption(t)})
            QObject::connect(fields.panel(name), &LabelPanel::clicked, &editor_,
                             [this, &selector, t] { guarded([&] { selector.CarRefresh(t); }); });
        // Clicking the car-shape name field selects its team in the same way as its labels do.
        QObject::connect(fields.edit(names::carShapeName(t)), &FieldEdit::clicked, &editor_,
                         [this, &selector, t] { guarded([&] { selector.CarRefresh(t); }); });
    }

    // This connects three axes each of the cockpit steering wheel and of the dashboard, six fields
    // in all; whichever field changes, its handler rereads all three axes of its group.
    for (int axis = 0; axis < 3; ++axis) {
        for (bool wheel : {true, false}) {
            const QString name = wheel ? names::cockpitWheel(axis) : names::cockpitDash(axis);
            FieldEdit* field = fields.edit(name);
            QObject::connect(field, &QLineEdit::textChanged, &editor_,
                             [this, wheel, name] { cockpitChanged(wheel, name); });
            QObject::connect(field, &FieldEdit::clicked, &editor_,
                             [this, wheel, name] { cockpitChanged(wheel, name); });
            beepOnRejectedKey(field);
        }
    }
    // The tyre fields are numbered from 1 to 12, matching the 3*w+1+axis numbering that
    // tyrePositionsFromFields reads.
    for (int n = 1; n <= 12; ++n) {
        const QString name = names::tyrePosition(n);
        FieldEdit* field = fields.edit(name);
        QObject::connect(field, &QLineEdit::textChanged, &editor_,
                         [this, name] { tyrePositionChanged(name); });
        beepOnRejectedKey(field);
    }
}

// This handler has no live() check, so the selection follows the field even during an import or
// when the field is empty.
void FieldReactions::cameraFieldPressed(int fieldId) {
    editor_.selection().SelectedField = fieldId;
}

void FieldReactions::cameraFieldClicked(int fieldId) {
    if (!live(editor_.fields().cameraFieldText(fieldId))) return;
    guarded([&] {
        SelectionState& selection = editor_.selection();
        editor_.clearStatus();
        // selectedFieldOrCockpit gives the field recorded at press time, which is mapped to its
        // camera row. That row becomes the model's selected camera and picks the quick button to
        // light, which also depends on ChaseFront.
        const int row = camrows::CameraRow(selection.selectedFieldOrCockpit());
        editor_.model().SelectedCamera = row;
        editor_.selector().lightQuickCam(camrows::quickButtonOfRow(row, selection.ChaseFront));
        // HighSelCam runs after SelectedCamera is set, so it sees the new row; the repaint comes
        // last.
        editor_.selector().HighSelCam();
        editor_.preview().requestRepaint();
    });
}

// This works like a click, except that the quick button is not relit: typing in a field only moves
// the selected camera.
void FieldReactions::cameraFieldChanged(int fieldId) {
    if (!live(editor_.fields().cameraFieldText(fieldId))) return;
    guarded([&] {
        editor_.clearStatus();
        editor_.model().SelectedCamera =
            camrows::CameraRow(editor_.selection().selectedFieldOrCockpit());
        editor_.preview().requestRepaint();
    });
}

void FieldReactions::teamPositionChanged(TeamPosition kind, int team, const QString& fieldName) {
    if (!live(editor_.fields().text(fieldName))) return;
    guarded([&] {
        // The selection of the team recomputes every preview input of the team, this one included.
        if (kind == TeamPosition::TCam) {
            editor_.selection().SelectedField = camrows::kTCam;
            editor_.model().SelectedCamera = camrows::kTCam;
        }
        editor_.selector().CarRefresh(team);
    });
}

void FieldReactions::cockpitChanged(bool steeringWheel, const QString& fieldName) {
    const QString text = editor_.fields().text(fieldName);
    // A trailing "." means a decimal is still being typed. For example, on "1." the model waits
    // for the next digit instead of storing 1.
    if (!live(text) || text.endsWith(QLatin1Char('.'))) return;
    guarded([&] {
        const WindowFields& fields = editor_.fields();
        tables::EditorModel& model = editor_.model();
        using tables::CockpitField;
        // The group is read whole from its three fields and converted to file units per axis, so
        // editing one axis also rewrites the other two from their current text. A wheel edit
        // selects the cockpit camera, whereas a dashboard edit only flags the dashboard as changed
        // for the preview.
        if (steeringWheel) {
            const double x = fields.number(names::cockpitWheel(0));
            const double y = fields.number(names::cockpitWheel(1));
            const double z = fields.number(names::cockpitWheel(2));
            model.cockpit.wheelX = tables::cockpitToFile(CockpitField::WheelX, x);
            model.cockpit.wheelY = tables::cockpitToFile(CockpitField::WheelY, y);
            model.cockpit.wheelZ = tables::cockpitToFile(CockpitField::WheelZ, z);
            editor_.selection().SelectedField = camrows::kCockpit;
            model.SelectedCamera = camrows::kCockpit;
        } else {
            const double x = fields.number(names::cockpitDash(0));
            const double y = fields.number(names::cockpitDash(1));
            const double z = fields.number(names::cockpitDash(2));
            model.cockpit.dashX = tables::cockpitToFile(CockpitField::DashX, x);
            model.cockpit.dashY = tables::cockpitToFile(CockpitField::DashY, y);
            model.cockpit.dashZ = tables::cockpitToFile(CockpitField::DashZ, z);
            editor_.previewInputs().dashboardChanged = true;
        }
        editor_.preview().requestRepaint();
    });
}

// Import All also calls this, after default tyre positions have been written into the fields while
// edits were not live.
void FieldReactions::tyrePositionsFromFields() {
    const WindowFields& fields = editor_.fields();
    // The positions are built in a local array and replace model.tyres.wheel in a single
    // assignment at the end.
    std::array<std::array<float, 3>, tables::kWheelCount> wheels{};
    for (int w = 0; w < tables::kWheelCount; ++w) {
        for (int axis = 0; axis < 3; ++axis) {
            // Wheel w, axis a reads field 3*w+1+a; for example, wheel 1, axis 2 reads field 6. The
            // value is then stored at the file's float index for that axis, which tyreFloatIndex
            // gives.
            const double shown = fields.number(names::tyrePosition(3 * w + 1 + axis));
            wheels[w][tables::tyreFloatIndex(tables::TyreAxis(axis))] =
                tables::tyrePositionToFile(shown);
        }
    }
    editor_.model().tyres.wheel = wheels;
}

// A change in any one of the twelve fields rereads all of them and flags the tyres for the
// preview.
void FieldReactions::tyrePositionChanged(const QString& fieldName) {
    if (!live(editor_.fields().text(fieldName))) return;
    guarded([&] {
        tyrePositionsFromFields();
        editor_.previewInputs().tyresChanged = true;
        editor_.preview().requestRepaint();
    });
}

// A single click only selects the team, through CarRefresh.
void FieldReactions::colourSwatchClicked(int team) {
    guarded([&] { editor_.selector().CarRefresh(team); });
}

// The chooser starts from the swatch's current value. When the user cancels, the colour is kept,
// but the team is still refreshed as for a single click.
void FieldReactions::colourSwatchDoubleClicked(int team, bool arm) {
    ColourSwatch* swatch =
        editor_.fields().swatch(arm ? names::armSwatch(team, 0) : names::rimSwatch(team, 0));
    if (const std::optional<uint32_t> chosen =
            editor_.dialogs().chooseColour(swatch->colourValue())) {
        // Pure black would read as "no colour" to the game; the nearest colour stands in.
        swatch->setColourValue(*chosen == 0 ? 0x010101u : *chosen);
    }
    colourSwatchClicked(team);
}

// position is used directly as the index into TyreBrandNames. The caption shows that name, and
// then the team is refreshed.
void FieldReactions::brandStepped(int team, int position) {
    guarded([&] {
        editor_.fields().setText(names::brandCaption(team),
                                 QLatin1String(tables::TyreBrandNames[position]));
        editor_.clearStatus();
        editor_.selector().CarRefresh(team);
    });
}

// A gear step only changes the caption: the model is not written, nothing is refreshed, and the
// work does not run through guarded.
void FieldReactions::gearStepped(int team, int position) {
    editor_.fields().setText(names::gearCaption(team), QString::number(position));
    editor_.clearStatus();
}

// Each virtual-camera value is read from the settings section, falling back to its default when
// absent, and the text is written into the camera field it belongs to.
void FieldReactions::readVirtualCamSettings() {
    for (const auto& value : location::settings::kVirtualCam) {
        const QString text =
            editor_.settings().read(QLatin1String(location::settings::kSection),
                                    QLatin1String(value.name), QLatin1String(value.defaultValue));
        editor_.fields().setText(names::cameraField(value.fieldId), text);
    }
}

// Every change of a team name updates the window title and reloads the virtual-camera fields from
// the settings. An empty name is not stored, so the caption then shows the name the record already
// held.
void FieldReactions::teamNameChanged(int team, const QString& text) {
    guarded([&] {
        editor_.window().setWindowTitle(windowTitleWithMarker());
        readVirtualCamSettings();
        tables::TeamRecord& record = editor_.model().teams[team];
        if (!text.isEmpty()) record.teamName = bytes::recordFromText(text);
        // The caption is rebuilt from the stored record rather than from text, so it shows the
        // name as the record holds it.
        editor_.showTeamCaption(team, bytes::Mister(bytes::textFromRecord(record.teamName)));
    });
}

}  // namespace pw::app
