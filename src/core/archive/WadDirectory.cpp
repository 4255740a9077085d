/*
 * Reads a cars archive's directory records into memory in one piece and answers name and
 * collision-mesh lookups from them, while cachedDirectory keeps one directory per absolute path
 * under the file's stamp. The first findByName walks the records in order; later lookups, and
 * firstCollisionMesh, go through an open-addressing index of lowered file-name keys. Walk and
 * index must agree, so both let the first entry of a name win. nameLength may rewrite records_ in
 * place, which is why the lookup state is mutable and the class is for one thread at a time.
 */
#include "core/archive/WadDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "core/archive/WadNameKey.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/FileStamp.h"
#include "core/bytes/GamePaths.h"
#include "core/bytes/Text.h"

namespace pw::archive {

using bytes::GameFile;
using bytes::GameFileError;

namespace {

// Builds the value through unsigned char so that bytes of 0x80 and above do not sign-extend into
// the higher bits.
uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}

}  // namespace

WadDirectory WadDirectory::read(GameFile& file) {
    // The stored count is reinterpreted as signed, so a value of 0x80000000 or above becomes
    // negative and is rejected below instead of making count * kRecordSize huge.
    const int32_t count = int32_t(file.readU32(layout::kCountOffset, "directory entry count"));
    // Whole records after the 4-byte count: a 276-byte file has room for (276 - 4) / 136 = 2. The
    // value can be negative for a file under 4 bytes, so the message clamps it to 0.
    const qint64 available = (file.size() - layout::kDirectoryOffset) / layout::kRecordSize;
    if (count < 0 || count > available)
        throw GameFileError(file.displayName(), layout::kCountOffset,
                            QStringLiteral("a directory of %1 entries does not fit in the file "
                                           "(room for %2)")
                                .arg(count)
                                .arg(std::max<qint64>(available, 0)));
    WadDirectory d;
    d.records_ = file.read(layout::kDirectoryOffset, count * layout::kRecordSize, "directory");
    // A short read is refused, so record(i) stays inside records_ for every i below count_.
    if (d.records_.size() != count * layout::kRecordSize)
        throw GameFileError(file.displayName(), layout::kDirectoryOffset,
                            QStringLiteral("the directory could not be read whole"));
    d.count_ = count;
    return d;
}

size_t WadDirectory::nameLength(int i) const {
    static_assert(layout::kNameSize == 128);
    // Mostly the text before the first NUL, the rest NULs; once its NULs are moved, any name is.
    const namekey::NameField field = namekey::nameField(record(i));
    if (field.plain) return field.firstNul;
    // Only a name with NULs between characters reaches here. For example "ab\0\0cd" followed by
    // NULs becomes "abcd" followed by NULs, length 4, and every later call sees a plain field.
    char* own = records_.data() + i * layout::kRecordSize;
    char* end = std::remove(own + field.firstNul, own + layout::kNameSize, '\0');
    std::fill(end, own + layout::kNameSize, '\0');
    return size_t(end - own);
}

WadEntry WadDirectory::entryOf(int i) const {
    return {le32(record(i) + layout::kDataOffsetInRecord),
            le32(record(i) + layout::kDataLengthInRecord)};
}

// Expects key already lowered to Latin-1 bytes, as findByName builds it.
std::optional<WadEntry> WadDirectory::walk(const std::string& key) const {
    // A file name holds no "\": such a key names nothing.
    if (key.find('\\') != std::string::npos) return std::nullopt;
    const size_t k = key.size();
    for (int i = 0; i < count_; ++i) {
        const size_t length = nameLength(i);
        if (length < k) continue;
        const char* name = record(i);
        // A longer name must have "\" just before the key's place, so "car.ct" matches
        // "cars\car.ct" but not "mycar.ct". The key holds no "\", so that is the name's last one.
        if (length > k && name[length - k - 1] != '\\') continue;
        if (namekey::sameLowered(name + length - k, key.data(), k)) return entryOf(i);
    }
    return std::nullopt;
}

// Built once per directory. It also records the first name ending in ".ct" (letter case counting),
// in directory order, which is what firstCollisionMesh returns.
void WadDirectory::index() const {
    if (indexed_) return;
    indexed_ = true;
    items_.reserve(size_t(count_));
    // The smallest power of two from 16 up that is at least twice the count: 20 entries give 64.
    // The table stays at most half full, so probing always reaches an empty slot.
    size_t capacity = 16;
    while (capacity < size_t(count_) * 2) capacity *= 2;
    slots_.assign(capacity, -1);
    for (int i = 0; i < count_; ++i) {
        const size_t length = nameLength(i);
        const char* name = record(i);
        if (!collisionMesh_ && length >= 3 && std::memcmp(name + length - 3, ".ct", 3) == 0)
            collisionMesh_ = entryOf(i);
        const size_t start = namekey::fileNameStart(name, length);
        const size_t keyLength = length - start;
        const uint64_t hash = namekey::hash(name + start, keyLength);
        // The first entry of a name wins, as in a walk in directory order.
        if (find(name + start, keyLength, hash)) continue;
        // Linear probing from the hash's low bits; masking wraps only because the capacity is a
        // power of two.
        size_t slot = size_t(hash) & (capacity - 1);
        while (slots_[slot] >= 0) slot = (slot + 1) & (capacity - 1);
        slots_[slot] = int32_t(items_.size());
        items_.push_back(
            Item{uint32_t(i), uint32_t(start), uint32_t(keyLength), uint32_t(hash), entryOf(i)});
    }
}

