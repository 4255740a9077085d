/*
 * Converts the ten values of a camera record between what the window shows and the two stored
 * encodings: the team file encoding, where record 0's y is shifted by kCockpitYOffset, and the
 * game's encoding, used by camera sets and the model. Each conversion walks the fields in
 * tables::CameraField order and picks the angle or the position conversion per field.
 * putShownCamera differs from the others by merging into an existing record instead of building a
 * new one.
 */
#include "core/ownfiles/CameraEncodings.h"

#include "core/tables/Conversions.h"

namespace pw::ownfiles {

using tables::CameraField;
using tables::CarCamera;

namespace {
// Only dir, pitch and roll take the angle conversion; the other seven fields are converted as
// plain words.
bool isAngle(CameraField f) {
    return f == tables::CamDir || f == tables::CamPitch || f == tables::CamRoll;
}
}  // namespace

CarCamera teamFileRecordFromShown(int record, const ShownCamera& shown) {
    CarCamera c;
    for (int i = 0; i < tables::kCameraFieldCount; ++i) {
        const CameraField f = CameraField(i);
        int64_t v = shown[i];
        // v is 64-bit, so the offset cannot overflow before wrapInt16 folds it to 16 bits; a shown
        // cockpit y of 20 is stored as 15.
        if (f == tables::CamY && record == 0) v -= kCockpitYOffset;
        c.field[i] = isAngle(f) ? tables::cameraAngleToFile(shown[i]) : tables::wrapInt16(v);
    }
    return c;
}

ShownCamera shownFromTeamFileRecord(int record, const CarCamera& stored) {
    ShownCamera s{};
    for (int i = 0; i < tables::kCameraFieldCount; ++i) {
        const CameraField f = CameraField(i);
        int v = isAngle(f) ? tables::cameraAngleToDisplay(stored.field[i]) : stored.field[i];
        // Undoes the team file offset, only for record 0's y: a stored 15 shows as 20.
        if (f == tables::CamY && record == 0) v += kCockpitYOffset;
        s[i] = v;
    }
    return s;
}

CarCamera gameRecordFromShown(const ShownCamera& shown) {
    CarCamera c;
    for (int i = 0; i < tables::kCameraFieldCount; ++i)
        c.field[i] = tables::cameraFieldToFile(CameraField(i), shown[i]);
    return c;
}

void putShownCamera(const ShownCamera& shown, CarCamera& record) {
    for (int i = 0; i < tables::kCameraFieldCount; ++i) {
        const auto field = CameraField(i);
        const int16_t wanted = tables::wrapInt16(shown[i]);
        // Compared as shown values, so a field is re-encoded only when its value changed; an odd
        // stored word, which doubling a shown value never yields, stays as it was.
        if (tables::cameraFieldToDisplay(field, record.field[i]) != wanted)
            record.field[i] = tables::cameraFieldToFile(field, wanted);
    }
}

ShownCamera shownFromGameRecord(const CarCamera& stored) {
    ShownCamera s{};
    for (int i = 0; i < tables::kCameraFieldCount; ++i)
        s[i] = tables::cameraFieldToDisplay(CameraField(i), stored.field[i]);
    return s;
}

}  // namespace pw::ownfiles
