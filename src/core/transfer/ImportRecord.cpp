/*
 * Fingerprints the game files as Import All is about to read them. The cars archive gets a partial
 * hash of its directory records and, when a collision mesh is found, its wheel range; the
 * executable and save-state are fingerprinted through fingerprintOf. RecordArchive lets the record
 * follow a newly chosen archive without fingerprinting the other files again.
 */
#include "core/transfer/ImportRecord.h"

#include "core/archive/TyrePositions.h"
#include "core/archive/WadDirectory.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/GamePaths.h"

namespace pw::transfer {

bytes::FileFingerprint ArchiveFingerprint(const QString& carsArchive) {
    bytes::FileFingerprint fingerprint;
    fingerprint.stamp = bytes::fileStampOf(carsArchive);
    // A missing archive keeps only its stamp, so exists() stays false and no hash is attempted.
    if (!fingerprint.exists()) return fingerprint;
    try {
        bytes::GameFile file(carsArchive, bytes::GameFile::Access::ReadOnly);
        const archive::WadDirectory directory = archive::WadDirectory::read(file);
        // The directory records are read from their fixed offset: entryCount times the record size
        // bytes.
        QByteArray covered =
            file.read(archive::layout::kDirectoryOffset,
                      directory.entryCount() * archive::layout::kRecordSize, "the directory");
        if (const auto mesh = directory.firstCollisionMesh()) {
            const qint64 from = qint64(mesh->offset) + archive::kWheelOffsets.front();
            const qint64 length = archive::kWheelsEnd - archive::kWheelOffsets.front();
            // A wheel range running past the file's end is not read, so the hash then covers the
            // directory alone.
            if (from + length <= file.size()) covered += file.read(from, length, "the wheels");
        }
        fingerprint.sha256 = bytes::sha256Hex(covered);
    } catch (const bytes::GameFileError&) {
        // Any read error falls back to the whole-file fingerprint, which replaces the stamp taken
        // above as well.
        fingerprint = bytes::fingerprintOf(carsArchive);
    }
    return fingerprint;
}

ImportRecord RecordImport(const GameFiles& files) {
    ImportRecord record;
    record.game.folder = files.folder;
    record.game.exePath = files.exe;
    record.game.savePath = files.saveState;
    record.exe = bytes::fingerprintOf(files.exe);
    record.saveState = bytes::fingerprintOf(files.saveState);
    // Presence is taken from the fingerprint, so Export All can refuse when the save-state has
    // since appeared or vanished.
    record.game.saveStateFound = record.saveState.exists();
    RecordArchive(record, files.carsArchive);
    return record;
}

void RecordArchive(ImportRecord& record, const QString& carsArchive) {
    record.carsArchive = carsArchive;
    record.archive =
        carsArchive.isEmpty() ? bytes::FileFingerprint{} : ArchiveFingerprint(carsArchive);
}

}  // namespace pw::transfer
