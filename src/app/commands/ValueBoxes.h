#pragma once

#include "core/tables/EditorModel.h"

namespace pw::app {

class WindowFields;

// The window's boxes of the game's values, filled from and read into a model through the table of
// values (values::allValues), a group of values (values::Section) at a time.
//
// Filling reads a copy of `from` first: while edits are live a box written may change the model.
// Reading throws FieldValueError for a box that does not hold a number, so callers read into a
// copy and keep it only when every box was good. Camera records are read in file form.

void showValues(const WindowFields& fields, const model::EditorModel& from, unsigned sections);
void takeValues(const WindowFields& fields, model::EditorModel& into, unsigned sections);

}  // namespace pw::app
