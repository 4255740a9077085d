/*
 * Reads and writes the save-state tables, the tyre brands and the executable's performance block,
 * each as whole byte blocks. Reads fill a copy of the model, or finish every file read before
 * touching it, so a failure leaves the model as it was. Writes check the file size first, then
 * write the blocks, then recompute the checksum over all bytes but the last four. Team 1's brand
 * comes from a word in the executable at an offset picked by the version byte. An unread word is
 * remembered, so a later write can leave it alone.
 */
#include "core/tables/SaveState.h"

#include <QDir>
#include <QFileInfo>

#include "core/bytes/ByteIO.h"
#include "core/tables/ExeLayout.h"
#include "core/tables/ImportFiles.h"
#include "core/tables/TyreBrands.h"

namespace pw::tables {

using namespace save;

// Keeps the word size the executable layout reads equal to the one this file writes.
static_assert(exe::kBrandWordSize == kTyreBrandWordSize);

namespace {

bool saveStateExists(const QString& path) {
    return QFileInfo(path).isFile();
}

// The tables must lie before the checksum, so writing the checksum can never overwrite them.
void requireSaveState(bytes::GameFile& file, qint64 tablesEnd, const char* what) {
    // For the names, kTablesEnd is 97715 + 11 × 13 = 97858, so the file needs 97862 bytes.
    const qint64 needed = tablesEnd + kChecksumSize;
    if (file.size() < needed)
        throw bytes::GameFileError(
            file.displayName(), file.size(),
            QStringLiteral("file ends before %1 and the checksum (needs %2 bytes, has %3)")
                .arg(QString::fromUtf8(what))
                .arg(needed)
                .arg(file.size()));
}

// Space, every byte below it (NUL padding included) and DEL count as blanks when trimming the
// brand word.
bool blankOrControl(char c) {
    return uint8_t(c) <= 0x20 || uint8_t(c) == 0x7F;
}

// Runs before any file is opened, because the index below is used to look up TyreBrandCodes and
// TyreBrandWords.
void checkBrandIndexes(const QString& savePath, const EditorModel& model) {
    for (int t = 0; t < kTeamCount; ++t) {
        const int b = model.teams[t].tyreBrand;
        if (b < 0 || b >= int(TyreBrandCodes.size()))
            throw bytes::GameFileError(
                QDir::toNativeSeparators(savePath), bytes::GameFileError::kNoOffset,
                QStringLiteral("team %1 holds tyre brand %2, not 0, 1 or 2").arg(t + 1).arg(b));
    }
}

void readPerformance(bytes::GameFile& exe, unsigned versionByte, EditorModel& model) {
    // The block is read whole, at the layout of the version byte passed in. In order it holds each
    // team's qualify power, each team's race power, each driver's qualify and race ability
    // interleaved, each driver's variations interleaved, each team's failure rate as u16 and each
    // team's gear count as u8. writePerformance must emit exactly this order.
    bytes::ByteReader p(exe.read(exe::layoutFor(versionByte).performance,
                                 exe::kPerformanceBlockSize, "the performance block"),
                        exe.displayName());
    for (TeamRecord& t : model.teams) t.qualifyPower = p.u16("qualify power");
    for (TeamRecord& t : model.teams) t.racePower = p.u16("race power");
    for (DriverRecord& d : model.drivers) {
        d.qualifyAbility = p.u16("qualify ability");
        d.raceAbility = p.u16("race ability");
    }
    for (DriverRecord& d : model.drivers) {
        d.qualifyVariation = p.u16("qualify variation");
        d.raceVariation = p.u16("race variation");
    }
    for (TeamRecord& t : model.teams) t.failureRate = p.u16("failure rate");
    for (TeamRecord& t : model.teams) t.gearCount = p.u8("gear count");
}

void writePerformance(bytes::GameFile& exe, const EditorModel& model) {
    bytes::ByteWriter p;
    for (const TeamRecord& t : model.teams) p.u16(t.qualifyPower);
    for (const TeamRecord& t : model.teams) p.u16(t.racePower);
    for (const DriverRecord& d : model.drivers) {
        p.u16(d.qualifyAbility);
        p.u16(d.raceAbility);
    }
    for (const DriverRecord& d : model.drivers) {
        p.u16(d.qualifyVariation);
        p.u16(d.raceVariation);
    }
    // Only the low 16 or 8 bits are stored, so, for example, a gear count of 0x107 is written as
    // 7.
    for (const TeamRecord& t : model.teams) p.u16(uint16_t(t.failureRate & 0xFFFF));
    for (const TeamRecord& t : model.teams) p.u8(uint8_t(t.gearCount & 0xFF));
    exe.write(exe::layoutFor(model.versionByte).performance, p.data(), "the performance block");
}

}  // namespace

int tyreBrandFromCode(uint32_t code) {
    // Gives only 0 or 1: 0 for an exact match of TyreBrandCodes[0], 1 for any other code.
    return code == TyreBrandCodes[0] ? 0 : 1;
}

std::optional<int> tyreBrandFromWord(const QByteArray& word) {
    // Trims blanks and controls from both ends, then needs an exact match, so a word padded with
    // trailing NULs still finds its entry. Anything left unmatched gives nullopt.
    qsizetype begin = 0, end = word.size();
    while (begin < end && blankOrControl(word[begin])) ++begin;
    while (end > begin && blankOrControl(word[end - 1])) --end;
    const QByteArray trimmed = word.mid(begin, end - begin);
    for (size_t i = 0; i < TyreBrandWords.size(); ++i)
        if (trimmed == TyreBrandWords[i]) return int(i);
    return std::nullopt;
}

namespace {

// Every team's code in the save-state file (team 1's is not its brand: see the brand word).
std::array<uint32_t, kTeamCount> readBrandCodes(bytes::GameFile& save) {
    requireSaveState(save, kBrandCodes + kTeamCount * 4, "the tyre-brand codes");
    bytes::ByteReader codes(save.read(kBrandCodes, kTeamCount * 4, "the tyre-brand codes"),
                            save.displayName());
    std::array<uint32_t, kTeamCount> stored{};
    for (uint32_t& code : stored) code = codes.u32("a tyre-brand code");
    return stored;
}

TyreBrandsResult readBrandWord(const std::array<uint32_t, kTeamCount>& stored, bytes::GameFile& exe,
                               EditorModel& model) {
    // The version byte is read again from this executable, and it, not the model's earlier value,
    // picks the word's offset and becomes model.versionByte.
    const uint8_t versionByte = exe.readU8(exe::kVersionByteOffset, "the version byte");
    const std::optional<qint64> wordAt = exe::brandWordOffset(versionByte);
    QByteArray word;
    // The word is read before the model is changed, so a failed read leaves the model as it was.
    if (wordAt) word = exe.read(*wordAt, exe::kBrandWordSize, "the tyre-brand word");

    // Team 1's code is not the game's: its brand is the word.
    TyreBrandsResult result{true, BrandWordStatus::UnknownVersion};
    // Team 1's brand is saved and put back around the code loop, because its stored code is not
    // its brand; a known word then replaces it, with 0 when unrecognised.
    const int team1 = model.teams[McLaren].tyreBrand;
    for (int t = 0; t < kTeamCount; ++t) model.teams[t].tyreBrand = tyreBrandFromCode(stored[t]);
    model.teams[McLaren].tyreBrand = team1;
    model.versionByte = versionByte;
    if (wordAt) {
        const std::optional<int> brand = tyreBrandFromWord(word);
        model.mclarenBrandWord = word;
        model.teams[McLaren].tyreBrand = brand.value_or(0);
        result.brandWord = brand ? BrandWordStatus::Done : BrandWordStatus::Unrecognised;
    }
    // Without a readable word the brand shown for team 1 is a stand-in: an export must not write
    // it over what the game holds unless the user chose a brand.
    if (result.brandWord == BrandWordStatus::Done)
        model.team1UnreadBrand.reset();
    else
        model.team1UnreadBrand = UnreadBrandWord{stored[McLaren], model.teams[McLaren].tyreBrand};
    return result;
}

}  // namespace

TyreBrandsResult ReadTyreBrands(const QString& savePath, const QString& exePath,
                                EditorModel& model) {
    ImportFiles files(exePath, savePath);
    return ReadTyreBrands(files, model);
}

TyreBrandsResult ReadTyreBrands(ImportFiles& files, EditorModel& model) {
    bytes::GameFile* save = files.saveState();
    // The executable is never opened when the save-state file is absent.
    if (!save) return {false, BrandWordStatus::NotRead};
    const std::array<uint32_t, kTeamCount> stored = readBrandCodes(*save);
    return readBrandWord(stored, files.exe(), model);
}

TyreBrandsResult ReadTyreBrands(bytes::GameFile& save, bytes::GameFile& exe, EditorModel& model) {
    return readBrandWord(readBrandCodes(save), exe, model);
}

TyreBrandsResult WriteTyreBrands(const QString& savePath, const QString& exePath,
                                 const EditorModel& model, BrandsChecksum checksum) {
    checkBrandIndexes(savePath, model);
    // True only when team 1's brand was never read from a word and still shows the fallback. Then
    // its stored code goes back unchanged and the word is left alone.
    const bool keepTeam1 = model.team1UnreadBrand &&
                           model.teams[McLaren].tyreBrand == model.team1UnreadBrand->shownBrand;
    TyreBrandsResult result;
    if (saveStateExists(savePath)) {
        bytes::GameFile save(savePath);
        requireSaveState(save, kBrandCodes + kTeamCount * 4, "the tyre-brand codes");
        bytes::ByteWriter codes;
        for (int t = 0; t < kTeamCount; ++t)
            codes.u32(t == McLaren && keepTeam1 ? model.team1UnreadBrand->storedCode
                                                : TyreBrandCodes[model.teams[t].tyreBrand]);
        save.write(kBrandCodes, codes.data(), "the tyre-brand codes");
        // The sum is left to WriteSaveStateTables only when that writer will accept the file. A
        // file shorter than its tables is summed here, because that writer throws before summing.
        const bool tablesWriterSums =
            checksum == BrandsChecksum::ByTablesWriter && save.size() >= kTablesEnd + kChecksumSize;
        if (!tablesWriterSums) SaveStateChecksum(save);
        save.close();
    } else {
        result.saveStateFound = false;
    }

    // Uses the model's version byte without rereading the executable; the save-state codes were
    // already written even when no offset is known.
    const std::optional<qint64> wordAt = exe::brandWordOffset(model.versionByte);
    if (!wordAt) {
        result.brandWord = BrandWordStatus::UnknownVersion;
        return result;
    }
    if (keepTeam1) return result;  // the word stays as the game holds it
    bytes::GameFile exe(exePath);
    exe.write(
        *wordAt,
        bytes::le::padded(TyreBrandWords[model.teams[McLaren].tyreBrand], exe::kBrandWordSize),
        "the tyre-brand word");
    exe.close();
    return result;
}

namespace {

// Driver numbers and names, team and engine names of the save-state file, into next.
void readSaveTables(bytes::GameFile& save, EditorModel& next) {
    // Team names must follow the driver names and engine names the team names: 97044 + 22 × 24 =
    // 97572, 97572 + 11 × 13 = 97715. The single read from kDriverNames to kTablesEnd is then
    // parsed in that order.
    requireSaveState(save, kTablesEnd, "the driver and team tables");
    bytes::ByteReader numbers(save.read(kDriverNumbers, kDriverCount, "the driver numbers"),
                              save.displayName());
    for (DriverRecord& d : next.drivers) d.number = numbers.u8("a driver number");
    bytes::ByteReader names(save.read(kDriverNames, kTablesEnd - kDriverNames, "the names"),
                            save.displayName());
    for (DriverRecord& d : next.drivers) d.name = names.bytes(kDriverNameSize, "a driver name");
    for (TeamRecord& t : next.teams) t.teamName = names.bytes(kTeamNameSize, "a team name");
    for (TeamRecord& t : next.teams) t.engineName = names.bytes(kTeamNameSize, "an engine name");
}

// The tables, then the executable's performance block; the model changes only when both were
// read. The save-state file is read before the executable is opened, as the errors tell.
template <typename OpenExe>
void readSaveStateTables(bytes::GameFile& save, OpenExe&& exe, EditorModel& model) {
    EditorModel next = model;
    readSaveTables(save, next);
    // exe() is called only after the save-state tables parsed, so a save-state error is reported
    // before the executable is opened; the layout comes from the version byte already in the
    // model.
    readPerformance(exe(), next.versionByte, next);
    model = next;
}

}  // namespace

SaveStateStatus ReadSaveStateTables(const QString& savePath, const QString& exePath,
                                    EditorModel& model) {
    ImportFiles files(exePath, savePath);
    return ReadSaveStateTables(files, model);
}

SaveStateStatus ReadSaveStateTables(ImportFiles& files, EditorModel& model) {
    bytes::GameFile* save = files.saveState();
    if (!save) return SaveStateStatus::Missing;
    readSaveStateTables(
        *save, [&]() -> bytes::GameFile& { return files.exe(); }, model);
    return SaveStateStatus::Done;
}

void ReadSaveStateTables(bytes::GameFile& save, bytes::GameFile& exe, EditorModel& model) {
    readSaveStateTables(
        save, [&]() -> bytes::GameFile& { return exe; }, model);
}

void WriteSaveStateTables(const QString& savePath, const QString& exePath,
                          const EditorModel& model) {
    bytes::GameFile save(savePath);
    // Checked before the first write, so a short file is refused unchanged.
    requireSaveState(save, kTablesEnd, "the driver and team tables");
    bytes::ByteWriter numbers;
    for (const DriverRecord& d : model.drivers) numbers.u8(d.number);
    save.write(kDriverNumbers, numbers.data(), "the driver numbers");
    bytes::ByteWriter names;
    for (const DriverRecord& d : model.drivers) names.padded(d.name, kDriverNameSize);
    for (const TeamRecord& t : model.teams) names.padded(t.teamName, kTeamNameSize);
    for (const TeamRecord& t : model.teams) names.padded(t.engineName, kTeamNameSize);
    save.write(kDriverNames, names.data(), "the names");
    // Summed after both blocks are written, so the checksum covers the new names.
    SaveStateChecksum(save);
    save.close();

    WritePerformanceBlock(exePath, model);
}

void ReadPerformanceBlock(const QString& exePath, EditorModel& model) {
    bytes::GameFile exe(exePath);
    ReadPerformanceBlock(exe, model);
}

void ReadPerformanceBlock(bytes::GameFile& exe, EditorModel& model) {
    // A failed read leaves the caller's model as it was.
    EditorModel next = model;
    readPerformance(exe, next.versionByte, next);
    model = next;
}

void WritePerformanceBlock(const QString& exePath, const EditorModel& model) {
    bytes::GameFile exe(exePath);
    writePerformance(exe, model);
    exe.close();
}

uint32_t saveStateChecksumOf(const QByteArray& covered) {
    // Two 16-bit accumulators: sum adds each byte, and rot rotates left by 3 bits and then adds
    // the byte, both wrapping at 65536. For the bytes 01 02, sum is 3 and rot goes 1, then 8 + 2 =
    // 10. Adding the constants gives 0x8068 and 0x846F, and the result is 0x846F8068, with rot in
    // the high half. An empty input gives 0x84658065.
    uint16_t sum = 0, rot = 0;
    for (char c : covered) {
        const uint8_t b = uint8_t(c);
        sum = uint16_t(sum + b);
        rot = uint16_t(uint16_t((rot << 3) | (rot >> 13)) + b);
    }
    sum = uint16_t(sum + 0x8065);
    rot = uint16_t(rot + 0x8465);
    return (uint32_t(rot) << 16) | sum;
}

void SaveStateChecksum(const QString& path) {
    bytes::GameFile file(path);
    SaveStateChecksum(file);
}

void SaveStateChecksum(bytes::GameFile& file) {
    if (file.size() < kChecksumSize)
        throw bytes::GameFileError(
            file.displayName(), file.size(),
            QStringLiteral("file too short for a checksum (needs 4 bytes, has %1)")
                .arg(file.size()));
    // The last four bytes hold the checksum and are left out of it: a 97862-byte file sums bytes 0
    // to 97857 and writes at 97858.
    const qint64 covered = file.size() - kChecksumSize;
    file.writeU32(covered, saveStateChecksumOf(file.read(0, covered, "the checksummed bytes")),
                  "the checksum");
}

}  // namespace pw::tables
