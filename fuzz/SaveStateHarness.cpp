// The save-state file's tables and checksum, with the executable's tyre-brand word and
// performance block. Input: where each file ends (two bytes each), then the executable's regions
// (version byte first), then the save-state file's.

#include "GameFileRegions.h"
#include "Harness.h"
#include "core/bytes/ByteIO.h"
#include "core/tables/SaveState.h"

namespace pw::fuzz {

void fuzzSaveState(const uint8_t* data, size_t size) {
    ByteSource in(data, size);
    FileEnd saveEnd, exeEnd;
    saveEnd.region = in.byte();
    saveEnd.offset = in.byte();
    exeEnd.region = in.byte();
    exeEnd.offset = in.byte();
    // The version byte is input byte 4, the first after the four end bytes. Inputs of four bytes
    // or fewer use version 0.
    const unsigned version = size > 4 ? data[4] : 0;
    const QByteArray exe = sparseFile(exeBuffer(version), exeRegions(version), in, exeEnd);
    // Its own static buffer, separate from the executable's buffers, reused from one input to the
    // next.
    static QByteArray saveBuffer;
    // The executable's regions are taken from the input first, so the save-state regions get
    // whatever bytes follow. Swapping these two calls would change what every seed means.
    const QByteArray save = sparseFile(saveBuffer, saveStateRegions(), in, saveEnd);
    const QString saveName = QStringLiteral("f1gstate.sav"), exeName = QStringLiteral("GP4.exe");

    tables::EditorModel m;
    if (accepted([&] {
            bytes::GameFile s(save, saveName), e(exe, exeName);
            tables::ReadTyreBrands(s, e, m);
        })) {
        for (const tables::TeamRecord& t : m.teams)
            promise(t.tyreBrand >= 0 && t.tyreBrand <= 2, "every brand is 0, 1 or 2");
    }
    // Runs even when the brands were refused, on the same model.
    accepted([&] {
        bytes::GameFile s(save, saveName), e(exe, exeName);
        tables::ReadSaveStateTables(s, e, m);
    });

    // Kept outside the lambda so its bytes can be inspected after the checksum has been written
    // into them.
    bytes::GameFile s(save, saveName);
    if (accepted([&] { tables::SaveStateChecksum(s); })) {
        const QByteArray after = s.bytes();
        // The checksum covers every byte before the last kChecksumSize. For a 1000-byte file and
        // the four bytes the promise names, it covers the first 996.
        const qsizetype covered = save.size() - tables::save::kChecksumSize;
        promise(after.size() == save.size() && after.left(covered) == save.left(covered),
                "the checksum changes only its own four bytes");
        // The stored value is read little-endian right after the covered bytes. It must equal the
        // checksum computed again over those bytes.
        promise(bytes::le::u32(after.constData() + covered) ==
                    tables::saveStateChecksumOf(after.left(covered)),
                "the checksum stored is the one of the bytes before it");
    }
}

}  // namespace pw::fuzz
