// fuzz-seed-corpus: writes a starting corpus for every harness into OUT/<harness>/, from a demo
// game folder (both executable layouts) and from the editor's own writers.
//
//   fuzz-seed-corpus OUT

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "DemoGame.h"
#include "GameFileRegions.h"
#include "cli/ValueJson.h"
#include "core/archive/CarShapeWriter.h"
#include "core/archive/SampleShapes.h"
#include "core/archive/WadArchive.h"
#include "core/archive/WadWriter.h"
#include "core/bytes/ByteIO.h"
#include "core/images/BmpImage.h"
#include "core/images/TgaImage.h"
#include "core/location/GameInstall.h"
#include "core/ownfiles/CameraSet.h"
#include "core/ownfiles/KeyedPerformanceFile.h"
#include "core/ownfiles/SectionedPerformanceFile.h"
#include "core/ownfiles/TeamFile.h"

using namespace pw;

namespace {

// The absolute output folder. main sets it before any seed is written.
QString outRoot;

// Each seed is named after its contents, as libFuzzer names its own.
void seed(const char* harness, const QByteArray& bytes) {
    // One folder per harness, created on demand.
    const QString folder = QDir(outRoot).filePath(QString::fromLatin1(harness));
    QDir().mkpath(folder);
    // The SHA-1 hex of the bytes. Two identical seeds land in the same file instead of being
    // duplicated.
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    QFile file(QDir(folder).filePath(name));
    // A failed open or a short write is raised as GameFileError. main then prints it and exits
    // with 1.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw bytes::GameFileError(file.fileName(), bytes::GameFileError::kNoOffset,
                                   QStringLiteral("cannot be written"));
}

QByteArray readWhole(const QString& path) {
    bytes::GameFile file(path, bytes::GameFile::Access::ReadOnly);
    // The whole file through GameFile. Its read errors propagate to main.
    return file.read(0, file.size(), "the whole file");
}

// The bytes of a file's regions in the order a harness lays them out again.
QByteArray regionBytes(const QByteArray& file, std::vector<fuzz::Region> regions) {
    // Sorted by offset because the harnesses lay regions out in file order. The vector is taken by
    // value, so the caller's order is untouched.
    std::sort(regions.begin(), regions.end(),
              [](const fuzz::Region& a, const fuzz::Region& b) { return a.offset < b.offset; });
    QByteArray out;
    // mid clips at the end of the file. A region past the end contributes fewer bytes or none.
    for (const fuzz::Region& r : regions) out += file.mid(r.offset, r.size);
    return out;
}

// The two end bytes a harness reads before a file's regions, given for each demo file here.
const QByteArray kWholeFile("\xFF\x00", 2);

// Writes a demo game with the given version byte into folder, then seeds every harness that reads
// one of its files.
void seedFromDemoGame(const QString& folder, uint8_t versionByte) {
    demo::DemoOptions options;
    options.versionByte = versionByte;
    demo::writeDemoGame(folder, options);
    const QDir dir(folder);
    const QByteArray exe = readWhole(dir.filePath(QStringLiteral("GP4.exe")));
    const QByteArray save = readWhole(dir.filePath(QStringLiteral("f1gstate.sav")));
    // Computed once and used in both seeds. The save-state seed gives two pairs of end bytes, then
    // the executable's regions, then the save file's, in the order fuzzSaveState reads them.
    const QByteArray exeRegions = regionBytes(exe, fuzz::exeRegions(versionByte));
    seed("exe_tables", kWholeFile + exeRegions);
    seed("save_state",
         kWholeFile + kWholeFile + exeRegions + regionBytes(save, fuzz::saveStateRegions()));

    const QString wadPath = dir.filePath(QStringLiteral("cars.wad"));
    const QByteArray wad = readWhole(wadPath);
    seed("cars_archive", wad);
    // Every car shape the archive holds, as the preview would parse it.
    const int32_t count = int32_t(bytes::le::u32(wad.constData()));
    for (int32_t i = 0; i < count; ++i) {
        // Entry i's directory record starts at kDirectoryOffset + i × kRecordSize.
        const qint64 record =
            archive::layout::kDirectoryOffset + qint64(i) * archive::layout::kRecordSize;
        const QByteArray name = wad.mid(record, archive::layout::kNameSize);
        // Only entries whose name holds .gp4 are car shapes. Other entries are skipped.
        if (!name.contains(".gp4")) continue;
        const uint32_t offset =
            bytes::le::u32(wad.constData() + record + archive::layout::kDataOffsetInRecord);
        const uint32_t length =
            bytes::le::u32(wad.constData() + record + archive::layout::kDataLengthInRecord);
        // Offset and length come from the demo archive's own record. mid clips any range that runs
        // past the end.
        seed("car_shape", wad.mid(offset, length));
    }
    const QDir pictures(dir.filePath(QStringLiteral("MenuData/PC/GP2001/images")));
    // Only the pictures the demo game actually wrote are seeded.
    for (const QString& name : {QStringLiteral("33.gpi"), QStringLiteral("178.gpi")})
        if (pictures.exists(name)) seed("team_picture", readWhole(pictures.filePath(name)));
}

