#pragma once

#include <array>
#include <cstdint>

#include "core/tables/EditorModel.h"

namespace pw::ownfiles {

// The ten values of one camera record as the window shows them, in the record's field order
// (x, z, y, dir, pitch, roll, then the four details; index with tables::CameraField). Shown values
// are whatever the user typed, so they are wider than the 16-bit words they become.
using ShownCamera = std::array<int, tables::kCameraFieldCount>;

// The camera values a team file or a camera set is written from, as the window shows them.
struct ShownCameras {
    // Record 11 (T-Cam): its y and z are team 0's T-Cam Y and Z as shown, the values the window
    // reads for the T-Cam row's hidden Y and Z columns.
    std::array<ShownCamera, tables::kCameraCount> records{};
    int chaseY = 0, chaseZ = 0;
};

// Record 0's y is stored this much below the shown value in a team file.
constexpr int kCockpitYOffset = 5;

// Team file encoding: positions as shown, angles times 182, record 0's y minus 5.
tables::CarCamera teamFileRecordFromShown(int record, const ShownCamera& shown);
ShownCamera shownFromTeamFileRecord(int record, const tables::CarCamera& stored);

// The game's own encoding (camera sets): positions doubled, angles times 182.
tables::CarCamera gameRecordFromShown(const ShownCamera& shown);
ShownCamera shownFromGameRecord(const tables::CarCamera& stored);

// Puts shown values into a record of the model (game encoding), as the window takes them: a value
// that shows as the record's value does keeps the stored word, so odd stored values survive.
void putShownCamera(const ShownCamera& shown, tables::CarCamera& record);

}  // namespace pw::ownfiles
