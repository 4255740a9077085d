/*
 * Applies the contents of the program's own files (team files, camera sets, tyre sets, performance
 * files) to an EditorModel the way the window's load does, and replays a model through the
 * window's boxes as Export All would take it back. Each apply works on a copy and assigns it to
 * the model only at the end, so a throw partway through leaves the model as it was. Brands are
 * clamped to what each team's selector offers, and the T-Cam record's Y and Z are never taken from
 * a file: they are kept, then follow team 0's T-Cam.
 */
#include "core/values/OwnFileValues.h"

#include <algorithm>

#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/OwnFileKind.h"
#include "core/ownfiles/PerformanceFileContent.h"
#include "core/ownfiles/TeamFile.h"
#include "core/ownfiles/TyreSet.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"
#include "core/values/NamedValues.h"

namespace pw::values {

// Clamps a brand index into the range the team's selector offers: a negative index becomes 0, and
// an index past the end becomes the last offered one. McLaren's selector reaches the final brand
// index, while every other team's stops one index short of it.
int brandShownBy(int team, int brand) {
    const int last =
        team == tables::McLaren ? tables::kTyreBrandCount - 1 : tables::kTyreBrandCount - 2;
    return std::clamp(brand, 0, last);
}

namespace {
// Run after a load so that every team's stored brand is one its selector can show, whatever index
// the file held.
void settleBrands(tables::EditorModel& m) {
    for (int t = 0; t < tables::kTeamCount; ++t)
        m.teams[t].tyreBrand = brandShownBy(t, m.teams[t].tyreBrand);
}

// The T-Cam record's Y and Z words of a file are never shown: the record follows team 0's T-Cam.
void keepTCamPosition(tables::EditorModel& next, const tables::EditorModel& before) {
    // Restores the model's own T-Cam Y and Z over whatever the file wrote, so followTeam0TCam can
    // then move them only when team 0's T-Cam changed against `before`.
    for (const auto field : {tables::CamY, tables::CamZ})
        next.cameras[11].field[field] = before.cameras[11].field[field];
    followTeam0TCam(next, before);
}
}  // namespace

void applyTeamFile(const ownfiles::TeamFileContent& content, tables::EditorModel& m) {
    tables::EditorModel next = m;
    ownfiles::applyTeamFile(content, next);
    keepTCamPosition(next, m);
    settleBrands(next);
    m = next;
}

void applyCameraSet(const ownfiles::CameraSetContent& content, tables::EditorModel& m) {
    tables::EditorModel next = m;
    ownfiles::applyCameraSet(content, next);
    keepTCamPosition(next, m);
    m = next;
}

// Values outside `sections` are skipped. Brands are clamped and stored directly; every other value
// is written from its shown form, so a stored value the shown form cannot give back is replaced by
// the window's conversion.
void throughTheBoxes(tables::EditorModel& m, unsigned sections) {
    for (const NamedValue& value : allValues()) {
        if (!(value.section & sections)) continue;
        if (value.boxKind == BoxKind::Brand)
            value.setStored(m, brandShownBy(value.team, value.stored(m).toInt()));
        else
            value.takeShown(m, value.shown(m));
    }
    // Runs after the loop so it overrides whatever the camera values wrote to the T-Cam record.
    // Team 0's T-Cam is turned into display units and then into the file's form, as the window
    // does.
    if (!(sections & Cameras)) return;
    const tables::TeamRecord& team0 = m.teams[0];
    tables::CarCamera& tcam = m.cameras[11];
    tcam.field[tables::CamY] = tables::cameraPositionToFile(tables::tcamYToDisplay(team0.tcamY));
    tcam.field[tables::CamZ] = tables::cameraPositionToFile(tables::tcamZToDisplay(team0.tcamZ));
}

unsigned throughBoxesAfterLoading(ownfiles::TeamFileKind kind) {
    // Team files alone also take the dashboard and the wheel positions from their boxes.
    return kind == ownfiles::TeamFileKind::TeamFile ? ExportedSections | Dashboard | TyrePositions
                                                    : ExportedSections;
}

void applyTyreSet(const ownfiles::TyreSetContent& content, tables::EditorModel& m) {
    tables::EditorModel next = m;
    ownfiles::applyTyreSet(content, next);
    settleBrands(next);
    m = next;
}

void applyPerformanceFile(const ownfiles::PerformanceFileContent& content, tables::EditorModel& m) {
    tables::EditorModel next = m;
    const auto put = [&](const QString& group, const QString& row, const char* column,
                         const std::optional<QString>& text) {
        // A value the file does not hold (an empty optional) leaves the model's value untouched.
        if (!text) return;
        const NamedValue* value = findValue(group, row, QLatin1String(column));
        try {
            // As the window's box takes it: a value past the box's range wraps, as there.
            value->takeShown(next, value->shownFromText(*text));
        } catch (const ValueError& e) {
            // Prefixes the value's path to the message, as in "teams/Team 3/Failure %: ...", so
            // the caller can name the value. `next` is dropped, so `m` is unchanged.
            throw ValueError(value->path() + QStringLiteral(": ") + e.message());
        }
    };
    const QString teams = QStringLiteral("teams"), drivers = QStringLiteral("drivers");
    for (int t = 0; t < tables::kTeamCount; ++t) {
        const ownfiles::PerformanceTeamValues& team = content.teams[t];
        const QString row = teamRow(t);
        put(teams, row, "Team Names", team.teamName);
        put(teams, row, "Engine Names", team.engineName);
        put(teams, row, "Power(BHP) Qual.", team.qualifyPower);
        put(teams, row, "Power(BHP) Race", team.racePower);
        put(teams, row, "Failure %", team.failureRate);
        put(teams, row, "Gear", team.gearCaption);
        // The file's brand index is clamped for the team, then turned into the caption the
        // selector shows, which shownFromText reads back like typed text.
        if (team.tyreBrand)
            put(teams, row, "Brand Types",
                QString::fromLatin1(tables::TyreBrandNames[brandShownBy(t, *team.tyreBrand)]));
    }
    for (int d = 0; d < tables::kDriverCount; ++d) {
        const ownfiles::PerformanceDriverValues& driver = content.drivers[d];
        const QString row = driverRow(d);
        put(drivers, row, "Nb", driver.number);
        put(drivers, row, "Driver Names", driver.name);
        put(drivers, row, "Qualify Ability", driver.qualifyAbility);
        put(drivers, row, "Qualify Var.", driver.qualifyVariation);
        put(drivers, row, "Race Ability", driver.raceAbility);
        put(drivers, row, "Race Var.", driver.raceVariation);
    }
    m = next;
}

}  // namespace pw::values
