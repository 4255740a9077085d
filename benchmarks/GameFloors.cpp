/*
 * Builds the floors that the core benchmarks set beside Import All and Export All: the byte ranges
 * those steps touch in the executable, the save-state and the cars archive, moved by raw pread and
 * pwrite with nothing else around them. gameRanges works the ranges out once from the fixed
 * layout, the save-state offsets and the archive's own count and collision-mesh offset.
 * importFloor and exportFloor then replay those ranges on every iteration. BackupWork adds what an
 * export with a backup costs on the file system: hashing, flushed copies, a folder renamed into
 * place and later removed. Failed opens, reads, writes and folder steps throw std::runtime_error.
 */
#include "GameFloors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <deque>
#include <stdexcept>
#include <string>

#include "core/archive/TyrePositions.h"
#include "core/bytes/FileFingerprint.h"
#include "core/tables/ExeLayout.h"
#include "core/tables/ExeTables.h"
#include "core/tables/SaveState.h"

namespace pw::bench {

// Only the paths are built, by the files' fixed names inside the folder. Nothing is opened until a
// floor uses them.
GameFiles::GameFiles(const QString& folder)
    : exe(QDir(folder).filePath(QStringLiteral("GP4.exe"))),
      save(QDir(folder).filePath(QStringLiteral("f1gstate.sav"))),
      wad(QDir(folder).filePath(QStringLiteral("cars.wad"))) {}

// Ranges are (offset, length) pairs. The reads list each block whole, as Import All reads it. The
// writes list only the fields an export changes, so the write floor moves more, smaller pieces
// than the read floor.
GameRanges gameRanges(const GameFiles& game) {
    using namespace tables::exe;
    using namespace tables::save;
    // Only kLayoutA is used, so the ranges fit an executable laid out that way.
    const Layout& l = kLayoutA;
    GameRanges r;
    Ranges cockpit;
    // Six 4-byte fields of the cockpit block: the dash and wheel positions, each in the order X,
    // Z, Y.
    for (qint64 o : {kCockpitDashX, kCockpitDashZ, kCockpitDashY, kCockpitWheelX, kCockpitWheelZ,
                     kCockpitWheelY})
        cockpit.push_back({l.cockpit + o, 4});
    // The camera fields and the tables as Export All writes them. The 11 is the per-team row count
    // of each table, and the 12 is the number of camera records.
    const Ranges tables = {{l.cameraBlock + kChaseY, 2},
                           {l.cameraBlock + kChaseZ, 2},
                           {l.cameraBlock + kCameraRecords, 12 * kCameraRecordSize},
                           {l.teamWheels, 11 * kTeamWheelSize},
                           {l.tcams, 11 * kTcamSize},
                           {l.helmets, 11 * kHelmetSize},
                           {l.armColours, 11 * kArmColourSize},
                           {l.rimTeam4, 4},
                           {l.performance, kPerformanceBlockSize},
                           {*brandWordOffset(0), kBrandWordSize},
                           {l.shapeNames, 11 * kShapeNameSize}};
    // What Import All reads from the executable: each block whole (the cockpit, the rims, the
    // camera block), one read per table; 13 reads.
    r.exeRead = {{kVersionByteOffset, 1},
                 {l.cockpit, kCockpitBlockSize},
                 {l.rimTeam4, 4},
                 {l.rimTable, qint64(kRimTableTeams.size()) * kRimSlotSize},
                 {l.helmets, 11 * kHelmetSize},
                 {l.tcams, 11 * kTcamSize},
                 {l.armColours, 11 * kArmColourSize},
                 {l.wheelBase, kWheelBaseSize},
                 {l.teamWheels, 11 * kTeamWheelSize},
                 {l.cameraBlock, kCameraBlockSize},
                 {*brandWordOffset(0), kBrandWordSize},
                 {l.performance, kPerformanceBlockSize},
                 {l.shapeNames, 11 * kShapeNameSize}};
    // The write list is the cockpit fields, then the tables, then the rim link, then one 4-byte
    // word per rim slot. For example, 3 rim teams add writes at rimTable, rimTable + kRimSlotSize
    // and rimTable + 2 * kRimSlotSize.
    r.exeWrite = cockpit;
    r.exeWrite.insert(r.exeWrite.end(), tables.begin(), tables.end());
    r.exeWrite.push_back({l.rimLink, 4});
    for (size_t i = 0; i < kRimTableTeams.size(); ++i)
        r.exeWrite.push_back({l.rimTable + qint64(i) * kRimSlotSize, 4});
    // The save-state reads are the driver numbers, 11 four-byte brand codes, and everything from
    // the driver names to the end of the tables. The same ranges are written back.
    r.saveRead = {{kDriverNumbers, tables::kDriverCount},
                  {kBrandCodes, 11 * 4},
                  {kDriverNames, kTablesEnd - kDriverNames}};
    r.saveWrite = r.saveRead;

    // The collision mesh's offset is found by the real archive reader, so the wheel ranges follow
    // wherever that entry lies. The archive must hold the mesh for the dereference.
    tables::EditorModel m;
    archive::ReadTyrePositions(game.wad, m);
    const qint64 mesh = *m.tyres.collisionMeshOffset;
    const int fd = ::open(game.wad.toLocal8Bit().constData(), O_RDONLY);
    // The entry count is read raw from the first 4 bytes into a uint32_t, in the machine's byte
    // order.
    uint32_t n = 0;
    if (::pread(fd, &n, 4, 0) != 4) throw std::runtime_error("archive count");
    ::close(fd);
    // The count, then the directory of 136-byte records. With 4000 entries, that is 544,000 bytes
    // from offset 4.
    r.wadRead = {{0, 4}, {4, qint64(n) * 136}};
    // Each wheel range is both read and written at the same offset from the mesh.
    for (qint64 w : archive::kWheelOffsets) {
        r.wadRead.push_back({mesh + w, archive::kWheelSize});
        r.wadWrite.push_back({mesh + w, archive::kWheelSize});
    }
    return r;
}

// The read floors use this too, so every floor opens its files for reading and writing. A failure
// throws with the path.
int openRw(const QString& path) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR);
    if (fd < 0) throw std::runtime_error("open " + path.toStdString());
    return fd;
}

