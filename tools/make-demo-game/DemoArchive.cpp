/*
 * Builds the demo cars archive: a 256-byte collision mesh with each wheel's default tyre floats at
 * its wheel offset, the dashboard and cockpit sample shapes, and one shared sample body per team,
 * all passed together to the WAD writer.
 */
#include "DemoArchive.h"

#include "core/archive/CarShapeWriter.h"
#include "core/archive/SampleShapes.h"
#include "core/archive/TyrePositions.h"
#include "core/archive/WadWriter.h"
#include "core/bytes/ByteIO.h"
#include "core/tables/Defaults.h"

namespace pw::demo {

namespace {

constexpr int kCollisionMeshSize = 256;

QByteArray collisionMesh() {
    // Bytes around the wheels stand for the rest of the mesh; only the wheels are ever read.
    QByteArray mesh(kCollisionMeshSize, '\0');
    // For example, byte 1 holds 0x5A ^ 7 = 0x5D; products above 255 are cut down by the char cast.
    for (int i = 0; i < kCollisionMeshSize; ++i) mesh[i] = char(0x5A ^ (i * 7));
    for (int w = 0; w < tables::kWheelCount; ++w) {
        for (int axis = 0; axis < 3; ++axis) {
            const QByteArray f =
                bytes::le::bytesF32(tables::DefaultTables::kTyreFloats[size_t(w)][size_t(axis)]);
            // Each axis float takes 4 little-endian bytes, so a wheel's x, y and z sit at its
            // offset plus 0, 4 and 8.
            mesh.replace(int(archive::kWheelOffsets[size_t(w)]) + 4 * axis, 4, f);
        }
    }
    return mesh;
}

}  // namespace

void writeDemoArchive(const QString& path, const tables::EditorModel& model) {
    std::vector<archive::WadFileEntry> entries;
    entries.push_back({"cars\\readme.txt", "Demo cars archive written by make-demo-game.\r\n"});
    // Pushed after the readme, so the mesh is not the first entry.
    entries.push_back({"cars\\car_collision_mesh.ct", collisionMesh()});
    entries.push_back({"cars\\cockpit\\cockpit_dash.gp4",
                       archive::writeCarShape(archive::sampleDashboardShape())});
    entries.push_back({"cars\\cockpit\\car_cockpit_00.gp4",
                       archive::writeCarShape(archive::sampleCockpitShape())});
    // One body per team, stored under the name the preview asks for.
    const QByteArray body = archive::writeCarShape(archive::sampleCarBodyShape());
    for (const auto& team : model.teams) {
        const QByteArray name = team.carShapeName.toLower();
        // A team whose name is ABC gets cars\abc\car_abc_car1_lod_0.gp4.
        entries.push_back({"cars\\" + name + "\\car_" + name + "_car1_lod_0.gp4", body});
    }
    archive::WriteWad(path, entries);
}

}  // namespace pw::demo
