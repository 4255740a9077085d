/*
 * Moves named values between the editor model and the window's boxes. Each NamedValue names its
 * box, a possible partner box and a box kind. showOne writes one value by that kind, boxShown
 * reads a box back as a QJsonValue, and takeValues stores the values of the chosen sections into
 * the model. showValue and showValues read from a copy of the model.
 */
#include "app/commands/ValueBoxes.h"

#include "app/widgets/ColourSwatch.h"
#include "app/widgets/Stepper.h"
#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"
#include "app/window/WindowFields.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"
#include "core/values/NamedValues.h"

namespace pw::app {

using values::BoxKind;
using values::NamedValue;

namespace {

// Number, Text, Swatch and Gear boxes show the value's shown form. The Brand stepper, like the
// Gear stepper, takes the value's stored form.
void showOne(const WindowFields& fields, const NamedValue& value, const tables::EditorModel& m) {
    const QJsonValue shown = value.shown(m);
    switch (value.boxKind) {
        case BoxKind::Number:
            fields.setNumber(value.box, shown.toDouble());
            break;
        case BoxKind::Text:
            fields.setText(value.box, shown.toString());
            break;
        case BoxKind::Swatch:
            fields.swatch(value.box)->setColourValue(values::windowColour(shown));
            // Every show of a swatch value disables its partner swatch.
            fields.swatch(value.partner)->setEnabled(false);
            break;
        case BoxKind::Brand: {
            Stepper* stepper = fields.stepper(value.partner);
            stepper->setPosition(value.stored(m).toInt());
            // The caption follows the position the stepper accepted, not the stored brand.
            fields.setText(value.box, QLatin1String(tables::TyreBrandNames[stepper->position()]));
            break;
        }
        case BoxKind::Gear:
            fields.setNumber(value.box, shown.toDouble());
            // A Gear value fills two boxes: the number box gets the shown form and the stepper
            // gets the stored form.
            fields.stepper(value.partner)->setPosition(value.stored(m).toInt());
            break;
    }
}

}  // namespace

QJsonValue boxShown(const WindowFields& fields, const NamedValue& value) {
    switch (value.boxKind) {
        case BoxKind::Number:
        case BoxKind::Gear:
            // Integer values are read with fields.integer; every other kind is read with
            // fields.number.
            return value.kind == values::Kind::Integer ? QJsonValue(fields.integer(value.box))
                                                       : QJsonValue(fields.number(value.box));
        case BoxKind::Text:
            return QJsonValue(fields.text(value.box));
        case BoxKind::Swatch:
            return values::shownColour(fields.swatch(value.box)->colourValue());
        case BoxKind::Brand:
            return QJsonValue(fields.stepper(value.partner)->position());
    }
    // If the kind matches no case above, the result is a default, null QJsonValue.
    return {};
}

void showValue(const WindowFields& fields, const NamedValue& value,
               const tables::EditorModel& from) {
    // The boxes are filled from a snapshot, so any change made to the model while the boxes are
    // being written does not alter what later boxes show.
    const tables::EditorModel m = from;
    showOne(fields, value, m);
}

void showValues(const WindowFields& fields, const tables::EditorModel& from, unsigned sections) {
    const tables::EditorModel m = from;
    // Values are filled in the order of allValues; a value is included when its section bit is set
    // in sections.
    for (const NamedValue& value : values::allValues())
        if (value.section & sections) showOne(fields, value, m);
}

void takeValues(const WindowFields& fields, tables::EditorModel& into, unsigned sections) {
    for (const NamedValue& value : values::allValues()) {
        if (!(value.section & sections)) continue;
        const QJsonValue shown = boxShown(fields, value);
        // A Brand value is stored as the stepper position itself. Every other kind goes through
        // takeShown, which converts from the shown form.
        if (value.boxKind == BoxKind::Brand)
            value.setStored(into, shown);
        else
            value.takeShown(into, shown);
    }
    if (sections & values::Cameras) {
        // The T-Cam record has no Y and Z boxes of its own: team 0's T-Cam boxes stand in.
        tables::CarCamera& tcam = into.cameras[11];
        // The window's values are converted to their file form with cameraFieldToFile before they
        // are stored in record 11.
        tcam.field[tables::CamY] =
            tables::cameraFieldToFile(tables::CamY, fields.cameraField(camrows::kTCamY));
        tcam.field[tables::CamZ] =
            tables::cameraFieldToFile(tables::CamZ, fields.cameraField(camrows::kTCamZ));
    }
}

}  // namespace pw::app
