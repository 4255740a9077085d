/*
 * Maps FieldIds to their camera row, column and caption, and lists the ids that a row of the
 * Cameras page holds.
 */
#include "core/tables/CameraRows.h"

namespace pw::tables::camrows {

int CameraRow(int fieldId) {
    if (fieldId >= 1 && fieldId <= 100) {
        // Example: 37 gives row 7; 30 gives row 10, which is column 2 of Camera 9's row.
        const int r = fieldId % 10;
        return r == 0 ? 10 : r;
    }
    if (fieldId == kChaseY || fieldId == kChaseZ) return kChase;
    if (fieldId >= kVirtual && fieldId < kVirtual + 10 * kColumnCount) {
        // Example: 126 gives 104 + 2 = 106 (T-Cam). 117 gives 107, which is past kTCam, so it
        // falls through and comes back unchanged.
        const int r = kVirtual + (fieldId - kVirtual) % 10;
        if (r <= kTCam) return r;
    }
    return fieldId;
}

QString rowLabel(int row) {
    for (const Row& r : kPageRows)
        if (r.base == row) return QLatin1String(r.label);
    return QStringLiteral("Camera");
}

QList<int> pageFieldIds(const Row& row) {
    if (row.base == kChase) return {kChaseY, kChaseZ};
    QList<int> ids;
    for (int column = 0; column < kPageColumnCount; ++column) ids << row.base + 10 * column;
    return ids;
}

int columnOfField(int fieldId) {
    const bool recordField = fieldId >= 1 && fieldId <= 10 * kColumnCount;
    const bool rowField = fieldId >= kVirtual && fieldId < kVirtual + 10 * kColumnCount &&
                          (fieldId - kVirtual) % 10 <= kTCam - kVirtual;
    if (!recordField && !rowField) return -1;
    // Example: 37 gives (37 - 7) / 10 = column 3, and 116 gives (116 - 106) / 10 = column 1.
    return (fieldId - CameraRow(fieldId)) / 10;
}

}  // namespace pw::tables::camrows
