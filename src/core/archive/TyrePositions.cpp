/*
 * Reads and writes the four wheel positions kept inside an archive's first collision-mesh entry. A
 * read records the entry's offset in the model, and a later write goes to that offset only.
 * CheckTyrePositionsForExport confirms beforehand that the archive still has the mesh at the same
 * place and large enough, so an export does not write into changed bytes.
 */
#include "core/archive/TyrePositions.h"

#include "core/archive/WadArchive.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/GamePaths.h"
#include "core/tables/ExportChecks.h"

namespace pw::archive {

static_assert(kWheelOffsets.size() == tables::kWheelCount);

TyreReadResult ReadTyrePositions(const QString& archivePath, tables::EditorModel& model,
                                 bytes::GameFile::Access access) {
    // Whatever offset an earlier archive gave no longer belongs to the archive at this path: it
    // is forgotten before anything can fail, so a failed read never leaves an export writing at
    // another archive's offset.
    model.tyres.collisionMeshOffset.reset();
    std::optional<WadArchive> archive = WadArchive::OpenArchive(archivePath, access);
    if (!archive) return TyreReadResult::ArchiveMissing;
    return ReadTyrePositions(*archive, model);
}

TyreReadResult ReadTyrePositions(WadArchive& archive, tables::EditorModel& model) {
    // This overload can be called on an already open archive, so it clears the old offset too.
    model.tyres.collisionMeshOffset.reset();
    const std::optional<WadEntry> mesh = archive.FindFirstCollisionMeshEntry();
    if (!mesh) return TyreReadResult::NoCollisionMesh;
    // The wheels are gathered in a local array, so the model stays unchanged if any read or check
    // throws.
    decltype(model.tyres.wheel) wheels{};
    for (size_t w = 0; w < wheels.size(); ++w) {
        const QByteArray bytes =
            archive.file().read(mesh->offset + kWheelOffsets[w], kWheelSize, "wheel position");
        // Each wheel is three little-endian floats at its own offset from the start of the mesh.
        for (size_t i = 0; i < 3; ++i) wheels[w][i] = bytes::le::f32(bytes.constData() + 4 * i);
    }
    // Bytes past the entry's end belong to the next entry; writing the wheels there later would
    // damage it.
    if (mesh->length < kWheelsEnd)
        throw bytes::GameFileError(
            archive.file().displayName(), mesh->offset,
            QStringLiteral("a collision mesh of at least %1 bytes for the wheel positions, not %2")
                .arg(kWheelsEnd)
                .arg(mesh->length));
    // The model takes the wheels and the offset only after every read and the length check have
    // passed.
    archive.close();
    model.tyres.wheel = wheels;
    model.tyres.collisionMeshOffset = mesh->offset;
    return TyreReadResult::Read;
}

TyreWriteResult WriteTyrePositions(const QString& archivePath, const tables::EditorModel& model) {
    // Writing at a guessed place would damage the archive.
    if (!model.tyres.collisionMeshOffset)
        return archivePath.isEmpty() || !bytes::fileExists(archivePath)
                   ? TyreWriteResult::ArchiveMissing
                   : TyreWriteResult::NoOffsetKnown;
    std::optional<WadArchive> archive = WadArchive::OpenArchive(archivePath);
    if (!archive) return TyreWriteResult::ArchiveMissing;
    const qint64 mesh = *model.tyres.collisionMeshOffset;
    // All four wheels or none: a short archive is reported before anything is written.
    const qint64 end = mesh + kWheelsEnd;
    // Checking the last wheel's end against the file size before the loop means that either all
    // four wheels are written or none are.
    if (end > archive->file().size())
        throw bytes::GameFileError(archive->file().displayName(), mesh + kWheelOffsets.front(),
                                   QStringLiteral("file ends before the wheel positions"));
    for (size_t w = 0; w < kWheelOffsets.size(); ++w) {
        QByteArray bytes;
        for (float p : model.tyres.wheel[w]) bytes.append(bytes::le::bytesF32(p));
        archive->file().write(mesh + kWheelOffsets[w], bytes, "wheel position");
    }
    archive->close();
    return TyreWriteResult::Written;
}

void CheckTyrePositionsForExport(const QString& archivePath, const tables::EditorModel& model) {
    // With no archive, or no offset known, an export writes no wheels, so there is nothing to
    // check.
    if (archivePath.isEmpty() || !bytes::fileExists(archivePath)) return;
    if (!model.tyres.collisionMeshOffset) return;
    const qint64 imported = *model.tyres.collisionMeshOffset;
    std::optional<WadEntry> mesh;
    qint64 size = 0;
    try {
        std::optional<WadArchive> archive = WadArchive::OpenArchive(archivePath);
        if (!archive) return;
        size = archive->file().size();
        mesh = archive->FindFirstCollisionMeshEntry();
        archive->close();
    } catch (const bytes::GameFileError& e) {
        // Any failure to open or read the archive is reported as a change since import, keeping
        // the reason GameFileError gave.
        throw tables::changedSinceImport(archivePath, e.expected());
    }
    if (!mesh)
        throw tables::changedSinceImport(archivePath,
                                         QStringLiteral("it holds no collision mesh any more"));
    // For example, an imported offset of 5000 with the mesh now at 5200 is refused, because
    // writing at 5000 would land in other bytes.
    if (qint64(mesh->offset) != imported)
        throw tables::changedSinceImport(
            archivePath, QStringLiteral("its collision mesh lies at offset %1, not %2")
                             .arg(mesh->offset)
                             .arg(imported));
    if (mesh->length < kWheelsEnd || imported + kWheelsEnd > size)
        throw tables::changedSinceImport(
            archivePath, QStringLiteral("its collision mesh no longer holds the wheel positions"));
}

}  // namespace pw::archive
