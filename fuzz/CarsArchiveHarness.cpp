// The cars archive: its check byte, directory lookups and the wheel positions in the first
// collision mesh. Input: the archive.

#include <memory>

#include "Harness.h"
#include "core/archive/TyrePositions.h"
#include "core/archive/WadArchive.h"
#include "core/bytes/ByteIO.h"

namespace pw::fuzz {

namespace {
const QString kName = QStringLiteral("cars.wad");

// Each call wraps its own GameFile over the bytes, so every block below parses the archive afresh
// rather than sharing state.
archive::WadArchive archiveOf(const QByteArray& bytes) {
    return archive::WadArchive(std::make_unique<bytes::GameFile>(bytes, kName));
}
}  // namespace

void fuzzCarsArchive(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    accepted([&] {
        bytes::GameFile file(bytes, kName);
        archive::IsCarsArchive(file);
    });
    accepted([&] {
        archive::WadArchive archive = archiveOf(bytes);
        // Lookups with both lower- and upper-case names drive the directory search on the fuzzed
        // entry names.
        archive.FindEntry(QStringLiteral("car_cockpit_00.gp4"));
        archive.FindEntry(QStringLiteral("CAR_BODY_00.GP4"));
        archive.FindFirstCollisionMesh();
    });
    tables::EditorModel m;
    // Starts at the value the first promise forbids, so a read that returns normally must have
    // replaced it.
    archive::TyreReadResult result = archive::TyreReadResult::ArchiveMissing;
    // The promises are checked only when accepted reports true for the tyre read.
    if (accepted([&] {
            archive::WadArchive archive = archiveOf(bytes);
            result = archive::ReadTyrePositions(archive, m);
        })) {
        promise(result != archive::TyreReadResult::ArchiveMissing,
                "an open archive is never missing");
        promise(
            (result == archive::TyreReadResult::Read) == m.tyres.collisionMeshOffset.has_value(),
            "an offset is known exactly when the wheels were read");
        if (m.tyres.collisionMeshOffset)
            promise(qint64(*m.tyres.collisionMeshOffset) + archive::kWheelsEnd <= bytes.size(),
                    "the wheels lie inside the archive");
    }
}

}  // namespace pw::fuzz
