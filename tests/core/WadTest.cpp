/*
 * Tests WadArchive, the directory reader and writer, and the directory cache against archives
 * written to a temporary folder. An archive is a little-endian entry count, then 136-byte records
 * of a 128-byte NUL-padded name, an offset and a length, then the data; scanForName and
 * scanForMesh walk those bytes directly and give the answer every lookup must match. The
 * CachedDirectory fixture sets the settle time to zero and uses directoryReads to see when a
 * replaced file, told by a new size or modification time, is read again. The last tests check that
 * FindEntryBytes follows the file on disk and keeps it mapped only while an answer's bytes are
 * held.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "core/archive/EntryBytes.h"
#include "core/archive/WadArchive.h"
#include "core/archive/WadDirectory.h"
#include "core/archive/WadWriter.h"
#include "core/bytes/ByteIO.h"

using namespace pw::archive;
using pw::bytes::GameFileError;

namespace {
QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing or unreadable file reads as empty, so comparisons against it fail instead of
    // throwing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Whether this process holds the archive open and mapped. On Windows, where another program then
// cannot replace it, by replacing it with a copy of itself (the same bytes and time); elsewhere
// from the process's list of mappings.
bool mappedByUs(const QString& path) {
#ifdef _WIN32
    const QString copy = path + QStringLiteral(".copy");
    // Removes any copy left by an earlier call, since QFile::copy does not overwrite.
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) throw std::runtime_error("archive not copied");
    {
        QFile f(copy);
        // The copy gets the original's modification time, so after the rename the archive has the
        // same bytes, size and time and later lookups in the test see no change.
        if (!f.open(QIODevice::ReadWrite) ||
            !f.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime))
            throw std::runtime_error("copy's time not set");
    }
    std::error_code refused;
    // The error_code overload reports a refused rename instead of throwing; a refusal is taken to
    // mean this process holds the archive mapped.
    std::filesystem::rename(copy.toStdWString(), path.toStdWString(), refused);
    // After a successful rename the copy no longer exists; this removes it only when the rename
    // was refused.
    QFile::remove(copy);
    return bool(refused);
#else
    // The canonical path is compared because the mapping list shows resolved paths.
    return readFile(QStringLiteral("/proc/self/maps"))
        .contains(QFileInfo(path).canonicalFilePath().toLocal8Bit());
#endif
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT in a void helper returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class Wad : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("cars.wad")); }
    // Writes the archive and opens it.
    WadArchive open(const std::vector<WadFileEntry>& entries) {
        // placed keeps each entry's offset and length in the order given, so tests index it by
        // position in their entry list.
        placed = WriteWad(path(), entries);
        std::optional<WadArchive> archive = WadArchive::OpenArchive(path());
        // Throws instead of ASSERT, which cannot be used in a function returning a value.
        if (!archive) throw std::runtime_error("archive not opened");
        return std::move(*archive);
    }

    QTemporaryDir dir;
    std::vector<WadEntry> placed;
};

// Two dash entries share a file name in different folders, one name has mixed case, the mesh sits
// in a subfolder, and the last name holds a NUL inside its 14 bytes.
const std::vector<WadFileEntry> kCars = {
    {"cars\\car_ferrari_car1_lod_0.gp4", "ferrari"},
    {"cars\\Car_X_Car1_LOD_0.gp4", "car x shape"},
    {"a\\cockpit_dash.gp4", "first dash"},
    {"b\\cockpit_dash.gp4", "second dash"},
    {"cars\\collision\\car_collision_mesh.ct", QByteArray(256, '\x11')},
    {"Helmet.GP4", "helmet"},
    {QByteArray("split\0name.gp4", 14), "joined"},
};
}  // namespace

TEST_F(Wad, FindEntryComparesTheFileNamePartWithoutLetterCase) {
    WadArchive archive = open(kCars);
    const struct {
        const char* request;
        int index;  // into kCars; -1: not found
    } cases[] = {
        {"car_x_car1_lod_0.gp4", 1},
        {"CAR_X_CAR1_LOD_0.GP4", 1},
        {"cockpit_dash.gp4", 2},  // the first of two wins
        {"helmet.gp4", 5},        // no folder part
        {"splitname.gp4", 6},     // NULs inside the name are removed
        {"car_collision_mesh.ct", 4},
        {"cars\\car_x_car1_lod_0.gp4", -1},  // only the file name part is compared
        {"car_x_car1_lod_0", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        const std::optional<WadEntry> entry = archive.FindEntry(QString::fromLatin1(c.request));
        ASSERT_EQ(entry.has_value(), c.index >= 0);
        if (!entry) continue;
        EXPECT_EQ(entry->offset, placed[size_t(c.index)].offset);
        EXPECT_EQ(entry->length, placed[size_t(c.index)].length);
        // The bytes at the returned offset are checked too, not only the numbers against placed.
        EXPECT_EQ(readFile(path()).mid(entry->offset, entry->length), kCars[size_t(c.index)].data);
    }
}

TEST_F(Wad, CollisionMeshIsTheFirstNameEndingInDotCtExactly) {
    const QByteArray mesh(16, 'm');
    // The mesh is the first name that, with its NULs removed, ends in lower-case ".ct";
    // "car.ct\0x" becomes "car.ctx", and "car.ct.bak" does not end in it, so "cars\z.ct" at index
    // 1 wins there.
    const struct {
        const char* what;
        std::vector<WadFileEntry> entries;
        int index;  // -1: none
    } cases[] = {
        {"the game's name", {{"cars\\x.gp4", "x"}, {"cars\\car_collision_mesh.ct", mesh}}, 1},
        {"any name ending in .ct", {{"other_mesh.ct", mesh}, {"car_collision_mesh.ct", mesh}}, 0},
        {"NUL then x joins on", {{QByteArray("car.ct\0x", 8), mesh}}, -1},
        {"letter case counts", {{"car_collision_mesh.CT", mesh}, {"mesh.Ct", mesh}}, -1},
        {"not just contained", {{"car.ct.bak", mesh}, {"cars\\z.ct", mesh}}, 1},
        {"empty directory", {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WadArchive archive = open(c.entries);
        // Gives the offset alone; the cache tests compare the full entry through
        // FindFirstCollisionMeshEntry.
        const std::optional<uint32_t> offset = archive.FindFirstCollisionMesh();
        ASSERT_EQ(offset.has_value(), c.index >= 0);
        if (offset) {
            EXPECT_EQ(*offset, placed[size_t(c.index)].offset);
        }
    }
}

TEST_F(Wad, EmptyDirectoryFindsNothing) {
    WadArchive archive = open({});
    // An empty archive is only its 4-byte zero count.
    EXPECT_EQ(readFile(path()).size(), 4);
    EXPECT_FALSE(archive.FindEntry(QStringLiteral("cockpit_dash.gp4")).has_value());
    EXPECT_FALSE(archive.FindFirstCollisionMesh().has_value());
}

TEST_F(Wad, DirectoryCountThatDoesNotFitIsAnError) {
    // 4 + 2 * 136 + 6 data bytes = 282 bytes; (282 - 4) / 136 rounds down to room for 2 records.
    const QByteArray good = BuildWad({{"car.gp4", "abc"}, {"b.ct", "def"}}).bytes;
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"count larger than the file", pw::bytes::le::bytesU32(0x7FFFFFFF) + good.mid(4),
         "a directory of 2147483647 entries does not fit in the file (room for 2)"},
        {"one entry too many", pw::bytes::le::bytesU32(3) + good.mid(4),
         "a directory of 3 entries does not fit in the file (room for 2)"},
        {"negative count", pw::bytes::le::bytesU32(0xFFFFFFFF) + good.mid(4),
         "a directory of -1 entries does not fit in the file (room for 2)"},
        {"directory cut short", good.left(4 + 136 + 100),
         "a directory of 2 entries does not fit in the file (room for 1)"},
        {"no count at all", QByteArray("\x01\x00", 2),
         "file ends before directory entry count (needs 4 bytes, 2 left)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(), c.bytes);
        std::optional<WadArchive> archive = WadArchive::OpenArchive(path());
        // Opening succeeds even here; the bad count surfaces at the first lookup, which reads the
        // directory.
        ASSERT_TRUE(archive.has_value());
        // The second lookup throws the same error, so a failed read leaves no directory behind to
        // answer from.
        for (int lookup = 0; lookup < 2; ++lookup) {
            try {
                if (lookup == 0)
                    archive->FindEntry(QStringLiteral("car.gp4"));
                else
                    archive->FindFirstCollisionMesh();
                ADD_FAILURE() << "no error";
            } catch (const GameFileError& e) {
                EXPECT_EQ(e.expected(), QString::fromLatin1(c.message));
                // Offset 0, where the count is stored.
                EXPECT_EQ(e.offset(), 0);
            }
        }
    }
}

TEST_F(Wad, MissingArchiveIsReportedAndAnyLetterCaseOpens) {
    EXPECT_FALSE(WadArchive::OpenArchive(path()).has_value());
    EXPECT_FALSE(WadArchive::OpenArchive(QString()).has_value());
    EXPECT_FALSE(WadArchive::OpenArchive(dir.path()).has_value());  // a folder is no archive

    // Written as CARS.WAD and opened as cars.wad: the open must look past letter case.
    WriteWad(dir.filePath(QStringLiteral("CARS.WAD")), kCars);
    std::optional<WadArchive> archive = WadArchive::OpenArchive(path());
    ASSERT_TRUE(archive.has_value());
    EXPECT_TRUE(archive->FindEntry(QStringLiteral("helmet.gp4")).has_value());
}

TEST_F(Wad, ReadOnlyArchiveIsMadeWritableWhenOpenedOrChecked) {
    for (int viaCheck = 0; viaCheck < 2; ++viaCheck) {
        WriteWad(path(), kCars);
        // Group read is set so the end of the loop can show that only the owner's write bit was
        // added.
        ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::ReadGroup));
        ASSERT_FALSE(QFile::permissions(path()) & QFile::WriteOwner);
        if (viaCheck)
            EXPECT_TRUE(IsCarsArchive(path()));
        else
            EXPECT_TRUE(WadArchive::OpenArchive(path()).has_value());
        EXPECT_TRUE(QFile::permissions(path()) & QFile::WriteOwner);
        EXPECT_TRUE(QFile::permissions(path()) & QFile::ReadGroup);  // other permissions kept
    }
}

TEST_F(Wad, ArchiveCheckLooksAtTheFifthByte) {
    // Byte 4 is the first byte of the first record's name; only a lower-case 'c' counts, and a
    // 4-byte file, including an empty directory, has no such byte.
    const struct {
        const char* what;
        QByteArray bytes;
        bool archive;
    } cases[] = {
        {"first name starts with c", BuildWad({{"cars\\a.gp4", "a"}}).bytes, true},
        {"first name starts with C", BuildWad({{"Cars\\a.gp4", "a"}}).bytes, false},
        {"empty directory", BuildWad({}).bytes, false},
        {"only the count and a c",
         QByteArray("\x01\x00\x00\x00"
                    "c",
                    5),
         true},
        {"too short to tell", QByteArray("\x01\x00\x00\x00", 4), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path(), c.bytes);
        EXPECT_EQ(IsCarsArchive(path()), c.archive);
    }
    // A missing file is an error, not a false answer.
    EXPECT_THROW(IsCarsArchive(dir.filePath(QStringLiteral("none.wad"))), GameFileError);
}

TEST(WadWriter, LaysOutCountDirectoryThenData) {
    const BuiltWad wad = BuildWad({{"a\\one.gp4", "12345"}, {"two.ct", "xy"}});
    QByteArray expected;
    expected += QByteArray("\x02\x00\x00\x00", 4);
    // Names are NUL-padded to 128 bytes; "a\one.gp4" is 9 bytes.
    expected += QByteArray("a\\one.gp4") + QByteArray(128 - 9, '\0');
    // The data start after the count and both records: 4 + 2 * 136 = 276.
    expected += QByteArray(
        "\x14\x01\x00\x00"
        "\x05\x00\x00\x00",
        8);  // offset 276, length 5
    expected += QByteArray("two.ct") + QByteArray(128 - 6, '\0');
    expected += QByteArray(
        "\x19\x01\x00\x00"
        "\x02\x00\x00\x00",
        8);  // offset 281, length 2
    expected += "12345xy";
    EXPECT_EQ(wad.bytes, expected);
    ASSERT_EQ(wad.entries.size(), 2u);
    EXPECT_EQ(wad.entries[1].offset, 281u);
    EXPECT_EQ(wad.entries[1].length, 2u);

    // A 128-byte name fills its field with no NUL and is accepted; 129 bytes do not fit and throw.
    EXPECT_NO_THROW(BuildWad({{QByteArray(128, 'n'), "ok"}}));
    EXPECT_THROW(BuildWad({{QByteArray(129, 'n'), "too long"}}), std::invalid_argument);
}

namespace {
// The lookups as the directory describes them, walked record by record over the file's bytes.
std::optional<WadEntry> scanForName(const QByteArray& file, const QString& name) {
    // Used only on archives from BuildWad or WriteWad, whose count matches the records present.
    const uint32_t count = pw::bytes::le::u32(file.constData());
    for (uint32_t i = 0; i < count; ++i) {
        const char* record = file.constData() + 4 + 136 * qsizetype(i);
        QByteArray stored(record, 128);
        // Removing every NUL, not cutting at the first, joins the parts of a split name as the
        // archive's lookups do.
        stored.erase(std::remove(stored.begin(), stored.end(), '\0'), stored.end());
        // lastIndexOf gives -1 when there is no backslash, so mid(0) keeps the whole name.
        const QByteArray tail = stored.mid(stored.lastIndexOf('\\') + 1);
        // Letter case is folded through QString on Latin-1 text, so accented capitals match their
        // small letters too.
        if (QString::fromLatin1(tail).toLower() == name.toLower())
            return WadEntry{pw::bytes::le::u32(record + 128), pw::bytes::le::u32(record + 132)};
    }
    return std::nullopt;
}
std::optional<WadEntry> scanForMesh(const QByteArray& file) {
    const uint32_t count = pw::bytes::le::u32(file.constData());
    for (uint32_t i = 0; i < count; ++i) {
        const char* record = file.constData() + 4 + 136 * qsizetype(i);
        QByteArray stored(record, 128);
        stored.erase(std::remove(stored.begin(), stored.end(), '\0'), stored.end());
        // Unlike scanForName, the whole name, folder included, is tested and letter case counts.
        if (stored.endsWith(".ct"))
            return WadEntry{pw::bytes::le::u32(record + 128), pw::bytes::le::u32(record + 132)};
    }
    return std::nullopt;
}

bool sameEntry(const std::optional<WadEntry>& a, const std::optional<WadEntry>& b) {
    // Two empty answers are equal; otherwise both must hold the same offset and length.
    return a.has_value() == b.has_value() &&
           (!a || (a->offset == b->offset && a->length == b->length));
}

// Decoys: the same file name in other folders, names that only contain or extend a wanted one,
// upper-case names, NULs inside a name.
const std::vector<WadFileEntry> kFirst = {
    {"cars\\cockpit_dash.gp4.bak", "decoy"},
    {"cars\\xcockpit_dash.gp4", "decoy"},
    {"a\\COCKPIT_DASH.GP4", "first dash"},
    {"b\\cockpit_dash.gp4", "second dash"},
    {"cars\\Car_X_Car1_LOD_0.gp4", "car x"},
    {QByteArray("cars\\car_\0y_car1_lod_0.gp4", 26), "car y"},
    {"car_collision_mesh.CT", "not the mesh"},
    {"cars\\car_collision_mesh.ct", QByteArray(64, 'm')},
    {"later.ct", "later mesh"},
};
// Another size: the order changed, so other entries win.
const std::vector<WadFileEntry> kSecond = {
    {"later.ct", "later mesh, now first"},
    {"b\\cockpit_dash.gp4", "second dash, now first"},
    {"a\\COCKPIT_DASH.GP4", "first dash"},
    {"cars\\CAR_Z_CAR1_LOD_0.GP4", "car z"},
};
// The size of kSecond, other names and places.
const std::vector<WadFileEntry> kThird = {
    {"cars\\car_collision_mesh.ct", "later mesh, now first"},
    {"cars\\CAR_Y_CAR1_LOD_0.GP4", "second dash, now first"},
    {"a\\cockpit_dash.gp4", "first dash"},
    {"cars\\car_x_car1_lod_0.gp4", "car z"},
};

// Decoys that only extend or contain a wanted name, both cases of the mesh name, a request with a
// folder (never found, since only file-name parts are compared), the empty name and a missing one.
const QStringList kRequests = {"cockpit_dash.gp4",
                               "COCKPIT_DASH.GP4",
                               "cockpit_dash.gp4.bak",
                               "xcockpit_dash.gp4",
                               "car_x_car1_lod_0.gp4",
                               "car_y_car1_lod_0.gp4",
                               "car_z_car1_lod_0.gp4",
                               "car_collision_mesh.ct",
                               "car_collision_mesh.CT",
                               "later.ct",
                               "cars\\car_x_car1_lod_0.gp4",
                               "",
                               "missing.gp4"};

class CachedDirectory : public Wad {
protected:
    // Settle time 0 lets a just-written file's directory be kept at once; TearDown puts the
    // default back for later tests.
    void SetUp() override { setDirectorySettleTime(0); }
    void TearDown() override { setDirectorySettleTime(kDefaultSettleMs); }

    // Every request and the collision mesh, through a newly opened archive each, against a walk
    // of the file's bytes; returns how many directory reads the lookups took.
    long long expectAnswersOfAFreshScan(const char* what) {
        SCOPED_TRACE(what);
        const QByteArray bytes = readFile(path());
        // directoryReads is a running count, so the difference is the reads this call caused.
        const long long before = directoryReads();
        for (const QString& request : kRequests) {
            SCOPED_TRACE(request.toStdString());
            // A newly opened archive for each request, so any saved read can only come from a
            // directory kept across archives.
            std::optional<WadArchive> archive = WadArchive::OpenArchive(path());
            EXPECT_TRUE(archive.has_value());
            if (!archive) continue;
            EXPECT_TRUE(sameEntry(archive->FindEntry(request), scanForName(bytes, request)));
            // Checks the mesh's length as well as its offset against scanForMesh.
            EXPECT_TRUE(sameEntry(archive->FindFirstCollisionMeshEntry(), scanForMesh(bytes)));
        }
        return directoryReads() - before;
    }
    void setModified(const QDateTime& time) {
        // Sets the time explicitly, so a rewrite can keep an earlier time or differ by exactly one
        // second.
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
};
}  // namespace

TEST_F(CachedDirectory, AnswersAsAFreshScanAfterTheArchiveIsReplaced) {
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    WriteWad(path(), kFirst);
    // An hour back, so kSecond can later be given the very same time and differ only by size.
    setModified(past);
    // One read for all requests: the first lookup reads the directory and every later archive
    // reuses it.
    EXPECT_EQ(expectAnswersOfAFreshScan("first archive"), 1);
    // The unchanged file costs no read at all.
    EXPECT_EQ(expectAnswersOfAFreshScan("first archive again"), 0);

    WriteWad(path(), kSecond);
    setModified(past);
    EXPECT_EQ(expectAnswersOfAFreshScan("new size"), 1);

    WriteWad(path(), kThird);
    // Confirms that kThird has kSecond's size, so only the time tells the two apart.
    ASSERT_EQ(readFile(path()).size(), BuildWad(kSecond).bytes.size());
    // One second later: the time alone must cause a new read.
    setModified(past.addSecs(1));
    EXPECT_EQ(expectAnswersOfAFreshScan("same size, new time"), 1);
    EXPECT_EQ(expectAnswersOfAFreshScan("same size, new time, again"), 0);

    // Another archive at another path has its own directory; the first stays kept.
    const QString other = dir.filePath(QStringLiteral("other.wad"));
    WriteWad(other, kFirst);
    std::optional<WadArchive> archive = WadArchive::OpenArchive(other);
    ASSERT_TRUE(archive.has_value());
    EXPECT_TRUE(sameEntry(archive->FindEntry(QStringLiteral("cockpit_dash.gp4")),
                          scanForName(readFile(other), QStringLiteral("cockpit_dash.gp4"))));
    // Opening another path did not push out the first archive's kept directory.
    EXPECT_EQ(expectAnswersOfAFreshScan("after another archive"), 0);
}

TEST_F(CachedDirectory, AFileChangedMomentsAgoIsReadAgainAtEveryLookup) {
    // The default settle time makes a file modified moments ago be read again at every lookup.
    setDirectorySettleTime(kDefaultSettleMs);
    WriteWad(path(), kSecond);
    // Two lookups per request, each reading the directory: nothing is kept for a file this new.
    EXPECT_EQ(expectAnswersOfAFreshScan("just written"), qsizetype(2 * kRequests.size()));
    // Same size, written within the time stamps' resolution: still the new answers.
    WriteWad(path(), kThird);
    EXPECT_EQ(expectAnswersOfAFreshScan("rewritten at once"), qsizetype(2 * kRequests.size()));
}

// The entry's bytes as the preview draws them: the same answer while the archive is unchanged,
// the new file's bytes once it is replaced (another size, or the same size at another time).
TEST_F(CachedDirectory, EntryBytesFollowTheArchiveOnDisk) {
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    const QString dash = QStringLiteral("cockpit_dash.gp4");
    const auto expectFreshBytes = [&](const char* what) {
        SCOPED_TRACE(what);
        const QByteArray file = readFile(path());
        const std::optional<WadEntry> entry = scanForName(file, dash);
        const EntryBytes found = FindEntryBytes(path(), dash);
        EXPECT_EQ(found.status, entry ? EntryBytes::Status::Found : EntryBytes::Status::NotFound);
        if (entry) {
            // The bytes run from the entry's offset to the end of the file, not only the entry's
            // length.
            EXPECT_EQ(found.bytes, file.mid(entry->offset));
        }
        // Equal stamps mean the answer came from the same kept directory.
        return found.stamp;
    };
    WriteWad(path(), kFirst);
    setModified(past);
    const auto first = expectFreshBytes("first archive");
    EXPECT_EQ(expectFreshBytes("first archive again"), first);

    WriteWad(path(), kSecond);
    setModified(past);
    const auto second = expectFreshBytes("new size");
    EXPECT_NE(second, first);

    WriteWad(path(), kThird);
    setModified(past.addSecs(1));
    const auto third = expectFreshBytes("same size, new time");
    EXPECT_NE(third, second);

    WriteWad(path(), {{"cars\\car_x_car1_lod_0.gp4", "car x"}});
    setModified(past);
    // A replacement without the dash still gives a new stamp, with status NotFound.
    EXPECT_NE(expectFreshBytes("no dashboard"), third);
    ASSERT_TRUE(QFile::remove(path()));
    // A removed archive is reported as missing, not as an entry not found.
    EXPECT_EQ(FindEntryBytes(path(), dash).status, EntryBytes::Status::ArchiveMissing);
}

// The preview holds an entry's bytes while it parses a shape, not between paints: a kept answer
// must not keep the archive open, or another tool could not replace it (Windows refuses to replace
// a mapped file).
TEST_F(CachedDirectory, TheArchiveIsHeldOnlyWhileAnAnswersBytesAre) {
    const QString dash = QStringLiteral("cockpit_dash.gp4");
    WriteWad(path(), kFirst);
    setModified(QDateTime::currentDateTime().addSecs(-3600));
    const std::optional<WadEntry> entry = scanForName(readFile(path()), dash);
    ASSERT_TRUE(entry.has_value());
    const QByteArray expected = readFile(path()).mid(entry->offset);

    // Held past the block to show that keeping a stamp neither keeps the archive mapped nor loses
    // the kept directory.
    std::shared_ptr<const void> stamp;
    {
        const EntryBytes first = FindEntryBytes(path(), dash);
        ASSERT_EQ(first.bytes, expected);
        // keepAlive set means the bytes come from a mapping held by this answer; without it the
        // mapping checks below would prove nothing.
        ASSERT_TRUE(first.keepAlive) << "the bytes were read, not mapped: nothing to check";
        stamp = first.stamp;
        EXPECT_TRUE(mappedByUs(path()));
        // Asked again while the first answer is held: the same mapping.
        const EntryBytes again = FindEntryBytes(path(), dash);
        // The same data pointer: the second answer shares the first one's mapping.
        EXPECT_EQ(again.bytes.constData(), first.bytes.constData());
    }
    // Both answers went out of scope with the block, so the mapping must be gone.
    EXPECT_FALSE(mappedByUs(path())) << "the archive stays mapped after its bytes were let go";
    {
        // The directory is still kept: the same answer, mapped again.
        const EntryBytes kept = FindEntryBytes(path(), dash);
        // The same stamp shows the directory was kept while the archive was mapped anew.
        EXPECT_EQ(kept.stamp, stamp);
        EXPECT_EQ(kept.bytes, expected);
    }
    EXPECT_FALSE(mappedByUs(path()));
}
