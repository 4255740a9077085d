/*
 * Checks that a file name's last three characters, lower-cased, pick the team-file reader and the
 * performance-file reader.
 */
#include <gtest/gtest.h>

#include "core/ownfiles/OwnFileKind.h"

using namespace pw::ownfiles;

// Trace: "noextcar" ends in "car", so it is a team file without a dot; "team.car.bak" ends in
// "bak", so neither kind; "ca" is shorter than three characters, so None.
TEST(OwnFileKind, LastThreeCharactersLowerCasedChooseTheReader) {
    const struct {
        const char* name;
        TeamFileKind team;
        PerformanceFileKind performance;
    } cases[] = {
        {"C:\\Games\\Ferrari.car", TeamFileKind::TeamFile, PerformanceFileKind::None},
        {"set.CAM", TeamFileKind::CameraSet, PerformanceFileKind::None},
        {"brands.Tyr", TeamFileKind::TyreSet, PerformanceFileKind::None},
        {"noextcar", TeamFileKind::TeamFile, PerformanceFileKind::None},  // no dot needed
        {"perf.TXT", TeamFileKind::None, PerformanceFileKind::Sectioned},
        {"perf.g4p", TeamFileKind::None, PerformanceFileKind::KeyedList},
        {"team.car.bak", TeamFileKind::None, PerformanceFileKind::None},
        {"ca", TeamFileKind::None, PerformanceFileKind::None},
        {"", TeamFileKind::None, PerformanceFileKind::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(teamFileKindOf(QString::fromLatin1(c.name)), c.team) << c.name;
        EXPECT_EQ(performanceFileKindOf(QString::fromLatin1(c.name)), c.performance) << c.name;
    }
}
