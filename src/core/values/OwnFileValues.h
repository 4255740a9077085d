#pragma once

#include "core/tables/EditorModel.h"

namespace pw::ownfiles {
enum class TeamFileKind;
struct TeamFileContent;
struct CameraSetContent;
struct TyreSetContent;
struct PerformanceFileContent;
}  // namespace pw::ownfiles

namespace pw::values {

// What loading one of our own files does to the values, as the window loads it: the values the
// window shows after the load, each kept exactly as stored where the window would show it as
// before; the T-Cam record follows team 0, brands are those the selectors can show. Throws
// ValueError (naming the value) for a performance file value the window could not hold; the model
// is then unchanged.

void applyTeamFile(const ownfiles::TeamFileContent& content, tables::EditorModel& m);
void applyCameraSet(const ownfiles::CameraSetContent& content, tables::EditorModel& m);
void applyTyreSet(const ownfiles::TyreSetContent& content, tables::EditorModel& m);
void applyPerformanceFile(const ownfiles::PerformanceFileContent& content, tables::EditorModel& m);

// What the window leaves of a model once the load of an own file has passed through its boxes
// and Export All has taken them back: every value of `sections` as its box gives it back (the
// window's conversion of what the box shows), each brand as its selector can show it, and the
// T-Cam record's Y and Z as team 0's T-Cam. Applied after an own file with the sections the
// window's load and export take (throughBoxesAfterLoading), it gives the same bytes as the window.
void throughTheBoxes(tables::EditorModel& m, unsigned sections);

// The sections whose boxes the model is taken from when the window loads a file of that kind and
// exports it: every load is exported from the boxes, and a team file's load takes the
// dashboard and the wheel positions from their boxes too.
unsigned throughBoxesAfterLoading(ownfiles::TeamFileKind kind);

// The brand a team's selector shows for a brand index: only the second team's offers McLaren,
// the others stop at Michelin.
int brandShownBy(int team, int brand);

}  // namespace pw::values
