/*
 * Tests the save-state checksum, the tyre brands, and the tables shared between a save state and
 * the game executable. Game builds both files from patternBytes in its own temporary folder, sets
 * the executable's version byte at offset 312, and places a different brand word at each of three
 * offsets. write() puts the files on disk, and each test compares the bytes on disk with in-memory
 * copies poked by hand. Reads must change neither file, and the failure tests check that the model
 * and both files stay as they were.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

#include "GameFileFixtures.h"
#include "core/bytes/GameFileError.h"
#include "core/tables/SaveState.h"
#include "core/tables/TyreBrands.h"

using namespace pw::bytes;
using namespace pw::tables;
using namespace pw::test;

namespace {

// The save-state offsets and the executable offsets used here, written out on their own.
constexpr qint64 kNumbers = 96822, kCodes = 96932, kDriverNames = 97044, kTeamNames = 97572,
                 kEngineNames = 97715, kTablesEnd = 97858;
// Large enough for every table and the four checksum bytes after them (kTablesEnd + 4 = 97862).
constexpr qint64 kSaveSize = 98100;
constexpr qint64 kExeSize = 2596200;
// Start of the executable's performance block: version bytes 0 and 70 use kPerfA, and 102 uses
// kPerfB.
constexpr qint64 kPerfA = 2266908, kPerfB = 2288372;
// Where team 1's 16-byte brand word sits for version bytes 0, 70 and 102.
constexpr qint64 kWordV0 = 2352536, kWordV70 = 2353176, kWordV102 = 2374416;

// Stores the checksum of everything before the last four bytes, little-endian, in those bytes. The
// result is what a writer should leave after editing the rest.
QByteArray withChecksum(QByteArray file) {
    poke(file, file.size() - 4, u32le(saveStateChecksumOf(file.left(file.size() - 4))));
    return file;
}

class Game {
public:
    // The version byte picks both the word offset and the performance block. A different word at
    // each offset shows which one was read.
    Game(uint8_t versionByte, qint64 saveSize = kSaveSize)
        : save(patternBytes(saveSize)), exe(patternBytes(kExeSize)) {
        exe[312] = char(versionByte);
        poke(exe, kWordV0, record("bridgestone", 16));
        poke(exe, kWordV70, record("michelin", 16));
        poke(exe, kWordV102, record("mclaren", 16));
    }
    QString savePath() const { return dir_.filePath(QStringLiteral("f1gstate.sav")); }
    QString exePath() const { return dir_.filePath(QStringLiteral("GP4.exe")); }
    // write(false) leaves out the save state, as for a game that has none.
    void write(bool withSave = true) {
        if (withSave) writeFile(savePath(), save);
        writeFile(exePath(), exe);
    }
    QByteArray saveOnDisk() const { return readFile(savePath()); }
    QByteArray exeOnDisk() const { return readFile(exePath()); }

    QByteArray save, exe;

private:
    // Each Game has its own folder, removed along with it.
    QTemporaryDir dir_;
};

}  // namespace

// The checksum is stored little-endian: 0x2B93807A is kept as 7a 80 93 2b. A four-byte file covers
// nothing, so it gets the checksum of no bytes, 0x84658065.
TEST(SaveStateChecksum, MatchesTheWorkedExampleAndCoversAllButTheLastFourBytes) {
    const QByteArray covered = QByteArray::fromHex("010203040506");
    EXPECT_EQ(saveStateChecksumOf(covered), 0x2B93807Au);
    EXPECT_EQ(saveStateChecksumOf(QByteArray()), 0x84658065u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f1gstate.sav"));
    writeFile(path, QByteArray::fromHex("010203040506FFFFFFFF"));
    // SaveStateChecksum overwrites the file's last four bytes in place.
    SaveStateChecksum(path);
    EXPECT_EQ(readFile(path).toHex(), QByteArray("0102030405067a80932b"));
    SaveStateChecksum(path);  // the stored checksum is not part of what it covers
    EXPECT_EQ(readFile(path).toHex(), QByteArray("0102030405067a80932b"));

    writeFile(path, QByteArray::fromHex("00000000"));
    SaveStateChecksum(path);
    EXPECT_EQ(readFile(path).toHex(), QByteArray("65806584"));
}

TEST(SaveStateChecksum, RotatesAndWrapsWithinSixteenBits) {
    // FF 01: rot = rotl3(0x00FF) + 1 = 0x07F9, sum = 0x0100.
    EXPECT_EQ(saveStateChecksumOf(QByteArray::fromHex("FF01")), 0x8C5E8165u);
    // Eight FF bytes: the bits rotated out at the top come back at the bottom (rot = 0xDB24).
    EXPECT_EQ(saveStateChecksumOf(QByteArray(8, char(0xFF))), 0x5F89885Du);
}

// A file too short to hold a checksum is refused, named with native separators, and left as it
// was.
TEST(SaveStateChecksum, AFileShorterThanFourBytesFailsNamingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f1gstate.sav"));
    writeFile(path, QByteArray("abc"));
    try {
        SaveStateChecksum(path);
        FAIL() << "checksum of a 3-byte file";
    } catch (const GameFileError& e) {
        EXPECT_EQ(e.file(), QDir::toNativeSeparators(path));
    }
    EXPECT_EQ(readFile(path), QByteArray("abc"));
}

// Only 0x03350335 maps to brand 0; every other code maps to 1, McLaren's write code 0x00020000
// included. The cases go to teams 0 and 2 to 6. Team 1 is skipped because its brand comes from the
// word in the executable.
TEST(TyreBrands, CodesOfTeamsOtherThanTeamOneMapToBridgestoneOrMichelin) {
    const struct {
        uint32_t code;
        int brand;
    } cases[] = {{0x03350335, 0}, {0x03340334, 1}, {0, 1},
                 {0x00020000, 1}, {0x03350334, 1}, {0xFFFFFFFF, 1}};
    for (const auto& c : cases) EXPECT_EQ(tyreBrandFromCode(c.code), c.brand) << std::hex << c.code;

    Game g(0);
    const int teams[] = {0, 2, 3, 4, 5, 6};
    for (size_t i = 0; i < std::size(cases); ++i)
        poke(g.save, kCodes + 4 * teams[i], u32le(cases[i].code));
    poke(g.save, kCodes + 4 * 1, u32le(0x03350335));  // team 1's code is not what the game uses
    g.write();

    EditorModel m;
    const TyreBrandsResult r = ReadTyreBrands(g.savePath(), g.exePath(), m);
    EXPECT_TRUE(r.saveStateFound);
    EXPECT_EQ(r.brandWord, BrandWordStatus::Done);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m.teams[teams[i]].tyreBrand, cases[i].brand) << teams[i];
    EXPECT_EQ(m.teams[1].tyreBrand, 0);  // "bridgestone" at the word offset of version byte 0
    // Reading writes to neither file.
    EXPECT_EQ(g.saveOnDisk(), g.save);
    EXPECT_EQ(g.exeOnDisk(), g.exe);
}

// The version byte is taken from the executable, replacing the model's 5, and the raw 16-byte word
// is kept in mclarenBrandWord. The words bridgestone, michelin and mclaren give brands 0, 1 and 2.
TEST(TyreBrands, TeamOnesWordIsReadAtTheOffsetOfItsVersionByte) {
    const struct {
        uint8_t versionByte;
        qint64 at;
        const char* word;
        int brand;
    } cases[] = {{0, kWordV0, "bridgestone", 0},
                 {70, kWordV70, "michelin", 1},
                 {102, kWordV102, "mclaren", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.versionByte));
        Game g(c.versionByte);
        g.write();
        EditorModel m;
        m.versionByte = 5;  // read again from the executable
        EXPECT_EQ(ReadTyreBrands(g.savePath(), g.exePath(), m).brandWord, BrandWordStatus::Done);
        EXPECT_EQ(m.versionByte, c.versionByte);
        EXPECT_EQ(m.teams[1].tyreBrand, c.brand);
        EXPECT_EQ(m.mclarenBrandWord, record(c.word, 16));
    }
}

// Blanks, control characters, NULs and DEL are cut from both ends only. Matching is
// case-sensitive. A blank or NUL with more text after it inside the word gives no match, and so
// does an all-NUL word.
TEST(TyreBrands, WordsAreTrimmedOfBlanksAndControlCharacters) {
    const struct {
        QByteArray word;
        std::optional<int> brand;
    } cases[] = {
        {record("mclaren", 16), 2},
        {QByteArray(" \t michelin\r\n\0\0\0\0\0", 16), 1},
        {QByteArray("\0\0bridgestone\0\0\0", 16), 0},
        {QByteArray("bridgestone\x7f", 12), 0},
        {record("McLaren", 16), std::nullopt},
        {record("pirelli", 16), std::nullopt},
        {QByteArray("mc laren", 8), std::nullopt},
        {QByteArray("mclaren\0x", 9), std::nullopt},
        {QByteArray(16, '\0'), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tyreBrandFromWord(c.word), c.brand) << c.word.toHex().constData();
}

// Team 1's earlier brand 2 becomes 0, and the unrecognised word is still kept.
TEST(TyreBrands, AnUnrecognisedWordGivesTeamOneTheFirstBrandAndSaysSo) {
    Game g(0);
    poke(g.exe, kWordV0, record("pirelli", 16));
    g.write();
    EditorModel m;
    m.teams[1].tyreBrand = 2;
    EXPECT_EQ(ReadTyreBrands(g.savePath(), g.exePath(), m).brandWord,
              BrandWordStatus::Unrecognised);
    EXPECT_EQ(m.teams[1].tyreBrand, 0);
    EXPECT_EQ(m.mclarenBrandWord, record("pirelli", 16));
}

// Version byte 5 has no known word offset. The other teams' codes are still read (team 0's
// 0x03340334 gives 1), but team 1's brand, the word and the version byte keep their earlier
// values.
TEST(TyreBrands, AnUnknownVersionByteNeitherReadsNorWritesTheWord) {
    Game g(5);
    poke(g.save, kCodes, u32le(0x03340334));
    g.write();
    EditorModel m;
    m.teams[1].tyreBrand = 2;
    m.mclarenBrandWord = "before";
    const TyreBrandsResult read = ReadTyreBrands(g.savePath(), g.exePath(), m);
    EXPECT_TRUE(read.saveStateFound);
    EXPECT_EQ(read.brandWord, BrandWordStatus::UnknownVersion);
    EXPECT_EQ(m.versionByte, 5);
    EXPECT_EQ(m.teams[0].tyreBrand, 1);
    EXPECT_EQ(m.teams[1].tyreBrand, 2);
    EXPECT_EQ(m.mclarenBrandWord, QByteArray("before"));

    // The executable is left alone, the codes of every team but team 1 are rewritten from
    // TyreBrandCodes, and the checksum is updated.
    const TyreBrandsResult written = WriteTyreBrands(g.savePath(), g.exePath(), m);
    EXPECT_EQ(written.brandWord, BrandWordStatus::UnknownVersion);
    EXPECT_EQ(g.exeOnDisk(), g.exe);
    // Team 1's brand was not read: its stored code goes back unchanged.
    QByteArray expected = g.save;
    for (int t = 0; t < 11; ++t)
        if (t != 1) poke(expected, kCodes + 4 * t, u32le(TyreBrandCodes[m.teams[t].tyreBrand]));
    EXPECT_EQ(g.saveOnDisk(), withChecksum(expected));

    // A brand chosen for team 1 is written.
    m.teams[1].tyreBrand = 0;
    WriteTyreBrands(g.savePath(), g.exePath(), m);
    // Team 1's code sits four bytes after kCodes.
    poke(expected, kCodes + 4, u32le(TyreBrandCodes[0]));
    EXPECT_EQ(g.saveOnDisk(), withChecksum(expected));
    EXPECT_EQ(g.exeOnDisk(), g.exe);
}

// Without a save state nothing is read from the executable either: the version byte, both brands
// and the empty word stay as they were.
TEST(TyreBrands, AMissingSaveStateReadsNothing) {
    Game g(0);
    g.write(false);
    EditorModel m;
    m.teams[0].tyreBrand = 1;
    m.teams[1].tyreBrand = 2;
    m.versionByte = 102;
    const TyreBrandsResult r = ReadTyreBrands(g.savePath(), g.exePath(), m);
    EXPECT_FALSE(r.saveStateFound);
    EXPECT_EQ(r.brandWord, BrandWordStatus::NotRead);
    EXPECT_EQ(m.teams[0].tyreBrand, 1);
    EXPECT_EQ(m.teams[1].tyreBrand, 2);
    EXPECT_EQ(m.versionByte, 102);
    EXPECT_TRUE(m.mclarenBrandWord.isEmpty());
}

// Brand 2 for team 1 writes code 0x00020000 and writes "mclaren", padded with NULs to 16 bytes, at
// the version's word offset. Nothing else in the executable changes.
TEST(TyreBrands, McLarenForTeamOneWritesItsCodeAndWordAndOnlyThose) {
    const struct {
        uint8_t versionByte;
        qint64 at;
    } cases[] = {{0, kWordV0}, {70, kWordV70}, {102, kWordV102}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.versionByte));
        Game g(c.versionByte);
        g.write();
        EditorModel m;
        m.versionByte = c.versionByte;
        const int brands[11] = {0, 2, 1, 1, 0, 0, 1, 0, 1, 1, 0};
        for (int t = 0; t < 11; ++t) m.teams[t].tyreBrand = brands[t];

        const TyreBrandsResult r = WriteTyreBrands(g.savePath(), g.exePath(), m);
        EXPECT_TRUE(r.saveStateFound);
        EXPECT_EQ(r.brandWord, BrandWordStatus::Done);
        // The codes for brands 0, 1 and 2, written for every team, team 1 included.
        const uint32_t codes[3] = {0x03350335, 0x03340334, 0x00020000};
        QByteArray save = g.save;
        for (int t = 0; t < 11; ++t) poke(save, kCodes + 4 * t, u32le(codes[brands[t]]));
        EXPECT_EQ(g.saveOnDisk(), withChecksum(save));
        QByteArray exe = g.exe;
        poke(exe, c.at, QByteArray("mclaren") + QByteArray(9, '\0'));
        EXPECT_EQ(g.exeOnDisk(), exe);
    }
}

// With no save state no codes are written and none is created, but team 1's brand 1 still puts
// "michelin" at the word offset.
TEST(TyreBrands, WithoutSaveStateTheWordIsStillWritten) {
    Game g(0);
    g.write(false);
    EditorModel m;
    m.teams[1].tyreBrand = 1;
    const TyreBrandsResult r = WriteTyreBrands(g.savePath(), g.exePath(), m);
    EXPECT_FALSE(r.saveStateFound);
    EXPECT_FALSE(QFile::exists(g.savePath()));
    QByteArray exe = g.exe;
    poke(exe, kWordV0, record("michelin", 16));
    EXPECT_EQ(g.exeOnDisk(), exe);
}

// Brands -1 and 3 have no code, and the write is refused before either file changes.
TEST(TyreBrands, ABrandIndexOutsideTheCodesWritesNothing) {
    for (int bad : {-1, 3}) {
        Game g(0);
        g.write();
        EditorModel m;
        m.teams[6].tyreBrand = bad;
        EXPECT_THROW(WriteTyreBrands(g.savePath(), g.exePath(), m), GameFileError);
        EXPECT_EQ(g.saveOnDisk(), g.save);
        EXPECT_EQ(g.exeOnDisk(), g.exe);
    }
}

namespace {
// Distinctive values at every kind of place of the save-state tables and the performance block.
void pokeTables(Game& g, qint64 perf) {
    // In the save state, each driver number takes one byte from kNumbers, each driver name 24
    // bytes, and each team or engine name 13. In the performance block, from perf: qualify powers
    // at 0 and race powers at 22, two bytes per team; driver abilities at 44 and variations at
    // 132, four bytes per driver, qualify then race; failure rates at 220; one-byte gear counts at
    // 242.
    poke(g.save, kNumbers, u8le(1));
    poke(g.save, kNumbers + 21, u8le(99));
    poke(g.save, kDriverNames, record("Michael Schumacher", 24));
    poke(g.save, kDriverNames + 21 * 24, record("Luciano Burti", 24));
    poke(g.save, kTeamNames, record("Ferrari", 13));
    poke(g.save, kTeamNames + 10 * 13, QByteArray("Prost Peugeot"));  // 13 characters, no NUL
    poke(g.save, kEngineNames, record("Ferrari", 13));
    poke(g.save, kEngineNames + 10 * 13, record("Acer", 13));
    // Powers are stored with 32817 added; 32817 itself is shown as 0.
    poke(g.exe, perf + 0, u16le(32817 + 830));        // qualify power team 0
    poke(g.exe, perf + 22 + 20, u16le(32817 + 780));  // race power team 10
    poke(g.exe, perf + 44 + 4 * 21, u16le(11));       // qualify ability driver 21
    poke(g.exe, perf + 44 + 4 * 21 + 2, u16le(12));   // race ability driver 21
    poke(g.exe, perf + 132, u16le(13));               // qualify variation driver 0
    poke(g.exe, perf + 132 + 2, u16le(14));           // race variation driver 0
    poke(g.exe, perf + 220 + 2 * 3, u16le(65535));    // failure rate team 3
    poke(g.exe, perf + 242 + 10, u8le(7));            // gear count team 10
}
}  // namespace

// A team name that fills all 13 bytes is read as exactly those 13 bytes.
TEST(SaveStateTables, ReadsTheTablesAndThePerformanceBlockOfTheLayout) {
    const struct {
        uint8_t versionByte;
        qint64 perf;
    } cases[] = {{0, kPerfA}, {70, kPerfA}, {102, kPerfB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.versionByte));
        Game g(c.versionByte);
        pokeTables(g, c.perf);
        g.write();
        EditorModel m;
        m.versionByte = c.versionByte;
        ASSERT_EQ(ReadSaveStateTables(g.savePath(), g.exePath(), m), SaveStateStatus::Done);
        EXPECT_EQ(m.drivers[0].number, 1);
        EXPECT_EQ(m.drivers[21].number, 99);
        EXPECT_EQ(m.drivers[0].name, record("Michael Schumacher", 24));
        EXPECT_EQ(m.drivers[21].name, record("Luciano Burti", 24));
        EXPECT_EQ(m.teams[0].teamName, record("Ferrari", 13));
        EXPECT_EQ(m.teams[10].teamName, QByteArray("Prost Peugeot"));
        EXPECT_EQ(m.teams[0].engineName, record("Ferrari", 13));
        EXPECT_EQ(m.teams[10].engineName, record("Acer", 13));
        EXPECT_EQ(m.teams[0].qualifyPower, 32817 + 830);
        EXPECT_EQ(m.teams[10].racePower, 32817 + 780);
        EXPECT_EQ(m.drivers[21].qualifyAbility, 11);
        EXPECT_EQ(m.drivers[21].raceAbility, 12);
        EXPECT_EQ(m.drivers[0].qualifyVariation, 13);
        EXPECT_EQ(m.drivers[0].raceVariation, 14);
        EXPECT_EQ(m.teams[3].failureRate, 65535);
        EXPECT_EQ(m.teams[10].gearCount, 7);
    }
}

// A missing save state is reported as Missing, and the model keeps its earlier values.
TEST(SaveStateTables, AMissingSaveStateReadsNothing) {
    Game g(0);
    g.write(false);
    EditorModel m;
    m.drivers[0].name = "Kept";
    m.teams[0].qualifyPower = 5;
    EXPECT_EQ(ReadSaveStateTables(g.savePath(), g.exePath(), m), SaveStateStatus::Missing);
    EXPECT_EQ(m.drivers[0].name, QByteArray("Kept"));
    EXPECT_EQ(m.teams[0].qualifyPower, 5);
}

// Reading and then writing unedited values must give back the same bytes, except the save state's
// last four bytes, which then hold its checksum.
TEST(SaveStateTables, WriteWithoutEditsChangesOnlyTheChecksum) {
    for (uint8_t versionByte : {0, 102}) {
        SCOPED_TRACE(int(versionByte));
        Game g(versionByte);
        g.write();
        EditorModel m;
        m.versionByte = versionByte;
        ReadSaveStateTables(g.savePath(), g.exePath(), m);
        WriteSaveStateTables(g.savePath(), g.exePath(), m);
        EXPECT_EQ(g.saveOnDisk(), withChecksum(g.save));
        EXPECT_EQ(g.exeOnDisk(), g.exe);
    }
}

// Names are cut to their field width, 24 bytes for drivers and 13 for teams, and shorter names are
// written as record does at that width. A 13-character name gets no NUL, and a 14-character one
// cannot reach the engine names. Each edit appears only at its own offset, here in the kPerfB
// block.
TEST(SaveStateTables, EditsChangeOnlyTheirRecordsAndNamesNeverSpillOver) {
    Game g(102);
    g.write();
    EditorModel m;
    m.versionByte = 102;
    ReadSaveStateTables(g.savePath(), g.exePath(), m);
    m.drivers[4].number = 200;
    m.drivers[3].name = "A driver name of thirty chars";  // cut at 24
    m.drivers[21].name = "Short";
    m.teams[2].teamName = "Thirteen char";    // no NUL after it
    m.teams[10].teamName = "Fourteen chars";  // cut at 13, the engine names untouched
    m.teams[10].engineName = "V10";
    m.teams[5].failureRate = 0x2345;
    m.teams[6].gearCount = 7;
    m.drivers[7].raceVariation = 0xBEEF;
    WriteSaveStateTables(g.savePath(), g.exePath(), m);

    QByteArray save = g.save;
    // Driver 4's number is one byte at kNumbers + 4. Driver 7's race variation is at 132 + 4·7 + 2
    // in the block.
    poke(save, kNumbers + 4, u8le(200));
    poke(save, kDriverNames + 3 * 24, QByteArray("A driver name of thirty "));
    poke(save, kDriverNames + 21 * 24, record("Short", 24));
    poke(save, kTeamNames + 2 * 13, QByteArray("Thirteen char"));
    poke(save, kTeamNames + 10 * 13, QByteArray("Fourteen char"));
    poke(save, kEngineNames + 10 * 13, record("V10", 13));
    EXPECT_EQ(g.saveOnDisk(), withChecksum(save));
    QByteArray exe = g.exe;
    poke(exe, kPerfB + 220 + 2 * 5, u16le(0x2345));
    poke(exe, kPerfB + 242 + 6, u8le(7));
    poke(exe, kPerfB + 132 + 4 * 7 + 2, u16le(0xBEEF));
    EXPECT_EQ(g.exeOnDisk(), exe);
}

// Writing needs the save state. The call throws, creates none, and leaves the executable
// unchanged.
TEST(SaveStateTables, WritingWithoutASaveStateFailsBeforeTouchingTheExecutable) {
    Game g(0);
    g.write(false);
    EditorModel m;
    m.teams[0].qualifyPower = 1;
    EXPECT_THROW(WriteSaveStateTables(g.savePath(), g.exePath(), m), GameFileError);
    EXPECT_FALSE(QFile::exists(g.savePath()));
    EXPECT_EQ(g.exeOnDisk(), g.exe);
}

TEST(SaveStateTables, AShortSaveStateFailsNamingItAndChangesNothing) {
    // The last size leaves no room after the tables for the checksum, which would overwrite them.
    for (qint64 size : {qint64(0), qint64(3), qint64(96900), kTablesEnd + 3}) {
        SCOPED_TRACE(size);
        Game g(0, size);
        g.write();
        // Errors name the save state with native separators.
        const QString shown = QDir::toNativeSeparators(g.savePath());
        EditorModel m;
        m.drivers[0].name = "Kept";
        m.teams[0].tyreBrand = 1;
        const auto expectNamed = [&](const std::function<void()>& call) {
            try {
                call();
                ADD_FAILURE() << "no error";
            } catch (const GameFileError& e) {
                EXPECT_EQ(e.file(), shown);
            }
        };
        expectNamed([&] { ReadSaveStateTables(g.savePath(), g.exePath(), m); });
        expectNamed([&] { WriteSaveStateTables(g.savePath(), g.exePath(), m); });
        // The brand calls need only the eleven four-byte codes and the four checksum bytes, so
        // only sizes below kCodes + 48 = 96980 must fail them; kTablesEnd + 3 does not.
        if (size < kCodes + 44 + 4) {
            expectNamed([&] { ReadTyreBrands(g.savePath(), g.exePath(), m); });
            expectNamed([&] { WriteTyreBrands(g.savePath(), g.exePath(), m); });
        }
        EXPECT_EQ(m.drivers[0].name, QByteArray("Kept"));
        EXPECT_EQ(m.teams[0].tyreBrand, 1);
        EXPECT_EQ(g.saveOnDisk(), g.save);
        EXPECT_EQ(g.exeOnDisk(), g.exe);
    }
}

// The executable ends 100 bytes into the 253-byte performance block. Reading fails naming the
// executable, and the model stays unchanged.
TEST(SaveStateTables, AShortExecutableLeavesTheModelAsItWas) {
    Game g(0);
    g.exe.truncate(kPerfA + 100);
    g.write();
    EditorModel m;
    m.drivers[0].name = "Kept";
    try {
        ReadSaveStateTables(g.savePath(), g.exePath(), m);
        FAIL() << "read a short executable";
    } catch (const GameFileError& e) {
        EXPECT_EQ(e.file(), QDir::toNativeSeparators(g.exePath()));
    }
    EXPECT_EQ(m.drivers[0].name, QByteArray("Kept"));
    EXPECT_THROW(ReadPerformanceBlock(g.exePath(), m), GameFileError);
    EXPECT_THROW(WritePerformanceBlock(g.exePath(), m), GameFileError);
    EXPECT_EQ(g.exeOnDisk(), g.exe);
}

// Export All leaves the sum to the tables writer: the files must come out as when each writer
// sums, also when the file is too short for the tables and that writer refuses it.
TEST(SaveStateTables, BrandsSummedByTheTablesWriterGiveTheSameFiles) {
    // The second size holds the tables but not the checksum after them, so the tables writer
    // refuses it. In both modes each saved file must still carry a valid checksum, differ from the
    // original, and match the other mode byte for byte.
    for (const qint64 saveSize : {kSaveSize, kTablesEnd + 3}) {
        SCOPED_TRACE(saveSize);
        EditorModel m;
        for (int t = 0; t < 11; ++t) m.teams[t].tyreBrand = t % 2;
        m.teams[1].tyreBrand = 2;
        m.drivers[3].name = "Someone";
        std::array<QByteArray, 2> saves, exes;
        for (const BrandsChecksum checksum :
             {BrandsChecksum::Here, BrandsChecksum::ByTablesWriter}) {
            Game g(0, saveSize);
            g.write();
            WriteTyreBrands(g.savePath(), g.exePath(), m, checksum);
            const bool tablesFit = saveSize >= kTablesEnd + 4;
            if (tablesFit)
                WriteSaveStateTables(g.savePath(), g.exePath(), m);
            else
                EXPECT_THROW(WriteSaveStateTables(g.savePath(), g.exePath(), m), GameFileError);
            // Index 0 holds BrandsChecksum::Here and index 1 ByTablesWriter.
            const int i = checksum == BrandsChecksum::Here ? 0 : 1;
            saves[i] = g.saveOnDisk();
            exes[i] = g.exeOnDisk();
            EXPECT_EQ(saves[i], withChecksum(saves[i]));
            EXPECT_NE(saves[i], g.save);
        }
        EXPECT_EQ(saves[0], saves[1]);
        EXPECT_EQ(exes[0], exes[1]);
    }
}
