#pragma once

#include "core/tables/EditorModel.h"

namespace pw::files {
struct TeamFileContent;
struct CameraSetContent;
struct TyreSetContent;
struct PerformanceFileContent;
}  // namespace pw::files

namespace pw::values {

// What loading one of our own files does to the values, as the window loads it: the values the
// window shows after the load, each kept exactly as stored where the window would show it as
// before; the T-Cam record follows team 0, brands are those the selectors can show. Throws
// ValueError (naming the value) for a performance file value the window could not hold; the model
// is then unchanged.

void applyTeamFile(const files::TeamFileContent& content, model::EditorModel& m);
void applyCameraSet(const files::CameraSetContent& content, model::EditorModel& m);
void applyTyreSet(const files::TyreSetContent& content, model::EditorModel& m);
void applyPerformanceFile(const files::PerformanceFileContent& content, model::EditorModel& m);

// The brand a team's selector shows for a brand index: only the second team's offers McLaren,
// the others stop at Michelin.
int brandShownBy(int team, int brand);

}  // namespace pw::values