namespace {

// Each range lands at the start of the same buffer, over the last one, so the buffer must be at
// least as long as the longest range (importFloor gives it 1 MiB). A short read throws.
void preadAll(const QString& path, const Ranges& ranges, std::vector<char>& buffer) {
    const int fd = openRw(path);
    for (const auto& [offset, length] : ranges)
        if (::pread(fd, buffer.data(), size_t(length), offset) != length)
            throw std::runtime_error("pread");
    ::close(fd);
}

// bytes is the whole file's image, so bytes.data() + offset holds what belongs at that offset.
// Writing it back leaves the file's contents as they were.
void pwriteAll(const QString& path, const Ranges& ranges, const std::vector<char>& bytes) {
    const int fd = openRw(path);
    for (const auto& [offset, length] : ranges)
        if (::pwrite(fd, bytes.data() + offset, size_t(length), offset) != length)
            throw std::runtime_error("pwrite");
    ::close(fd);
}

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

// The whole file read into bytes, and its SHA-256.
QByteArray readAndHash(const QString& path, std::vector<char>& bytes) {
    // The size comes from fstat on the open descriptor, and then one pread fetches the whole file.
    // fromRawData wraps the vector without a copy, so the hash is taken over exactly those bytes.
    const int fd = openRw(path);
    struct stat st {};
    check(::fstat(fd, &st) == 0, "fstat");
    bytes.resize(size_t(st.st_size));
    check(::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size()), "pread");
    ::close(fd);
    return bytes::sha256Hex(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
}

// Create or truncate, write in one call, then fsync before closing, so the copy has reached the
// disk before the next step starts.
void writeFlushed(const std::string& path, const std::vector<char>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(fd >= 0, "create");
    check(::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()), "write");
    check(::fsync(fd) == 0, "fsync");
    ::close(fd);
}

