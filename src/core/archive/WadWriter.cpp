/*
 * Lays out a cars archive in memory: the entry count, one record per entry whose absolute data
 * offset is summed as it goes, then all the data in the same order. WriteWad stores that image at
 * a path and returns where each entry's data landed.
 */
#include "core/archive/WadWriter.h"

#include <QDir>
#include <QSaveFile>
#include <stdexcept>

#include "core/bytes/ByteIO.h"

namespace pw::archive {

BuiltWad BuildWad(const std::vector<WadFileEntry>& entries) {
    BuiltWad wad;
    // The first entry's data starts just past the directory: two entries give 4 + 2 * 136 = 276.
    qint64 dataOffset = layout::kDirectoryOffset + qint64(entries.size()) * layout::kRecordSize;
    bytes::ByteWriter out;
    out.i32(int32_t(entries.size()));
    for (const WadFileEntry& e : entries) {
        // A name that is too long throws before anything is written.
        if (e.name.size() > layout::kNameSize)
            throw std::invalid_argument("archive entry name longer than 128 bytes: " +
                                        e.name.toStdString());
        const WadEntry placed{uint32_t(dataOffset), uint32_t(e.data.size())};
        out.padded(e.name, int(layout::kNameSize));
        out.u32(placed.offset);
        out.u32(placed.length);
        wad.entries.push_back(placed);
        dataOffset += e.data.size();
    }
    for (const WadFileEntry& e : entries) out.bytes(e.data);
    wad.bytes = out.data();
    return wad;
}

std::vector<WadEntry> WriteWad(const QString& path, const std::vector<WadFileEntry>& entries) {
    BuiltWad wad = BuildWad(entries);
    // QSaveFile writes to a temporary file and replaces path only on commit, so any failure leaves
    // an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wad.bytes) != wad.bytes.size() ||
        !file.commit())
        throw bytes::GameFileError(
            QDir::toNativeSeparators(path), bytes::GameFileError::kNoOffset,
            QStringLiteral("cannot be written (%1)").arg(file.errorString()));
    return wad.entries;
}

}  // namespace pw::archive
