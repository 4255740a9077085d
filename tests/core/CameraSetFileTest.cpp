/*
 * Checks how camera-set and tyre-set files are read into content structures, written back, and
 * applied to an EditorModel. The camera tests feed files of numbered words, so each field that is
 * read shows the offset it came from. The byte size alone decides which records are filled and
 * whether chase values follow. The tyre tests check that short files and indexes outside the
 * brands throw GameFileError at the failing offset and leave the model unchanged.
 */
#include <gtest/gtest.h>

#include "OwnFileSamples.h"
#include "core/bytes/ByteIO.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/TyreSet.h"

using namespace pw::ownfiles;
using namespace pw::bytes;
using namespace pw::tables;
using pw::ownfiles::testing::sampleModel;
using pw::ownfiles::testing::sampleShown;

namespace {
// A file whose 16-bit word at byte offset o holds o / 2 + 1, so every word says where it was.
QByteArray numberedWords(int size) {
    ByteWriter w;
    for (int o = 0; o < size; o += 2) w.i16(int16_t(o / 2 + 1));
    // left drops the writer's last word when size is odd, so sizes such as 203 and 223 end in half
    // a word.
    return w.data().left(size);
}
}  // namespace

// Each case gives the inclusive range of record indexes that a file of that size fills, and
// whether chase values follow. For example, 244 bytes fill records 0 to 11 plus the chases, while
// 203 bytes, one short of the 204-byte row, fall back to records 1 to 9 with no chases.
TEST(CameraSet, SizeChoosesTheRecordsAndTheChases) {
    const struct {
        int size, first, last;
        bool chases;
    } cases[] = {
        {200, 1, 10, false}, {204, 1, 10, true}, {224, 0, 10, true}, {244, 0, 11, true},
        {180, 1, 9, false},  {203, 1, 9, false}, {210, 1, 9, true},  {223, 1, 9, true},
        {230, 0, 9, true},   {300, 0, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const CameraSetContent s = readCameraSet(numberedWords(c.size), QStringLiteral("set.cam"));
        int word = 1;  // records follow one another from offset 0
        for (int r = 0; r < kCameraCount; ++r) {
            const bool read = r >= c.first && r <= c.last;
            EXPECT_EQ(bool(s.presentCameras & (1 << r)), read) << "record " << r;
            if (!read) continue;
            // Words are taken in file order across only the records read, so the first record read
            // starts at word 1 whatever its index.
            for (int f = 0; f < kCameraFieldCount; ++f) EXPECT_EQ(s.cameras[r].field[f], word++);
        }
        EXPECT_EQ(s.hasChases, c.chases);
        if (c.chases) {
            // The chase Y is the word right after the last field of the last record read.
            EXPECT_EQ(s.chaseY, word);
        }
    }
}

TEST(CameraSet, WrittenSetIs244BytesInTheGameEncodingAndReadsBack) {
    const ShownCameras shown = sampleShown();
    const QByteArray file = writeCameraSet(shown);
    ASSERT_EQ(file.size(), 244);
    // Record 0: positions doubled, no Y offset, angles times 182.
    EXPECT_EQ(int16_t(le::u16(file.constData() + 4)), 2 * shown.records[0][CamY]);
    EXPECT_EQ(int16_t(le::u16(file.constData() + 6)), 182 * shown.records[0][CamDir]);
    EXPECT_EQ(int16_t(le::u16(file.constData() + 12)), shown.records[0][CamCarDetailRear]);
    // Offset 240 holds the chase Y: the shown 11 doubled to 22.
    EXPECT_EQ(int16_t(le::u16(file.constData() + 240)), 22);

    // Reading the written bytes must give every record and the chase values exactly as they were
    // shown.
    const CameraSetContent back = readCameraSet(file, QStringLiteral("set.cam"));
    for (int r = 0; r < kCameraCount; ++r) EXPECT_EQ(back.shownCamera(r), shown.records[r]) << r;
    EXPECT_EQ(back.shownChaseY(), 11);
    EXPECT_EQ(back.shownChaseZ(), -13);
}

TEST(CameraSet, A200ByteSetLeavesRecords0And11AndTheChases) {
    EditorModel m = sampleModel();
    m.cameras[0].field[CamX] = 55;
    m.cameras[11].field[CamX] = 66;
    // A 200-byte file fills only records 1 to 10, so the values set on records 0 and 11 and the
    // sample's chase values must survive applyCameraSet.
    applyCameraSet(readCameraSet(numberedWords(200), QStringLiteral("set.cam")), m);
    EXPECT_EQ(m.cameras[0].field[CamX], 55);
    EXPECT_EQ(m.cameras[11].field[CamX], 66);
    EXPECT_EQ(m.chaseY, 40);
    EXPECT_EQ(m.chaseZ, -60);
    // 200 bytes over ten records gives ten words each, so record 10, the tenth in the file, starts
    // at word 91 and CamZ holds 92.
    EXPECT_EQ(m.cameras[10].field[CamZ], 92) << "record 10 as the game stores it";
    EXPECT_EQ(m.cameras[1].field[CamX], 0) << "the file's 1 shows as the model's 0: the 0 stays";
}

TEST(CameraSet, FilesShorterThanTheirRowAreRefused) {
    for (int size : {0, 1, 100, 179}) {
        SCOPED_TRACE(size);
        // 180 is the smallest size the cases above accept, so every smaller file throws.
        EXPECT_THROW(readCameraSet(numberedWords(size), QStringLiteral("set.cam")), GameFileError);
    }
    try {
        readCameraSet(numberedWords(150), QStringLiteral("set.cam"));
        FAIL();
    } catch (const GameFileError& e) {
        EXPECT_EQ(e.file(), QStringLiteral("set.cam"));
        EXPECT_TRUE(e.expected().contains(QStringLiteral("180 bytes")))
            << e.message().toStdString();
    }
}

TEST(TyreSet, ElevenIndexesAndTrailingBytesIgnored) {
    ByteWriter w;
    // Team 1 gets brand 2 and the others alternate between 0 and 1, so each of the three accepted
    // indexes appears.
    for (int i = 0; i < kTeamCount; ++i) w.i16(int16_t(i == 1 ? 2 : i % 2));
    w.i16(7);  // past the eleven: not read
    EditorModel m = sampleModel();
    applyTyreSet(readTyreSet(w.data(), QStringLiteral("t.tyr")), m);
    for (int i = 0; i < kTeamCount; ++i) EXPECT_EQ(m.teams[i].tyreBrand, i == 1 ? 2 : i % 2);
}

TEST(TyreSet, ShortFilesAndIndexesOutsideTheBrandsAreRefused) {
    // good is eleven zero words. Each case either shortens it or plants one index, and offset is
    // where the error must point. An index of 3 at byte 6, the fourth team, lies outside the
    // brands 0 to 2.
    const QByteArray good(22, '\0');
    const struct {
        QByteArray bytes;
        qint64 offset;
    } cases[] = {
        {QByteArray(), 0},
        {good.left(21), 0},
        {QByteArray(good).replace(6, 2, le::bytesU16(3)), 6},
        {QByteArray(good).replace(20, 2, le::bytesU16(0xFFFF)), 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EditorModel m = sampleModel();
        try {
            applyTyreSet(readTyreSet(c.bytes, QStringLiteral("t.tyr")), m);
            ADD_FAILURE() << "accepted";
        } catch (const GameFileError& e) {
            EXPECT_EQ(e.offset(), c.offset);
        }
        // Whether the refusal comes from reading or from applying, no team's brand in the model
        // may change.
        for (int i = 0; i < kTeamCount; ++i)
            EXPECT_EQ(m.teams[i].tyreBrand, sampleModel().teams[i].tyreBrand);
    }
}
