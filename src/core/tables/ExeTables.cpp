/*
 * Moves the executable's editable tables between the file and an EditorModel. The version byte is
 * read first and picks a Layout of offsets. Each read or write then checks that the file reaches
 * tablesEnd of that layout before it touches a table. Reads fetch each table as one block, parse
 * it from memory into a copy of the model, and swap that copy in only at the end. Writes build
 * each block with a ByteWriter and write it whole, or write single values at layout offsets.
 * GetNames and WriteExeTables rely on model.versionByte already holding the byte ReadExeTables
 * stored.
 */
#include "core/tables/ExeTables.h"

#include "core/bytes/ByteIO.h"
#include "core/bytes/Text.h"
#include "core/tables/ExeLayout.h"

namespace pw::tables {

using namespace exe;

namespace {

// Refuses a file too short for the layout before anything is read or written.
void requireTables(bytes::GameFile& file, const Layout& layout) {
    // tablesEnd is the byte count the layout's furthest table needs, so a short file fails here
    // with both sizes named rather than at whichever table lies past the end.
    const qint64 end = tablesEnd(layout);
    if (file.size() < end)
        throw bytes::GameFileError(
            file.displayName(), file.size(),
            QStringLiteral("file ends before the tables of the game (needs %1 bytes, has %2)")
                .arg(end)
                .arg(file.size()));
}

// Read on its own, before any layout is known, because its value selects the layout that places
// every other table.
uint8_t readVersionByte(bytes::GameFile& file) {
    return file.readU8(kVersionByteOffset, "the version byte");
}

// A table read in one piece, parsed from memory.
bytes::ByteReader readTable(bytes::GameFile& file, qint64 offset, qint64 size, const char* what) {
    return bytes::ByteReader(file.read(offset, size, what), file.displayName());
}

// Pairs a field's offset inside the cockpit block with a pointer to that member, so the read and
// the write walk one list and cannot disagree on which offset holds which field.
struct CockpitSlot {
    qint64 offset;
    float CockpitPositions::*field;
};
constexpr std::array<CockpitSlot, 6> kCockpitFields{{{kCockpitDashX, &CockpitPositions::dashX},
                                                     {kCockpitDashZ, &CockpitPositions::dashZ},
                                                     {kCockpitDashY, &CockpitPositions::dashY},
                                                     {kCockpitWheelX, &CockpitPositions::wheelX},
                                                     {kCockpitWheelZ, &CockpitPositions::wheelZ},
                                                     {kCockpitWheelY, &CockpitPositions::wheelY}}};

}  // namespace

void ReadExeTables(const QString& exePath, EditorModel& model) {
    bytes::GameFile file(exePath);
    ReadExeTables(file, model);
}

void ReadExeTables(bytes::GameFile& file, EditorModel& model) {
    // Every table below fills this copy, so a throw from any of them leaves the caller's model
    // untouched.
    EditorModel next = model;
    next.versionByte = readVersionByte(file);
    const Layout& l = layoutFor(next.versionByte);
    requireTables(file, l);

    // Blocks are read whole and parsed from memory: one read instead of one per value.
    const bytes::ByteReader cockpit =
        readTable(file, l.cockpit, kCockpitBlockSize, "the cockpit positions");
    for (const CockpitSlot& c : kCockpitFields)
        next.cockpit.*c.field = cockpit.f32At(c.offset, "a cockpit position");

    // Team Bar's rim colour sits at its own offset outside the rim table, which holds only the
    // teams listed in kRimTableTeams.
    next.teams[Bar].rimColour = file.readU32(l.rimTeam4, "the rim colour of team 5");
    bytes::ByteReader rims =
        readTable(file, l.rimTable, kRimTableTeams.size() * kRimSlotSize, "the rim colours");
    for (int t : kRimTableTeams) {
        // Each slot begins with the colour; skipping the rest of the slot leaves the reader on the
        // next slot's colour.
        next.teams[t].rimColour = rims.u32("a rim colour");
        rims.skip(kRimSlotSize - 4, "a rim slot");
    }

    bytes::ByteReader helmets = readTable(file, l.helmets, kTeamCount * kHelmetSize, "the helmets");
    for (TeamRecord& t : next.teams) {
        t.helmetZ = helmets.f32("helmet Z");
        t.helmetY = helmets.f32("helmet Y");
    }
    bytes::ByteReader tcams =
        readTable(file, l.tcams, kTeamCount * kTcamSize, "the T-Cam positions");
    for (TeamRecord& t : next.teams) {
        t.tcamZ = tcams.i16("T-Cam Z");
        t.tcamY = tcams.i16("T-Cam Y");
    }
    bytes::ByteReader arms =
        readTable(file, l.armColours, kTeamCount * kArmColourSize, "the arm colours");
    for (TeamRecord& t : next.teams) t.armColour = arms.u32("an arm colour");

    const bytes::ByteReader wheelBase =
        readTable(file, l.wheelBase, kWheelBaseSize, "the steering-wheel base");
    next.wheelBaseY = wheelBase.f32At(0, "the steering-wheel base Y");
    next.wheelBaseZ = wheelBase.f32At(4, "the steering-wheel base Z");

    bytes::ByteReader wheels =
        readTable(file, l.teamWheels, kTeamCount * kTeamWheelSize, "the steering wheels");
    for (TeamRecord& t : next.teams) {
        t.wheelZ = wheels.f32("steering wheel Z");
        t.wheelY = wheels.f32("steering wheel Y");
    }

    bytes::ByteReader cams = readTable(file, l.cameraBlock, kCameraBlockSize, "the camera block");
    // The value is read unsigned and converted to int16_t, so a stored 0xFFFF becomes -1.
    next.chaseY = int16_t(cams.u16At(kChaseY, "chase camera Y"));
    next.chaseZ = int16_t(cams.u16At(kChaseZ, "chase camera Z"));
    // The camera records follow at kCameraRecords inside the same block, as consecutive i16 values
    // in camera and field order.
    cams.seek(kCameraRecords, "the camera records");
    for (CarCamera& c : next.cameras)
        for (int16_t& v : c.field) v = cams.i16("a camera field");

    model = next;
}

ShapeNamesStatus GetNames(const QString& exePath, EditorModel& model) {
    bytes::GameFile file(exePath);
    return GetNames(file, model);
}

ShapeNamesStatus GetNames(bytes::GameFile& file, EditorModel& model) {
    ShapeNamesStatus status = ShapeNamesStatus::UnknownVersion;
    // Nothing is read for a version whose names are not known, so ReadExeTables must have stored
    // the version byte first.
    if (shapeNamesKnown(model.versionByte)) {
        bytes::ByteReader names = readTable(file, layoutFor(model.versionByte).shapeNames,
                                            kTeamCount * kShapeNameSize, "the car-shape names");
        // Names are gathered here first, so a read that fails partway leaves every team's name in
        // the model as it was.
        std::array<QByteArray, kTeamCount> read;
        for (QByteArray& name : read)
            name = bytes::carShapeNameFromRecord(names.bytes(kShapeNameSize, "a car-shape name"));
        for (int t = 0; t < kTeamCount; ++t) model.teams[t].carShapeName = read[t];
        status = ShapeNamesStatus::Done;
    }
    // This runs for both results, so with an unknown version the current name is whatever team 0
    // already held.
    model.currentShapeName = QString::fromLatin1(model.teams[0].carShapeName);
    return status;
}

ShapeNamesStatus WriteExeTables(const QString& exePath, const EditorModel& model) {
    bytes::GameFile file(exePath);
    const Layout& l = layoutFor(model.versionByte);
    // Checked before the first write, so a short file is refused with nothing changed.
    requireTables(file, l);

    for (const CockpitSlot& c : kCockpitFields)
        file.writeF32(l.cockpit + c.offset, model.cockpit.*c.field, "a cockpit position");

    file.writeI16(l.cameraBlock + kChaseY, model.chaseY, "chase camera Y");
    file.writeI16(l.cameraBlock + kChaseZ, model.chaseZ, "chase camera Z");
    bytes::ByteWriter cams;
    for (const CarCamera& c : model.cameras)
        for (int16_t v : c.field) cams.i16(v);
    // The records go out as one run, in the same camera and field order in which they were read.
    file.write(l.cameraBlock + kCameraRecords, cams.data(), "the camera records");

    bytes::ByteWriter wheels;
    for (const TeamRecord& t : model.teams) {
        wheels.f32(t.wheelZ);
        wheels.f32(t.wheelY);
    }
    file.write(l.teamWheels, wheels.data(), "the steering wheels");

    const bool namesKnown = shapeNamesKnown(model.versionByte);
    if (namesKnown) {
        bytes::ByteWriter names;
        for (const TeamRecord& t : model.teams) names.padded(t.carShapeName, kShapeNameSize);
        file.write(l.shapeNames, names.data(), "the car-shape names");
    }

    bytes::ByteWriter tcams, helmets, arms;
    for (const TeamRecord& t : model.teams) {
        tcams.i16(t.tcamZ);
        tcams.i16(t.tcamY);
        helmets.f32(t.helmetZ);
        helmets.f32(t.helmetY);
        arms.u32(t.armColour);
    }
    file.write(l.tcams, tcams.data(), "the T-Cam positions");
    file.write(l.helmets, helmets.data(), "the helmets");
    file.write(l.armColours, arms.data(), "the arm colours");

    const uint32_t rim4 = model.teams[Bar].rimColour;
    file.writeU32(l.rimTeam4, rim4, "the rim colour of team 5");
    // The link word is derived from team Bar's rim colour as rimLinkBase plus that colour, so it
    // is rewritten together with it.
    file.writeU32(l.rimLink, l.rimLinkBase + rim4, "the rim link word");
    // Each slot's last 4 bytes belong to the game: only the colours are written.
    for (size_t i = 0; i < kRimTableTeams.size(); ++i)
        file.writeU32(l.rimTable + qint64(i) * kRimSlotSize,
                      model.teams[kRimTableTeams[i]].rimColour, "a rim colour");

    file.close();
    return namesKnown ? ShapeNamesStatus::Done : ShapeNamesStatus::UnknownVersion;
}

}  // namespace pw::tables