// Only counts the entries, including . and .., standing for the listing that finds the newest
// backups.
void listFolder(const std::string& path) {
    DIR* folder = ::opendir(path.c_str());
    check(folder != nullptr, "opendir");
    int entries = 0;
    while (::readdir(folder) != nullptr) ++entries;
    ::closedir(folder);
    benchmark::DoNotOptimize(entries);
}

// Opened read-only so that folders can be flushed too. A failed open counts as a failed flush.
void flushPath(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const bool flushed = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    check(flushed, "fsync");
}

// Loaded before timing, as the bytes each export writes back.
std::vector<char> fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("read " + path.toStdString());
    const QByteArray b = f.readAll();
    return std::vector<char>(b.begin(), b.end());
}

}  // namespace

// The ranges are worked out before the loop, so only the reads are timed. Each file is opened and
// closed once per iteration.
void importFloor(benchmark::State& state, const GameFiles& g) {
    const GameRanges r = gameRanges(g);
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        preadAll(g.exe, r.exeRead, buffer);
        preadAll(g.wad, r.wadRead, buffer);
        preadAll(g.save, r.saveRead, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
}

namespace {

// What Export All writes, then the checksum: read what it covers, sum, write the sum.
void writeExport(const GameFiles& g, const GameRanges& r, const std::vector<char>& exe,
                 const std::vector<char>& wad, std::vector<char>& save) {
    // The save-state's last 4 bytes hold the checksum of everything before them. For example, a
    // 1000-byte file sums bytes 0 to 995 and stores the sum at offset 996.
    const qint64 covered = qint64(save.size()) - 4;
    pwriteAll(g.exe, r.exeWrite, exe);
    pwriteAll(g.wad, r.wadWrite, wad);
    pwriteAll(g.save, r.saveWrite, save);
    // The covered bytes are read back from the file after the writes, so the sum is taken over
    // what the file now holds.
    const int fd = openRw(g.save);
    check(::pread(fd, save.data(), size_t(covered), 0) == covered, "pread");
    const uint32_t sum =
        tables::saveStateChecksumOf(QByteArray::fromRawData(save.data(), qsizetype(covered)));
    check(::pwrite(fd, &sum, 4, covered) == 4, "pwrite");
    ::close(fd);
}

}  // namespace

// Each iteration writes the same bytes the files already hold, so the game is unchanged from one
// iteration to the next.
void exportFloor(benchmark::State& state, const GameFiles& g) {
    const GameRanges r = gameRanges(g);
    const std::vector<char> exe = fileBytes(g.exe), wad = fileBytes(g.wad);
    std::vector<char> save = fileBytes(g.save);
    for (auto _ : state) writeExport(g, r, exe, wad, save);
}

namespace {

// The bytes one export with its backup moves, kept between iterations.
struct BackupWork {
    // The ranges and the three file images are loaded once, and the backups folder is made if it
    // is absent.
    BackupWork(const GameFiles& game, const QString& backupsFolder)
        : g(game),
          r(gameRanges(game)),
          exe(fileBytes(g.exe)),
          wad(fileBytes(g.wad)),
          save(fileBytes(g.save)),
          root(backupsFolder.toStdString()) {
        QDir().mkpath(backupsFolder);
    }
    // Backups are named floor-0, floor-1 and so on under the root.
    std::string folder(int n) const { return root + "/floor-" + std::to_string(n); }

    // The files as they are, hashed (to compare with what was imported) and copied with a record
    // of the copies into a new folder, flushed, the folder renamed into place and flushed; then
    // the export, flushed, and the files after it hashed.
    void exportBackedUp(const std::string& made) {
        // The copies go into a .partial folder, and only its rename gives the final name. A folder
        // under the final name therefore holds all three copies and the record.
        const std::string partial = made + ".partial";
        benchmark::DoNotOptimize(readAndHash(g.exe, exeNow));
        benchmark::DoNotOptimize(readAndHash(g.save, saveNow));
        check(::mkdir(partial.c_str(), 0755) == 0, "mkdir");
        writeFlushed(partial + "/GP4.exe", exeNow);
        writeFlushed(partial + "/f1gstate.sav", saveNow);
        // Without the record the copies could not be put back.
        writeFlushed(partial + "/manifest.json", record);
        flushPath(partial);
        check(::rename(partial.c_str(), made.c_str()) == 0, "rename");
        // The root is flushed after the rename so that the new name itself reaches the disk.
        flushPath(root);
        writeExport(g, r, exe, wad, save);
        for (const QString& path : {g.exe, g.wad, g.save}) flushPath(path.toStdString());
        benchmark::DoNotOptimize(readAndHash(g.exe, exeNow));
        benchmark::DoNotOptimize(readAndHash(g.save, saveNow));
    }
    // The record replaced by one with the hashes after, flushed.
    void recordStateAfter(const std::string& made) {
        // Written under a new name and renamed over the old one, so the record is replaced in one
        // step.
        writeFlushed(made + "/manifest.json.new", record);
        check(
            ::rename((made + "/manifest.json.new").c_str(), (made + "/manifest.json").c_str()) == 0,
            "rename");
    }
    // The && chain stops at the first failure and throws, leaving the remaining files in place.
    void remove(const std::string& made) {
        check(::unlink((made + "/manifest.json").c_str()) == 0 &&
                  ::unlink((made + "/GP4.exe").c_str()) == 0 &&
                  ::unlink((made + "/f1gstate.sav").c_str()) == 0 && ::rmdir(made.c_str()) == 0,
              "remove");
    }

    const GameFiles& g;
    const GameRanges r;
    const std::vector<char> exe, wad;
    std::vector<char> save, exeNow, saveNow;
    // About the size of the editor's record of a backup of these files.
    const std::vector<char> record = std::vector<char>(900, '{');
    const std::string root;
};

}  // namespace

// One folder name serves every iteration. A folder of that name left from an earlier run is
// removed first, or the rename onto it would fail.
void exportWithBackupFloor(benchmark::State& state, const GameFiles& g,
                           const QString& backupsFolder) {
    BackupWork work(g, backupsFolder);
    const std::string made = work.folder(0);
    QDir(QString::fromStdString(made)).removeRecursively();
    for (auto _ : state) {
        work.exportBackedUp(made);
        // The backups listed, to keep the newest; the copies removed (the same bytes were written).
        listFolder(work.root);
        work.remove(made);
    }
}

// The first `kept` backups are made before timing. Each iteration then adds the next numbered one
// and removes the oldest. With kept = 3, folders 0, 1 and 2 exist; the first iteration makes 3,
// lists four backups and removes 0.
void exportKeepingBackupsFloor(benchmark::State& state, const GameFiles& g,
                               const QString& backupsFolder, int kept) {
    BackupWork work(g, backupsFolder);
    std::deque<int> made;
    int next = 0;
    for (; next < kept; ++next) {
        QDir(QString::fromStdString(work.folder(next))).removeRecursively();
        work.exportBackedUp(work.folder(next));
        made.push_back(next);
    }
    for (auto _ : state) {
        const std::string folder = work.folder(next);
        work.exportBackedUp(folder);
        work.recordStateAfter(folder);
        made.push_back(next++);
        // The backups listed and the oldest beyond those kept removed.
        listFolder(work.root);
        work.remove(work.folder(made.front()));
        made.pop_front();
    }
    // The backups still kept after the run are removed, so the root is left without these folders.
    for (int n : made) work.remove(work.folder(n));
}

}  // namespace pw::bench