void seedOwnFiles() {
    // The two demo versions used in main. Their models differ, so the seeds cover different
    // content.
    const tables::EditorModel a = demo::demoModel(0), b = demo::demoModel(102);
    ownfiles::ShownCameras shown;
    for (int r = 0; r < tables::kCameraCount; ++r)
        for (int f = 0; f < tables::kCameraFieldCount; ++f) shown.records[r][f] = r * 7 - f * 3;
    shown.chaseY = 11;
    shown.chaseZ = -13;
    seed("team_file", ownfiles::writeTeamFile(a, shown, ownfiles::TeamFileSelection::all()));
    ownfiles::TeamFileSelection some;
    // Bits 0, 5 and 10. Together with the helmet, shape-name and global masks below, this writes
    // only part of what all() selects.
    some.cameras = 0x0421;
    some.helmets = 0x0003;
    some.shapeNames = 0x0007;
    some.globals = ownfiles::GlobalChases | ownfiles::GlobalWheelPositions;
    seed("team_file", ownfiles::writeTeamFile(b, shown, some));
    // A headerless file, all zeros except its first byte. It is seeded at full length and cut to
    // kHeaderlessSize, giving both sizes.
    QByteArray headerless(ownfiles::kHeaderlessSizeWithCockpit, '\0');
    headerless[0] = 7;
    seed("team_file", headerless);
    seed("team_file", headerless.left(ownfiles::kHeaderlessSize));

    const QByteArray cameras = ownfiles::writeCameraSet(shown);
    seed("camera_set", cameras);
    // A 204-byte prefix of the same set, as a second, shorter input.
    seed("camera_set", cameras.left(204));
    QByteArray tyres;
    // One little-endian 16-bit brand per team, cycling 0, 1, 2 so that every allowed brand
    // appears.
    for (int t = 0; t < tables::kTeamCount; ++t) tyres += bytes::le::bytesU16(uint16_t(t % 3));
    seed("tyre_set", tyres);

    seed("dump", cli::dumpText(a, QStringLiteral("2.4")));
    // The second dump gives its third argument, which the first leaves out.
    seed("dump", cli::dumpText(b, QStringLiteral("2.4"), {QStringLiteral("cameras")}));
    seed("sectioned_performance_file", ownfiles::writeSectionedPerformanceFile(a));
    seed("keyed_performance_file", ownfiles::writeKeyedPerformanceFile(a));

    images::DecodedImage rgba{7, 5, images::PixelFormat::Rgba, QByteArray(7 * 5 * 4, '\0')};
    images::DecodedImage rgb{6, 4, images::PixelFormat::Rgb, QByteArray(6 * 4 * 3, '\0')};
    // Patterned pixels: the RGBA bytes rise by one every eight bytes, and the RGB bytes step by 7,
    // wrapping at the char range.
    for (int i = 0; i < rgba.pixels.size(); ++i) rgba.pixels[i] = char(i / 8);
    for (int i = 0; i < rgb.pixels.size(); ++i) rgb.pixels[i] = char(i * 7);
    seed("tga", images::encodeTga(rgba));
    // The same two images are encoded with different flag arguments, so each seed is a different
    // file.
    seed("tga", images::encodeTga(rgba, true, true));
    seed("tga", images::encodeTga(rgb, true));
    seed("tga", images::encodeTga(rgb, false, true));
    seed("bmp", images::encodeBmp(rgb));
    seed("bmp", images::encodeBmp(rgba));

    const QByteArray body = archive::writeCarShape(archive::sampleCarBodyShape(), "car_body");
    const QByteArray cockpit = archive::writeCarShape(archive::sampleCockpitShape(), "cockpit");
    seed("car_shape", body);
    seed("car_shape", cockpit);
    seed("car_shape", archive::writeCarShape(archive::sampleDashboardShape(), "dash"));
    // A 216-byte block whose bytes run 0, 1, 2 and so on, used as the collision mesh's contents.
    QByteArray mesh(216, '\0');
    for (int i = 0; i < mesh.size(); ++i) mesh[i] = char(i);
    // One archive mixes a cockpit shape, a mesh under the cars folder and an unrelated entry. The
    // next holds only the mesh, with no folder in its name.
    seed("cars_archive", archive::BuildWad({{"cars\\car_cockpit_00.gp4", cockpit},
                                            {"cars\\car_collision_mesh.ct", mesh},
                                            {"other.bin", QByteArray(10, 'x')}})
                             .bytes);
    seed("cars_archive", archive::BuildWad({{"car_collision_mesh.ct", mesh}}).bytes);
}

// A prefix's system registry recording the game's folder, in both views.
void seedRegistry() {
    // The key path loses its first character, and each backslash is doubled as the registry text
    // escapes it.
    const QByteArray key = QByteArray(location::install::kKeyPath).mid(1).replace("\\", "\\\\");
    // The 32-bit view of the same key, with Wow6432Node inserted after Software.
    const QByteArray wow64 = QByteArray(key).replace("Software\\\\", "Software\\\\Wow6432Node\\\\");
    const QByteArray value =
        QByteArray("\"") + location::install::kValueName + "\"=\"C:\\\\Games\\\\x\"\n";
    // The same value is written under both keys. Only the second key also gets a default value.
    seed("wine_registry",
         "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n\n[" +
             wow64 + "] 1700000000\n#time=1d9a1b2c3d4e5f6\n" + value + "\n[" + key +
             "] 1700000000\n" + value + "@=\"default\"\n");
}

}  // namespace

// Exits with 2 on a wrong argument count, 1 on a GameFileError, and 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seed-corpus OUT\n");
        return 2;
    }
    outRoot = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    try {
        // The temporary folder and both demo games in it are removed when this scope ends.
        QTemporaryDir games;
        if (!games.isValid())
            throw bytes::GameFileError(games.path(), -1, QStringLiteral("cannot be made"));
        // Version bytes 0 and 102, matching the demo models used in seedOwnFiles.
        seedFromDemoGame(games.filePath(QStringLiteral("a")), 0);
        seedFromDemoGame(games.filePath(QStringLiteral("b")), 102);
        seedOwnFiles();
        seedRegistry();
    } catch (const bytes::GameFileError& e) {
        std::fprintf(stderr, "fuzz-seed-corpus: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
