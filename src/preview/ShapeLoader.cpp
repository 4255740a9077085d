/*
 * Loads one archive entry into a ShapeSlot in stages, and skips each stage when what it depends on
 * is unchanged. Parsing and texture resolving run only when the stamp, name or texture folder
 * listing differ from HeldShape's. The batches list is recompiled only for a new shape, arm colour
 * or dashboard texture. The placement list is recompiled on every successful call.
 */
#include "preview/ShapeLoader.h"

#include "core/bytes/ByteIO.h"
#include "preview/TextureFolderListing.h"

namespace pw::preview {

ShapeLoadResult LoadShape(GlSink& gl, MessageSink& messages, const ShapeLookup& lookup,
                          const QString& name, ShapeSlot& slot, const ShapeCompileInputs& inputs,
                          const QString& startFolder, int paintCounter) {
    const ShapeSource source = lookup(name);
    if (source.status == ShapeSource::Status::ArchiveMissing) {
        if (paintCounter == 1) messages.show({QString(), kCarsWadMissingText});
        return {ShapeLoadStatus::ArchiveMissing, {}};
    }
    if (source.status == ShapeSource::Status::NotFound) {
        // Forgetting the held shape makes the next load of a found entry parse it again.
        releaseShapeTextures(gl, slot.textures);
        slot.textures = ShapeTextures();
        slot.held = HeldShape();
        gl.newList(slot.list);
        gl.endList();
        return {ShapeLoadStatus::NotFound, {}};
    }

    HeldShape& held = slot.held;
    const std::shared_ptr<const TextureFolderListing> folder =
        TextureFolderListing::of(startFolder);
    // A null stamp never matches, and the folder is compared by pointer, which
    // TextureFolderListing::of keeps the same while the folder is unchanged.
    const bool same = source.stamp && held.shape && held.stamp == source.stamp &&
                      held.name == name && held.folder == folder;
    if (!same) {
        auto shape = std::make_shared<pw::archive::CarShape>();
        try {
            pw::bytes::ByteReader reader(source.bytes, source.sourceName);
            reader.seek(source.offset, "the car shape");
            *shape = pw::archive::parseCarShape(reader);
        } catch (const pw::bytes::GameFileError& e) {
            // Returning before the slot is touched keeps its textures, held shape and lists as
            // they were.
            return {ShapeLoadStatus::Refused, e.message()};
        }

        releaseShapeTextures(gl, slot.textures);
        slot.textures = ShapeTextures(int(shape->textureNames.size()));
        for (size_t k = 0; k < shape->textureNames.size(); ++k)
            ResolveShapeTexture(gl, messages, *folder, shape->textureNames[k], int(k),
                                slot.textures);
        // batchesCompiled false forces the batches to be compiled below.
        held = HeldShape{name, source.stamp, folder, std::move(shape), false, {}, 0};
    }

    if (slot.batches == 0) slot.batches = gl.genLists(1);
    if (!held.batchesCompiled || held.armColour != inputs.armColour ||
        held.dashboardTexture != inputs.dashboardTexture) {
        compileShapeBatches(gl, slot.batches, slot.slot, *held.shape, slot.textures, inputs);
        held.batchesCompiled = true;
        held.armColour = inputs.armColour;
        held.dashboardTexture = inputs.dashboardTexture;
    }
    compileShapePlacement(gl, slot.list, slot.slot, slot.batches, inputs);
    return {ShapeLoadStatus::Loaded, {}};
}

}  // namespace pw::preview
