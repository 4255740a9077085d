/*
 * Picks the reader for an own file from the last three characters of its name, lower-cased, so
 * "TEAM.CAR" and "team.car" both give TeamFile and any other ending gives None.
 */
#include "core/ownfiles/OwnFileKind.h"

namespace pw::ownfiles {

namespace {
QString ending(const QString& fileName) {
    // No dot is checked, so a name ending "xcar" counts as a team file; a name shorter than three
    // characters is compared whole.
    return fileName.right(3).toLower();
}
}  // namespace

TeamFileKind teamFileKindOf(const QString& fileName) {
    const QString e = ending(fileName);
    if (e == QLatin1String("car")) return TeamFileKind::TeamFile;
    if (e == QLatin1String("cam")) return TeamFileKind::CameraSet;
    if (e == QLatin1String("tyr")) return TeamFileKind::TyreSet;
    return TeamFileKind::None;
}

PerformanceFileKind performanceFileKindOf(const QString& fileName) {
    const QString e = ending(fileName);
    if (e == QLatin1String("txt")) return PerformanceFileKind::Sectioned;
    if (e == QLatin1String("g4p")) return PerformanceFileKind::KeyedList;
    return PerformanceFileKind::None;
}

}  // namespace pw::ownfiles
