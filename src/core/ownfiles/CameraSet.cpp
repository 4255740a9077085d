/*
 * Reads and writes ".cam" camera sets in the game's encoding. readCameraSet asks cameraSetRow
 * which records a file of that size holds, checks there are enough bytes, then reads 16-bit words
 * in record order and marks each record read in presentCameras. applyCameraSet later copies only
 * the marked records into the model. writeCameraSet always writes the full 244-byte layout.
 */
#include "core/ownfiles/CameraSet.h"

#include "core/bytes/ByteIO.h"
#include "core/ownfiles/TeamFileSelection.h"
#include "core/tables/Conversions.h"

namespace pw::ownfiles {

CameraSetRow cameraSetRow(qint64 size) {
    switch (size) {
        case 200:
            return {1, 10, false};
        case 204:
            return {1, 10, true};
        case 224:
            return {0, 10, true};
        case 244:
            return {0, 11, true};
        default:
            break;
    }
    // Sizes off the table: below 224 gives records 1 to 9, with chases from 204 up, so 210 needs 9
    // × 20 + 4 = 184 bytes; 224 and above gives records 0 to 9 with chases.
    if (size < 224) return {1, 9, size >= 204};
    return {0, 9, true};
}

CameraSetContent readCameraSet(const QByteArray& bytes, const QString& fileName) {
    bytes::ByteReader r(bytes, fileName);
    const CameraSetRow row = cameraSetRow(r.size());
    // Checked before anything is read, so a short file throws without a partly filled result.
    r.require(0, row.bytesNeeded(), "the records a camera set of this size holds");
    CameraSetContent c;
    for (int rec = row.firstRecord; rec <= row.lastRecord; ++rec) {
        for (auto& f : c.cameras[rec].field) f = r.i16("a camera record");
        // Records 1 to 10 give the mask 0x7FE.
        c.presentCameras |= uint16_t(1u << rec);
    }
    if (row.chases) {
        c.chaseY = r.i16("the chase cameras");
        c.chaseZ = r.i16("the chase cameras");
        c.hasChases = true;
    }
    return c;
}

int CameraSetContent::shownChaseY() const {
    return tables::chaseToDisplay(chaseY);
}
int CameraSetContent::shownChaseZ() const {
    return tables::chaseToDisplay(chaseZ);
}

QByteArray writeCameraSet(const ShownCameras& shown) {
    bytes::ByteWriter w;
    for (const ShownCamera& rec : shown.records)
        for (int16_t f : gameRecordFromShown(rec).field) w.i16(f);
    w.i16(tables::chaseToFile(shown.chaseY));
    w.i16(tables::chaseToFile(shown.chaseZ));
    return w.data();
}

void applyCameraSet(const CameraSetContent& c, tables::EditorModel& m) {
    // Records the file did not hold keep the model's values.
    for (int rec : maskIndexes(c.presentCameras & kCameraMaskBits))
        putShownCamera(c.shownCamera(rec), m.cameras[rec]);
    if (c.hasChases) {
        // Chases are copied as their game-encoded words; no conversion is needed since the model
        // keeps that encoding.
        m.chaseY = c.chaseY;
        m.chaseZ = c.chaseZ;
    }
}

}  // namespace pw::ownfiles
