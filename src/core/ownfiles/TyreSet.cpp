/*
 * Reads a tyre set of eleven signed 16-bit brand indexes, refusing the whole file if any index is
 * bad. The indexes are then written over every team's brand.
 */
#include "core/ownfiles/TyreSet.h"

#include "core/bytes/ByteIO.h"
#include "core/tables/TyreBrands.h"

namespace pw::ownfiles {

TyreSetContent readTyreSet(const QByteArray& bytes, const QString& fileName) {
    bytes::ByteReader r(bytes, fileName);
    // All 22 bytes are checked before any value is read; bytes past them are not read.
    r.require(0, kTyreSetSize, "the eleven tyre brands of a tyre set");
    TyreSetContent c;
    for (int i = 0; i < tables::kTeamCount; ++i) {
        const qint64 at = r.pos();
        // A signed read, so 0xFFFF comes in as -1 and is refused.
        const int v = r.i16("a tyre brand");
        if (v < 0 || v >= tables::kTyreBrandCount)
            throw bytes::GameFileError(
                fileName, at,
                QStringLiteral("a tyre brand index 0 to 2 for team %1, found %2")
                    .arg(i + 1)
                    .arg(v));
        c.brands[i] = v;
    }
    return c;
}

void applyTyreSet(const TyreSetContent& c, tables::EditorModel& m) {
    for (int i = 0; i < tables::kTeamCount; ++i) m.teams[i].tyreBrand = c.brands[i];
}

}  // namespace pw::ownfiles
