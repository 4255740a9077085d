/*
 * Reads team files in two layouts, writes the version 4 layout, works out its size and copies a
 * read file into the editor model. readTeamFile looks at the first 16-bit word: 3 or 4 selects the
 * masked layout, and any other value selects the fixed headerless one. In the masked layout the
 * header's masks decide which blocks follow, in a fixed block order. Within a block the teams or
 * records run highest bit first, as maskIndexes lists them. readVersioned, writeTeamFile and
 * teamFileSize walk the same masks in the same order, so a change to one must be made in all
 * three. applyTeamFile then copies only the blocks that its masks name.
 */
#include "core/ownfiles/TeamFile.h"

#include <algorithm>

#include "core/bytes/ByteIO.h"
#include "core/bytes/Text.h"
#include "core/tables/Conversions.h"
#include "core/tables/TyreBrands.h"

namespace pw::ownfiles {

using bytes::ByteReader;
using bytes::ByteWriter;
using bytes::GameFileError;

namespace {

// Block descriptions for the error text of a file that ends early.
QByteArray what(const char* block, int index) {
    // Example: what("camera record", 3) gives "camera record 3", which the reader uses as the
    // description of the block it expected.
    return QByteArray(block) + ' ' + QByteArray::number(index);
}
// Teams are numbered as the window numbers them, from 1.
QByteArray whatTeam(const char* block, int team) {
    return what(block, team + 1);
}

// Ties one header mask to its member of TeamFileSelection, to its name for error text and to the
// bits it may use. readVersioned and writeTeamFile both walk kMaskFields, so its order is the
// header order.
struct MaskField {
    uint16_t TeamFileSelection::*mask;
    const char* name;
    uint16_t allowed;
};

// Header order of the masks after the version word.
const MaskField kMaskFields[] = {
    {&TeamFileSelection::cameras, "camera", kCameraMaskBits},
    {&TeamFileSelection::tcams, "T-Cam", kTeamMaskBits},
    {&TeamFileSelection::helmets, "helmet", kTeamMaskBits},
    {&TeamFileSelection::armColours, "arm colour", kTeamMaskBits},
    {&TeamFileSelection::rimColours, "rim colour", kTeamMaskBits},
    {&TeamFileSelection::tyreBrands, "tyre brand", kTeamMaskBits},
    {&TeamFileSelection::globals, "global", kGlobalMaskBits},
    {&TeamFileSelection::wheels, "steering wheel", kTeamMaskBits},
    {&TeamFileSelection::shapeNames, "car-shape name", kTeamMaskBits},
};
// A version 3 header stops after the first seven masks, with no steering wheel or name masks: 2 +
// 7 x 2 = 16 bytes, kHeaderSizeV3. Version 4 adds two more: 2 + 9 x 2 = 20 bytes, kHeaderSizeV4.
constexpr int kV3MaskCount = 7;
constexpr int kV4MaskCount = 9;

tables::CarCamera readCamera(ByteReader& r, int record) {
    const QByteArray w = what("camera record", record);
    // The whole 20-byte record is checked before any field is read, so a file cut inside a record
    // is refused with the record's number in the error text.
    r.require(r.pos(), kCameraRecordSize, w.constData());
    tables::CarCamera c;
    for (auto& f : c.field) f = r.i16(w.constData());
    return c;
}

void writeCamera(ByteWriter& w, const tables::CarCamera& c) {
    for (int16_t f : c.field) w.i16(f);
}

int readTyreBrandIndex(ByteReader& r, const QString& fileName, int team) {
    const qint64 at = r.pos();
    // Read as a signed 32-bit value, the same width writeTeamFile uses. The error offset is where
    // the value starts, kept before the read moves on.
    const int32_t v = r.i32(whatTeam("tyre brand of team", team).constData());
    if (v < 0 || v >= tables::kTyreBrandCount)
        throw GameFileError(
            fileName, at,
            QStringLiteral("a tyre brand index 0 to 2 for team %1, found %2").arg(team + 1).arg(v));
    return v;
}

void readWheelPositions(ByteReader& r, TeamFileContent& c) {
    // The 48 bytes for the whole nested loop of floats are checked at once.
    r.require(r.pos(), 48, "the wheel positions");
    for (auto& wheel : c.wheelPositions)
        for (float& p : wheel) p = r.f32("the wheel positions");
}

void readDashboard(ByteReader& r, tables::CockpitPositions& p) {
    r.require(r.pos(), 12, "the dashboard position");
    // Stored as X, Z, Y, not X, Y, Z; writeTeamFile keeps the same order, and so does the cockpit
    // steering wheel below.
    p.dashX = r.f32("the dashboard position");
    p.dashZ = r.f32("the dashboard position");
    p.dashY = r.f32("the dashboard position");
}

void readCockpitWheel(ByteReader& r, tables::CockpitPositions& p) {
    r.require(r.pos(), 12, "the cockpit steering wheel position");
    p.wheelX = r.f32("the cockpit steering wheel position");
    p.wheelZ = r.f32("the cockpit steering wheel position");
    p.wheelY = r.f32("the cockpit steering wheel position");
}

void readTcam(ByteReader& r, TeamFileTeam& t, int team) {
    const QByteArray w = whatTeam("T-Cam position of team", team);
    r.require(r.pos(), 4, w.constData());
    // Z comes before Y here too, as in the helmet and steering wheel blocks and in writeTeamFile.
    t.tcamZ = r.i16(w.constData());
    t.tcamY = r.i16(w.constData());
}

void readHelmet(ByteReader& r, TeamFileTeam& t, int team) {
    const QByteArray w = whatTeam("helmet position of team", team);
    r.require(r.pos(), 8, w.constData());
    t.helmetZ = r.f32(w.constData());
    t.helmetY = r.f32(w.constData());
}

TeamFileContent readVersioned(ByteReader& r, const QString& fileName, uint16_t version) {
    TeamFileContent c;
    // Only versions 3 and 4 reach this function, so any version that is not 3 is taken as 4.
    c.layout = version == kTeamFileVersion3 ? TeamFileLayout::Version3 : TeamFileLayout::Version4;
    const int maskCount = version == kTeamFileVersion3 ? kV3MaskCount : kV4MaskCount;
    // Skips the version word that readTeamFile already read. The header check then runs from
    // offset 0, so its size includes that word.
    r.seek(2, "the team file header");
    r.require(0, version == kTeamFileVersion3 ? kHeaderSizeV3 : kHeaderSizeV4,
              "the team file header");
    for (int m = 0; m < maskCount; ++m) {
        const qint64 at = r.pos();
        const uint16_t mask = r.u16("the team file header");
        // A mask with bits past its range is refused. Example: a T-Cam mask of 0x0800 (team 11)
        // checked against 0x07FF gives "a T-Cam mask of bits 0 to 10 only, found 0x0800".
        if (mask & ~kMaskFields[m].allowed)
            throw GameFileError(fileName, at,
                                QStringLiteral("a %1 mask of bits 0 to %2 only, found 0x%3")
                                    .arg(QLatin1String(kMaskFields[m].name))
                                    .arg(setBitCount(kMaskFields[m].allowed) - 1)
                                    .arg(mask, 4, 16, QLatin1Char('0')));
        // Stored through the member pointer into the matching field of present. A version 3 file
        // leaves wheels and shapeNames at 0, so their blocks below read nothing.
        c.present.*kMaskFields[m].mask = mask;
    }
    const TeamFileSelection& s = c.present;

    // Each record lands at its own index; records not in the mask keep their default values.
    for (int rec : maskIndexes(s.cameras)) c.cameras[rec] = readCamera(r, rec);
    if (s.globals & GlobalChases) {
        r.require(r.pos(), 4, "the chase cameras");
        c.chaseY = r.i16("the chase cameras");
        c.chaseZ = r.i16("the chase cameras");
    }
    for (int i : maskIndexes(s.tcams)) readTcam(r, c.teams[i], i);
    for (int i : maskIndexes(s.helmets)) readHelmet(r, c.teams[i], i);
    for (int i : maskIndexes(s.wheels)) {
        const QByteArray w = whatTeam("steering wheel position of team", i);
        r.require(r.pos(), 8, w.constData());
        c.teams[i].wheelZ = r.f32(w.constData());
        c.teams[i].wheelY = r.f32(w.constData());
    }
    for (int i : maskIndexes(s.armColours))
        c.teams[i].armColour = r.u32(whatTeam("arm colour of team", i).constData());
    for (int i : maskIndexes(s.rimColours))
        c.teams[i].rimColour = r.u32(whatTeam("rim colour of team", i).constData());
    for (int i : maskIndexes(s.tyreBrands))
        c.teams[i].tyreBrand = readTyreBrandIndex(r, fileName, i);
    if (s.globals & GlobalWheelPositions) readWheelPositions(r, c);
    if (s.globals & GlobalDashboard) readDashboard(r, c.cockpit);
    if (s.globals & GlobalCockpitWheel) readCockpitWheel(r, c.cockpit);
    // The count of ticked name boxes, not which ones: the names of teams 0..N-1 follow.
    c.shapeNameCount = setBitCount(s.shapeNames);
    // Names fill slots 0..N-1 in order, however the bits were spread. N is at most 11 once the
    // mask has passed the team range check.
    for (int j = 0; j < c.shapeNameCount; ++j)
        c.shapeNames[j] = bytes::carShapeNameFromRecord(
            r.bytes(kShapeNameSize, what("car-shape name", j).constData()));
    return c;
}

TeamFileContent readHeaderless(ByteReader& r) {
    TeamFileContent c;
    c.layout = TeamFileLayout::Headerless;
    // The whole fixed layout must be present: with 12 records and 11 teams, 240 + 4 + 44 + 88 + 44
    // + 44 + 48 + 44 = 556 bytes. Longer files are read too, but only a size of exactly 580 adds
    // the cockpit blocks.
    r.require(0, kHeaderlessSize, "the 556 bytes of a headerless team file");
    // The file starts straight with camera records and has no header word, so reading starts at
    // byte 0.
    r.seek(0, "the camera records");
    // Unlike the versioned layout, records and teams here run in ascending order.
    for (int rec = 0; rec < tables::kCameraCount; ++rec) c.cameras[rec] = readCamera(r, rec);
    c.chaseY = r.i16("the chase cameras");
    c.chaseZ = r.i16("the chase cameras");
    for (int i = 0; i < tables::kTeamCount; ++i) readTcam(r, c.teams[i], i);
    for (int i = 0; i < tables::kTeamCount; ++i) readHelmet(r, c.teams[i], i);
    for (int i = 0; i < tables::kTeamCount; ++i)
        c.teams[i].armColour = r.u32(whatTeam("arm colour of team", i).constData());
    for (int i = 0; i < tables::kTeamCount; ++i)
        c.teams[i].rimColour = r.u32(whatTeam("rim colour of team", i).constData());
    readWheelPositions(r, c);
    for (int i = 0; i < tables::kTeamCount; ++i) {
        const uint32_t code = r.u32(whatTeam("tyre brand code of team", i).constData());
        // These are codes, not indexes: the first brand's code maps to 0 and every other value
        // maps to 1. So index 2 never comes from this layout, and no code is refused.
        c.teams[i].tyreBrand = code == tables::TyreBrandCodes[0] ? 0 : 1;
    }
    TeamFileSelection& s = c.present;
    s.cameras = kCameraMaskBits;
    s.tcams = s.helmets = s.armColours = s.rimColours = s.tyreBrands = kTeamMaskBits;
    // This layout has no steering wheel or name blocks, so wheels and shapeNames stay 0 and
    // applyTeamFile leaves those model values alone.
    s.globals = GlobalChases | GlobalWheelPositions;
    // 580 = 556 + 12 + 12: the dashboard, then the cockpit wheel. With any other size above 556,
    // the bytes past the base layout are ignored.
    if (r.size() == kHeaderlessSizeWithCockpit) {
        readDashboard(r, c.cockpit);
        readCockpitWheel(r, c.cockpit);
        s.globals |= GlobalDashboard | GlobalCockpitWheel;
    }
    return c;
}

}  // namespace

ShownCamera TeamFileContent::shownCamera(int record) const {
    // std::array::at throws std::out_of_range for a record outside the array instead of reading
    // past it.
    return shownFromTeamFileRecord(record, cameras.at(record));
}

TeamFileContent readTeamFile(const QByteArray& bytes, const QString& fileName) {
    ByteReader r(bytes, fileName);
    // Any first word other than 3 or 4 means headerless, so that layout is told apart only by its
    // first camera field not being 3 or 4.
    const uint16_t version = r.u16At(0, "the team file version");
    if (version == kTeamFileVersion3 || version == kTeamFileVersion4)
        return readVersioned(r, fileName, version);
    return readHeaderless(r);
}

QByteArray writeTeamFile(const tables::EditorModel& m, const ShownCameras& shown,
                         const TeamFileSelection& selection) {
    // Clamped first so that the masks written in the header and the blocks written below name the
    // same bits, and no index outside the model's arrays is used.
    const TeamFileSelection s = withinRanges(selection);
    ByteWriter w;
    w.u16(kTeamFileVersion4);
    // Always writes the full 20-byte version 4 header, all nine masks, in kMaskFields order.
    for (const MaskField& f : kMaskFields) w.u16(s.*f.mask);

    for (int rec : maskIndexes(s.cameras))
        writeCamera(w, teamFileRecordFromShown(rec, shown.records[rec]));
    if (s.globals & GlobalChases) {
        w.i16(tables::wrapInt16(shown.chaseY));
        w.i16(tables::wrapInt16(shown.chaseZ));
    }
    for (int i : maskIndexes(s.tcams)) {
        w.i16(m.teams[i].tcamZ);
        w.i16(m.teams[i].tcamY);
    }
    for (int i : maskIndexes(s.helmets)) {
        w.f32(m.teams[i].helmetZ);
        w.f32(m.teams[i].helmetY);
    }
    for (int i : maskIndexes(s.wheels)) {
        w.f32(m.teams[i].wheelZ);
        w.f32(m.teams[i].wheelY);
    }
    for (int i : maskIndexes(s.armColours)) w.u32(m.teams[i].armColour);
    for (int i : maskIndexes(s.rimColours)) w.u32(m.teams[i].rimColour);
    // The brand index is written as 32 bits and read back by readTyreBrandIndex.
    for (int i : maskIndexes(s.tyreBrands)) w.i32(m.teams[i].tyreBrand);
    if (s.globals & GlobalWheelPositions)
        for (const auto& wheel : m.tyres.wheel)
            for (float p : wheel) w.f32(p);
    if (s.globals & GlobalDashboard) {
        w.f32(m.cockpit.dashX);
        w.f32(m.cockpit.dashZ);
        w.f32(m.cockpit.dashY);
    }
    if (s.globals & GlobalCockpitWheel) {
        w.f32(m.cockpit.wheelX);
        w.f32(m.cockpit.wheelZ);
        w.f32(m.cockpit.wheelY);
    }
    const int names = setBitCount(s.shapeNames);
    // Only the count of set bits matters: mask 0x0005 writes the names of teams 0 and 1, each
    // padded to 32 bytes.
    for (int j = 0; j < names; ++j) w.padded(m.teams[j].carShapeName, kShapeNameSize);
    return w.data();
}

int teamFileSize(const TeamFileSelection& selection) {
    const TeamFileSelection s = withinRanges(selection);
    // Mirrors writeTeamFile block by block. For TeamFileSelection::all() it gives 20 + 240 + 44 +
    // 88 + 88 + 132 + 4 + 48 + 12 + 12 + 352 = 1040 bytes.
    int size = kHeaderSizeV4 + kCameraRecordSize * setBitCount(s.cameras);
    size += 4 * setBitCount(s.tcams) + 8 * setBitCount(s.helmets) + 8 * setBitCount(s.wheels);
    size += 4 * (setBitCount(s.armColours) + setBitCount(s.rimColours) + setBitCount(s.tyreBrands));
    if (s.globals & GlobalChases) size += 4;
    if (s.globals & GlobalWheelPositions) size += 48;
    if (s.globals & GlobalDashboard) size += 12;
    if (s.globals & GlobalCockpitWheel) size += 12;
    return size + kShapeNameSize * setBitCount(s.shapeNames);
}

void applyTeamFile(const TeamFileContent& c, tables::EditorModel& m) {
    // Clamped again so that content with stray bits cannot index past the model's arrays.
    const TeamFileSelection s = withinRanges(c.present);
    for (int rec : maskIndexes(s.cameras)) putShownCamera(c.shownCamera(rec), m.cameras[rec]);
    if (s.globals & GlobalChases) {
        // The content holds the chases as shown; chaseToFile gives the form the model stores.
        m.chaseY = tables::chaseToFile(c.chaseY);
        m.chaseZ = tables::chaseToFile(c.chaseZ);
    }
    for (int i : maskIndexes(s.tcams)) {
        m.teams[i].tcamY = c.teams[i].tcamY;
        m.teams[i].tcamZ = c.teams[i].tcamZ;
    }
    for (int i : maskIndexes(s.helmets)) {
        m.teams[i].helmetY = c.teams[i].helmetY;
        m.teams[i].helmetZ = c.teams[i].helmetZ;
    }
    // Steering wheels are taken only from a version 4 file.
    if (c.layout == TeamFileLayout::Version4)
        for (int i : maskIndexes(s.wheels)) {
            m.teams[i].wheelY = c.teams[i].wheelY;
            m.teams[i].wheelZ = c.teams[i].wheelZ;
        }
    for (int i : maskIndexes(s.armColours)) m.teams[i].armColour = c.teams[i].armColour;
    for (int i : maskIndexes(s.rimColours)) m.teams[i].rimColour = c.teams[i].rimColour;
    for (int i : maskIndexes(s.tyreBrands)) m.teams[i].tyreBrand = c.teams[i].tyreBrand;
    if (s.globals & GlobalWheelPositions) m.tyres.wheel = c.wheelPositions;
    if (s.globals & GlobalDashboard) {
        m.cockpit.dashX = c.cockpit.dashX;
        m.cockpit.dashY = c.cockpit.dashY;
        m.cockpit.dashZ = c.cockpit.dashZ;
    }
    if (s.globals & GlobalCockpitWheel) {
        m.cockpit.wheelX = c.cockpit.wheelX;
        m.cockpit.wheelY = c.cockpit.wheelY;
        m.cockpit.wheelZ = c.cockpit.wheelZ;
    }
    // Limited to the team count so that a larger count cannot run past the model's teams.
    const int names = std::min(c.shapeNameCount, tables::kTeamCount);
    for (int j = 0; j < names; ++j) m.teams[j].carShapeName = c.shapeNames[j];
    // Every versioned file makes team 0's name current. If the file held no names, the model's
    // existing team 0 name is used.
    if (c.versioned()) m.currentShapeName = QString::fromLatin1(m.teams[0].carShapeName);
}

}  // namespace pw::ownfiles
