#include "core/values/GameRead.h"

#include "core/archive/TyrePositions.h"
#include "core/bytes/GamePaths.h"
#include "core/tables/Conversions.h"
#include "core/tables/Defaults.h"
#include "core/tables/ExeTables.h"
#include "core/tables/ImportFiles.h"
#include "core/tables/SaveState.h"

namespace pw::values {

namespace dt = tables::DefaultTables;

namespace {
constexpr char kDamagedArchive[] =
    "The cars wad is damaged: tyre positions won't be read nor exported to GP4.";

// The default wheel positions as the window's "Default" command leaves them: its shown whole
// numbers / 100.
void defaultTyrePositions(tables::EditorModel& m) {
    for (int w = 0; w < tables::kWheelCount; ++w)
        for (int axis = 0; axis < 3; ++axis)
            m.tyres.wheel[w][tables::tyreFloatIndex(tables::TyreAxis(axis))] =
                tables::tyrePositionToFile(dt::kTyreShown[w][axis]);
}
}  // namespace

WheelsRead ReadWheelPositions(const QString& archivePath, tables::EditorModel& m,
                              bytes::GameFile::Access access) {
    WheelsRead read;
    try {
        read.result = archive::ReadTyrePositions(archivePath, m, access);
    } catch (const bytes::GameFileError& e) {
        // A damaged archive is one without a usable collision mesh: the rest of the game's values
        // are still read, and no collision-mesh offset is known, so nothing is written there.
        read.error = e;
        read.note = e.message() + QStringLiteral("\r\n") + QLatin1String(kDamagedArchive);
        return read;
    }
    switch (read.result) {
        case archive::TyreReadResult::ArchiveMissing:
            read.note = QLatin1String(archive::kArchiveMissingOnRead);
            defaultTyrePositions(m);
            break;
        case archive::TyreReadResult::NoCollisionMesh:
            read.note = QLatin1String(archive::kNoCollisionMesh);
            break;
        case archive::TyreReadResult::Read:
            break;
    }
    return read;
}

GameRead ReadGame(const GameFilePaths& paths, const tables::EditorModel& start,
                  bytes::GameFile::Access access) {
    GameRead read;
    tables::EditorModel& m = read.model;
    m = start;
    // Each of the game's files is opened once for every read below.
    tables::ImportFiles files(paths.exe, paths.saveState, access);
    tables::ReadExeTables(files.exe(), m);
    const WheelsRead wheels = ReadWheelPositions(paths.archive, m, access);
    read.wheels = wheels.result;
    read.archiveError = wheels.error;
    if (wheels.note) read.notes << *wheels.note;
    read.saveStateFound = tables::ReadTyreBrands(files, m).saveStateFound;
    if (!read.saveStateFound) {
        read.notes << QLatin1String(tables::kBrandsSaveStateMissingMessage);
        for (int t = 0; t < tables::kTeamCount; ++t)
            m.teams[t].tyreBrand = dt::kTeamColours[t].tyreBrand;
    }
    if (tables::ReadSaveStateTables(files, m) == tables::SaveStateStatus::Missing)
        read.notes << QLatin1String(tables::kSaveStateTablesMissingMessage);
    if (tables::GetNames(files.exe(), m) == tables::ShapeNamesStatus::UnknownVersion)
        read.notes << QLatin1String(tables::kUnknownVersionMessage);
    read.imported = tables::ImportedGame{paths.folder, paths.exe, paths.saveState,
                                         bytes::fileExists(paths.saveState), m.versionByte};
    return read;
}

}  // namespace pw::values
