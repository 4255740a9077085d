#pragma once

#include <QJsonValue>

#include "core/tables/EditorModel.h"

namespace pw::values {
struct NamedValue;
}

namespace pw::app {

class WindowFields;

// The window's boxes of the game's values, filled from and read into a model through the table of
// values (values::allValues), a group of values (values::Section) at a time.
//
// Filling reads a copy of `from` first: while edits are live a box written may change the model.
// Reading throws FieldValueError for a box that does not hold a number, so callers read into a
// copy and keep it only when every box was good. Camera records are read in file form.

// What a value's box shows, as the table's shown value (the brand selector: its stored position).
// Throws FieldValueError for a box that does not hold a number.
QJsonValue boxShown(const WindowFields& fields, const values::NamedValue& value);

// One value's box filled from a model.
void showValue(const WindowFields& fields, const values::NamedValue& value,
               const tables::EditorModel& from);
void showValues(const WindowFields& fields, const tables::EditorModel& from, unsigned sections);
void takeValues(const WindowFields& fields, tables::EditorModel& into, unsigned sections);

}  // namespace pw::app
