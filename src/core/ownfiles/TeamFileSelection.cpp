/*
 * Builds, compares and clamps the nine masks of a team file selection. maskIndexes lists a mask's
 * set bits highest first, and setBitCount counts them through it.
 */
#include "core/ownfiles/TeamFileSelection.h"

namespace pw::ownfiles {

TeamFileSelection TeamFileSelection::all() {
    TeamFileSelection s;
    s.cameras = kCameraMaskBits;
    s.tcams = s.helmets = s.armColours = s.rimColours = s.tyreBrands = kTeamMaskBits;
    s.wheels = s.shapeNames = kTeamMaskBits;
    s.globals = kGlobalMaskBits;
    return s;
}

bool TeamFileSelection::operator==(const TeamFileSelection& o) const {
    return cameras == o.cameras && tcams == o.tcams && helmets == o.helmets &&
           armColours == o.armColours && rimColours == o.rimColours && tyreBrands == o.tyreBrands &&
           globals == o.globals && wheels == o.wheels && shapeNames == o.shapeNames;
}

std::vector<int> maskIndexes(uint16_t mask) {
    std::vector<int> out;
    // All sixteen bits are scanned, so stray bits are listed too, which is why callers clamp with
    // withinRanges first. Example: 0x0005 gives {2, 0}.
    for (int k = 15; k >= 0; --k)
        if (mask & (1u << k)) out.push_back(k);
    return out;
}

int setBitCount(uint16_t mask) {
    return int(maskIndexes(mask).size());
}

TeamFileSelection withinRanges(const TeamFileSelection& s) {
    TeamFileSelection r = s;
    r.cameras &= kCameraMaskBits;
    // Example: a tcams mask of 0xFFFF becomes 0x07FF, teams 0 to 10.
    r.tcams &= kTeamMaskBits;
    r.helmets &= kTeamMaskBits;
    r.armColours &= kTeamMaskBits;
    r.rimColours &= kTeamMaskBits;
    r.tyreBrands &= kTeamMaskBits;
    r.globals &= kGlobalMaskBits;
    r.wheels &= kTeamMaskBits;
    r.shapeNames &= kTeamMaskBits;
    return r;
}

}  // namespace pw::ownfiles
