#pragma once

#include <QString>

#include "core/values/BoxNames.h"

// Component names of the window's fields and labels. Commands find fields by these names, so
// each pattern lives in one place: the boxes of the game's values with the table of values
// (values::boxes), the rest here. i is a team index 0..10.
namespace pw::app::names {

using namespace values::boxes;

inline QString teamsCaption(int i) {
    return numbered("Panel", i + 46);
}
inline QString positionsCaption(int i) {
    return numbered("Panel", i + 150);
}
inline QString imagesCaption(int i) {
    return numbered("Panel", i + 115);
}
// Slots page: the fixed "Original Names" caption and the "Team k" label of each row.
inline QString slotsCaption(int i) {
    return numbered("PanelSlot", i);
}
inline QString slotsTeamLabel(int i) {
    return numbered("PanelSlotTeam", i);
}
// Row label of a camera row (1..10, 101, 104, 105, 106).
inline QString cameraRowLabel(int row) {
    return numbered("PanelCamRow", row);
}
inline QString quickCamButton(int b) {
    return numbered("QuickCam", b);
}

}  // namespace pw::app::names
