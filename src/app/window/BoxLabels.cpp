/*
 * Turns a box's object name into the words that name it. A box holding a game value is named from
 * the table of values. A Virtual Cam box borrows the column of the Cockpit box beside it. Any
 * other name comes back unchanged.
 */
#include "app/window/BoxLabels.h"

#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"
#include "core/values/NamedValues.h"

namespace pw::app {

QString boxLabel(const QString& objectName, const std::function<QString(int team)>& teamLabel) {
    if (const values::NamedValue* value = values::findBox(objectName)) {
        // A per-team value is named by the caller's team caption when teamLabel is given.
        // Otherwise it takes the value's own label.
        if (value->team >= 0 && teamLabel)
            return teamLabel(value->team) + QLatin1Char(' ') + value->column;
        return value->label();
    }
    // The Virtual Cam's boxes hold no game value: they take the column of the Cockpit's box
    // beside them.
    static const QString prefix = names::cameraField(0).chopped(1);
    if (objectName.startsWith(prefix)) {
        bool ok = false;
        const int id = objectName.mid(prefix.size()).toInt(&ok);
        if (ok && camrows::CameraRow(id) == camrows::kVirtual)
            if (const values::NamedValue* beside =
                    values::findBox(names::cameraField(id - camrows::kVirtual + camrows::kCockpit)))
                return camrows::rowLabel(camrows::kVirtual) + QLatin1Char(' ') + beside->column;
    }
    return objectName;
}

}  // namespace pw::app