// Nothing before index has built the table. Probing stops at the first empty slot; the 32-bit hash
// and the length are compared first, and the bytes only when both agree.
const WadDirectory::Item* WadDirectory::find(const char* key, size_t length, uint64_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = size_t(hash) & mask; slots_[slot] >= 0; slot = (slot + 1) & mask) {
        const Item& item = items_[size_t(slots_[slot])];
        if (item.hash == uint32_t(hash) && item.keyLength == length &&
            namekey::sameLowered(record(int(item.record)) + item.keyStart, key, length))
            return &item;
    }
    return nullptr;
}

std::optional<WadEntry> WadDirectory::findByName(const QString& name) const {
    // The stored names are Latin-1: a name that lower-cases to anything beyond cannot match.
    const QString lower = name.toLower();
    std::string key(size_t(lower.size()), '\0');
    for (qsizetype k = 0; k < lower.size(); ++k) {
        const char16_t c = lower.at(k).unicode();
        if (c > 0xFF) return std::nullopt;
        key[size_t(k)] = char(c);
    }
    // The first name lookup walks and stops at its entry without building the index; each later
    // one builds it once and probes it. firstCollisionMesh does not count as a name lookup.
    if (lookups_++ == 0) return walk(key);
    index();
    const Item* item = find(key.data(), key.size(), namekey::hash(key.data(), key.size()));
    return item ? std::optional<WadEntry>(item->entry) : std::nullopt;
}

std::optional<WadEntry> WadDirectory::firstCollisionMesh() const {
    index();
    return collisionMesh_;
}

namespace {

using bytes::FileStamp;

struct Cached {
    FileStamp stamp;
    std::shared_ptr<const WadDirectory> directory;
};

// A handful of archives at most are used in one session.
constexpr size_t kMaxCached = 8;
std::map<QString, Cached>& cache() {
    static std::map<QString, Cached> entries;
    return entries;
}
long long reads = 0;

QString cacheKey(const QString& path) {
    return QDir::isAbsolutePath(path) ? path : QFileInfo(path).absoluteFilePath();
}

}  // namespace

// Takes the kept directory only when its stamp matches and that stamp's size equals the open
// file's size. A stale entry is erased before the read, so a read that throws leaves nothing kept.
std::shared_ptr<const WadDirectory> cachedDirectory(GameFile& file) {
    // The stamp is taken before the read: a change during the read shows at the next lookup.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Keyed by absolute path, so relative and absolute spellings of one file share an entry.
    const QString key = cacheKey(file.path());
    const FileStamp stamp = file.stamp();
    auto& entries = cache();
    const auto it = entries.find(key);
    if (it != entries.end() && it->second.stamp == stamp && stamp.size == file.size())
        return it->second.directory;
    if (it != entries.end()) entries.erase(it);
    auto directory = std::make_shared<const WadDirectory>(WadDirectory::read(file));
    ++reads;
    // A file changed moments ago may change again within the resolution of its time stamps
    // without changing its stamp: its directory is kept only once the file has settled.
    if (bytes::stampSettled(stamp, now)) {
        // A ninth archive empties the whole cache rather than evicting one entry.
        if (entries.size() >= kMaxCached) entries.clear();
        entries[key] = Cached{stamp, directory};
    }
    return directory;
}

std::shared_ptr<const WadDirectory> keptDirectory(const QString& path) {
    if (path.isEmpty()) return nullptr;
    const QString key = cacheKey(bytes::resolvePath(path));
    const auto it = cache().find(key);
    // The stamp is taken from the disk at the resolved path, so a file changed since its read
    // gives nothing.
    if (it == cache().end() || it->second.stamp != bytes::fileStampOf(key)) return nullptr;
    return it->second.directory;
}

void clearDirectoryCache() {
    cache().clear();
}

// Counts every read from a file, including those whose directory was not kept because the file had
// not settled.
long long directoryReads() {
    return reads;
}

void setDirectorySettleTime(qint64 milliseconds) {
    bytes::setSettleTime(milliseconds);
}

}  // namespace pw::archive
