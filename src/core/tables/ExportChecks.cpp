/*
 * Checks, before Export All writes anything, that the executable and the save-state file still
 * match what Import All read. Otherwise it throws a GameFileError that names the file and the
 * change. Each check opens the file as the export will and closes it again.
 */
#include "core/tables/ExportChecks.h"

#include <QDir>

#include "core/bytes/ByteIO.h"
#include "core/bytes/GamePaths.h"
#include "core/tables/ExeLayout.h"
#include "core/tables/SaveState.h"

namespace pw::tables {

bytes::GameFileError changedSinceImport(const QString& path, const QString& change) {
    return bytes::GameFileError(
        QDir::toNativeSeparators(path), bytes::GameFileError::kNoOffset,
        QStringLiteral("this file has changed since the last Import All (%1). Nothing has been "
                       "exported: run Import All again.")
            .arg(change));
}

void CheckExeForExport(const QString& exePath, uint16_t importedVersionByte) {
    bytes::GameFile file(exePath);
    // Reading the byte at kVersionByteOffset needs a size of at least that offset plus one, hence
    // the <=.
    if (file.size() <= exe::kVersionByteOffset)
        throw changedSinceImport(exePath, QStringLiteral("it has only %1 bytes").arg(file.size()));
    const uint8_t versionByte = file.readU8(exe::kVersionByteOffset, "the version byte");
    // A different byte can select a different layout, so the imported offsets might no longer fit
    // the file.
    if (versionByte != importedVersionByte)
        throw changedSinceImport(exePath, QStringLiteral("version byte %1, imported as %2")
                                              .arg(versionByte)
                                              .arg(importedVersionByte));
    const qint64 end = exe::tablesEnd(exe::layoutFor(versionByte));
    if (file.size() < end)
        throw changedSinceImport(
            exePath, QStringLiteral("it ends before the tables of the game: needs %1 bytes, has %2")
                         .arg(end)
                         .arg(file.size()));
    file.close();
}

// A missing file gets its own message, because the game has yet to build it; it is not a changed
// file.
void CheckSaveStateForExport(const QString& savePath) {
    if (!bytes::fileExists(savePath))
        throw bytes::GameFileError(
            QDir::toNativeSeparators(savePath), bytes::GameFileError::kNoOffset,
            QStringLiteral("file not found. Nothing has been exported: the game "
                           "has to be run once to build it."));
    bytes::GameFile file(savePath);
    // With kTablesEnd at 97858, the file needs at least 97862 bytes.
    const qint64 needed = save::kTablesEnd + save::kChecksumSize;
    if (file.size() < needed)
        throw changedSinceImport(savePath,
                                 QStringLiteral("it ends before the driver and team tables and the "
                                                "checksum: needs %1 bytes, has %2")
                                     .arg(needed)
                                     .arg(file.size()));
    file.close();
}

}  // namespace pw::tables
