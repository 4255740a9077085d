/*
 * Helpers that read the editor's window back as text, so a test can take the shown values before
 * an action and compare them afterwards. shownValue finds a name's widget in the field registry
 * and renders it by its kind; windowValues builds a name-to-text map from a list of names; the
 * box-list functions name the fields a team file and a performance file fill; expectOnlyChanged
 * compares two snapshots against the values a test expects to have changed.
 */
#include "WindowValues.h"

#include <gtest/gtest.h>

#include "app/Editor.h"
#include "app/widgets/ColourSwatch.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/Stepper.h"
#include "app/window/ComponentNames.h"
#include "app/window/MainWindow.h"
#include "core/tables/Conversions.h"

namespace pw::test {

namespace names = app::names;

QString shownValue(const app::Editor& editor, const QString& name) {
    QWidget* w = const_cast<app::Editor&>(editor).window().fields().find(name);
    // The widget kinds are tried in turn; the first cast that succeeds decides how the value is
    // rendered.
    if (auto* field = qobject_cast<app::FieldEdit*>(w)) return field->text();
    if (auto* label = qobject_cast<app::LabelPanel*>(w)) return label->text();
    // A swatch reads as its colour in lower-case hex, with " disabled" appended when disabled, so
    // enabling or disabling a swatch counts as a change: 255 enabled reads "ff".
    if (auto* swatch = qobject_cast<app::ColourSwatch*>(w))
        return QString::number(swatch->colourValue(), 16) +
               (swatch->isEnabled() ? QString() : QStringLiteral(" disabled"));
    if (auto* stepper = qobject_cast<app::Stepper*>(w)) return QString::number(stepper->position());
    // A name with no widget, or a widget of none of these four kinds, records a failure and reads
    // as empty.
    ADD_FAILURE() << "no field named " << name.toStdString();
    return {};
}

WindowValues windowValues(const app::Editor& editor, const QStringList& names) {
    WindowValues values;
    // Keyed by name, so a name listed twice gives one entry.
    for (const QString& name : names) values[name] = shownValue(editor, name);
    return values;
}

QStringList teamFileBoxes() {
    QStringList list;
    // Every field of every camera row, except ids 116 and 126, which have no field in the window.
    for (int r = 0; r < tables::kCameraCount; ++r)
        for (int f = 0; f < tables::kCameraFieldCount; ++f) {
            const int id = tables::cameraFieldId(r, tables::CameraField(f));
            if (id != 116 && id != 126) list << names::cameraField(id);
        }
    // The fields for camera ids 101 and 102 are appended after the rows.
    list << names::cameraField(101) << names::cameraField(102);
    for (int t = 0; t < tables::kTeamCount; ++t)
        list << names::tcamY(t) << names::tcamZ(t) << names::helmetY(t) << names::helmetZ(t)
             << names::wheelY(t) << names::wheelZ(t) << names::armSwatch(t, 0)
             << names::rimSwatch(t, 0) << names::armSwatch(t, 1) << names::rimSwatch(t, 1)
             << names::brandStepper(t) << names::brandCaption(t) << names::carShapeName(t);
    for (int axis = 0; axis < 3; ++axis)
        list << names::cockpitWheel(axis) << names::cockpitDash(axis);
    for (int n = 1; n <= 12; ++n) list << names::tyrePosition(n);
    return list;
}

QStringList performanceBoxes() {
    QStringList list;
    // The brand stepper and caption also appear in teamFileBoxes, so the two lists overlap.
    for (int t = 0; t < tables::kTeamCount; ++t)
        list << names::teamName(t) << names::engineName(t) << names::qualifyPower(t)
             << names::racePower(t) << names::failureRate(t) << names::gearCaption(t)
             << names::gearStepper(t) << names::brandStepper(t) << names::brandCaption(t);
    for (int d = 0; d < tables::kDriverCount; ++d)
        list << names::driverNumber(d) << names::driverName(d) << names::qualifyAbility(d)
             << names::qualifyVariation(d) << names::raceAbility(d) << names::raceVariation(d);
    return list;
}

QStringList everyValueBox() {
    // The overlap between the two lists is removed here, so each field is read and compared once.
    QStringList list = teamFileBoxes() + performanceBoxes();
    list.removeDuplicates();
    return list;
}

void expectOnlyChanged(const WindowValues& before, const WindowValues& changed,
                       const WindowValues& now) {
    // Only names in before are compared; a name neither before nor changed knows about is not
    // checked.
    for (const auto& [name, value] : before) {
        const auto c = changed.find(name);
        if (c == changed.end()) {
            EXPECT_EQ(now.at(name), value) << name.toStdString() << " must not change";
        } else {
            // An expected value equal to the old one would pass without anything changing, so it
            // is rejected.
            EXPECT_NE(value, c->second) << name.toStdString() << " held the new value already";
            EXPECT_EQ(now.at(name), c->second) << name.toStdString();
        }
    }
    // Every expected change must have a before value; otherwise it would go unchecked.
    for (const auto& [name, value] : changed)
        EXPECT_TRUE(before.count(name)) << name.toStdString() << " is not compared";
}

}  // namespace pw::test
