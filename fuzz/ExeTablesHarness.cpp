// The executable's tables, both layouts and every version byte. Input: where the file ends (two
// bytes), then the version byte and the bytes of every other region, in file order.

#include "GameFileRegions.h"
#include "Harness.h"
#include "core/bytes/ByteIO.h"
#include "core/tables/ExeLayout.h"
#include "core/tables/ExeTables.h"
#include "core/tables/SaveState.h"

namespace pw::fuzz {

void fuzzExeTables(const uint8_t* data, size_t size) {
    ByteSource in(data, size);
    FileEnd end;
    end.region = in.byte();
    end.offset = in.byte();
    // The version byte is the input's third byte, the first one after the two end bytes. It picks
    // both the layout and the buffer. An input of two bytes or fewer uses version 0.
    const unsigned version = size > 2 ? data[2] : 0;
    const QByteArray exe = sparseFile(exeBuffer(version), exeRegions(version), in, end);
    const QString name = QStringLiteral("GP4.exe");

    tables::EditorModel m;
    // The model starts one above the file's version, wrapping 255 to 0. The promise below can then
    // only hold if ReadExeTables overwrote the byte with the one it read.
    m.versionByte = uint8_t(version + 1);
    if (accepted([&] {
            bytes::GameFile file(exe, name);
            tables::ReadExeTables(file, m);
        }))
        promise(m.versionByte == version, "the version byte read is the model's");
    // Set back to the input's version even when ReadExeTables refused the file. The later reads
    // then all start from the version byte the input carries.
    m.versionByte = uint8_t(version);

    tables::ShapeNamesStatus names = tables::ShapeNamesStatus::UnknownVersion;
    if (accepted([&] {
            bytes::GameFile file(exe, name);
            names = tables::GetNames(file, m);
        })) {
        for (const tables::TeamRecord& t : m.teams)
            promise(t.carShapeName.size() <= tables::exe::kShapeNameSize,
                    "a car-shape name fits its record");
        // Only reached when GetNames is accepted. The check indexes team 0 directly.
        promise(m.currentShapeName == QString::fromLatin1(m.teams[0].carShapeName),
                "the current shape is team 0's");
        promise((names == tables::ShapeNamesStatus::Done) == tables::exe::shapeNamesKnown(version),
                "names are read exactly for the builds that have them");
    }

    accepted([&] {
        bytes::GameFile file(exe, name);
        tables::ReadPerformanceBlock(file, m);
    });
}

}  // namespace pw::fuzz
