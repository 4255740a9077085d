/*
 * Gives commands typed access to the window's fields by component name, through the registry. It
 * reads and writes text in edits and label panels, parses numbers and throws FieldValueError on
 * bad text, and reaches the camera fields by id.
 */
#include "app/window/WindowFields.h"

#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"
#include "app/window/FieldValueError.h"
#include "core/tables/Conversions.h"

namespace pw::app {

FieldEdit* WindowFields::edit(const QString& name) const {
    return registry_.get<FieldEdit>(name);
}
LabelPanel* WindowFields::panel(const QString& name) const {
    return registry_.get<LabelPanel>(name);
}
ColourSwatch* WindowFields::swatch(const QString& name) const {
    return registry_.get<ColourSwatch>(name);
}
Stepper* WindowFields::stepper(const QString& name) const {
    return registry_.get<Stepper>(name);
}

QString WindowFields::text(const QString& name) const {
    // Only FieldEdit and LabelPanel carry text here. A missing name, or a widget of any other
    // kind, throws logic_error instead of FieldValueError, since it is not a matter of what the
    // user typed.
    if (QWidget* w = registry_.find(name)) {
        if (auto* field = qobject_cast<FieldEdit*>(w)) return field->text();
        if (auto* label = qobject_cast<LabelPanel*>(w)) return label->text();
    }
    throw std::logic_error("no text field named " + name.toStdString());
}

void WindowFields::setText(const QString& name, const QString& text) const {
    QWidget* w = registry_.find(name);
    if (auto* field = qobject_cast<FieldEdit*>(w)) {
        field->setText(text);
        // A text set from code shows from its start, as a typed one does.
        field->setCursorPosition(0);
    } else if (auto* label = qobject_cast<LabelPanel*>(w)) {
        label->setText(text);
    } else {
        throw std::logic_error("no text field named " + name.toStdString());
    }
}

void WindowFields::setNumber(const QString& name, double value) const {
    // Goes through setText, so the same two kinds of field are accepted, and an edit's cursor is
    // moved back to its start as well.
    setText(name, tables::formatNumber(value));
}

int WindowFields::integer(const QString& name) const {
    const QString t = text(name);
    const std::optional<int> value = tables::parseInteger(t);
    // Text that does not parse stops the calling command with FieldValueError, which keeps the
    // name and the text for the message shown to the user.
    if (!value) throw FieldValueError(name, t, FieldValueError::Kind::Integer);
    return *value;
}

double WindowFields::number(const QString& name) const {
    const QString t = text(name);
    const std::optional<double> value = tables::parseNumber(t);
    if (!value) throw FieldValueError(name, t, FieldValueError::Kind::Number);
    return *value;
}

FieldEdit* WindowFields::cameraEdit(int fieldId) const {
    // The T-Cam Y and Z ids have no camera edit of their own, so nothing is returned for them, and
    // setCameraField leaves them unwritten.
    if (fieldId == camrows::kTCamY || fieldId == camrows::kTCamZ) return nullptr;
    return edit(names::cameraField(fieldId));
}

// Sends the two T-Cam ids to team 0's T-Cam Y and Z fields on the Positions page, so reading those
// camera ids reads those fields.
static QString cameraFieldName(int fieldId) {
    if (fieldId == camrows::kTCamY) return names::tcamY(0);
    if (fieldId == camrows::kTCamZ) return names::tcamZ(0);
    return names::cameraField(fieldId);
}

int WindowFields::cameraField(int fieldId) const {
    return integer(cameraFieldName(fieldId));
}

QString WindowFields::cameraFieldText(int fieldId) const {
    return text(cameraFieldName(fieldId));
}

void WindowFields::setCameraField(int fieldId, int value) const {
    // For the T-Cam ids the edit is null, so this does nothing. Otherwise it writes the edit
    // directly instead of going through setText.
    if (FieldEdit* field = cameraEdit(fieldId)) {
        field->setText(QString::number(value));
        field->setCursorPosition(0);
    }
}

}  // namespace pw::app
