/*
 * Runs the data core's readers and writers against a generated demo game folder, once for each
 * executable layout (version byte 0 and 102). readGame reads the executable tables, tyre positions
 * from the cars archive, tyre brands, save-state tables and car shape names into one model and
 * expects each reader to report full success. One test compares that model with demo::demoModel.
 * Another writes the model straight back through writeGame and requires every file to be
 * byte-identical to its snapshot. A separate test checks what the folder holds: team pictures of
 * the right sizes, a collision mesh placed after the archive's first entry, and car shapes that
 * parse.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "DemoFolder.h"
#include "core/archive/CarShape.h"
#include "core/archive/TyrePositions.h"
#include "core/archive/WadArchive.h"
#include "core/bytes/Text.h"
#include "core/images/TeamPictures.h"
#include "core/tables/Defaults.h"
#include "core/tables/ExeTables.h"
#include "core/tables/SaveState.h"

using namespace pw;

namespace {

// Everything Import All takes from the game's files, read with the data core's readers.
tables::EditorModel readGame(const test::DemoFolder& game) {
    // ReadExeTables fills m.versionByte from the executable, and the test later compares it with
    // the parameter.
    tables::EditorModel m;
    tables::ReadExeTables(game.exe(), m);
    EXPECT_EQ(archive::ReadTyrePositions(game.carsWad(), m), archive::TyreReadResult::Read);
    // Both parts must succeed on the demo: the save state must be found and the brand word read.
    const auto brands = tables::ReadTyreBrands(game.saveState(), game.exe(), m);
    EXPECT_TRUE(brands.saveStateFound);
    EXPECT_EQ(brands.brandWord, tables::BrandWordStatus::Done);
    EXPECT_EQ(tables::ReadSaveStateTables(game.saveState(), game.exe(), m),
              tables::SaveStateStatus::Done);
    EXPECT_EQ(tables::GetNames(game.exe(), m), tables::ShapeNamesStatus::Done);
    return m;
}

// Only the tyre writer's result is checked here. Any stray byte from the other writers shows up in
// the snapshot comparison.
void writeGame(const test::DemoFolder& game, const tables::EditorModel& m) {
    tables::WriteExeTables(game.exe(), m);
    EXPECT_EQ(archive::WriteTyrePositions(game.carsWad(), m), archive::TyreWriteResult::Written);
    tables::WriteTyreBrands(game.saveState(), game.exe(), m);
    tables::WriteSaveStateTables(game.saveState(), game.exe(), m);
}

// The parameter is the executable's version byte, which selects the layout.
class DemoGame : public ::testing::TestWithParam<uint8_t> {};

}  // namespace

TEST_P(DemoGame, ReadsBackAsTheDefaultTables) {
    const test::DemoFolder game({GetParam()});
    const tables::EditorModel m = readGame(game);
    const tables::EditorModel expected = demo::demoModel(GetParam());

    EXPECT_EQ(m.versionByte, GetParam());
    for (int t = 0; t < tables::kTeamCount; ++t) {
        SCOPED_TRACE(t);
        const auto& a = m.teams[size_t(t)];
        const auto& e = expected.teams[size_t(t)];
        EXPECT_EQ(a.armColour, e.armColour);
        EXPECT_EQ(a.rimColour, e.rimColour);
        EXPECT_EQ(a.helmetY, e.helmetY);
        EXPECT_EQ(a.wheelZ, e.wheelZ);
        EXPECT_EQ(a.tcamY, e.tcamY);
        EXPECT_EQ(a.tcamZ, e.tcamZ);
        EXPECT_EQ(a.carShapeName, e.carShapeName);
        // Read names keep the NUL padding of their fixed-size records, so it is stripped before
        // comparing.
        EXPECT_EQ(bytes::StripNul(a.teamName), e.teamName);
        EXPECT_EQ(bytes::StripNul(a.engineName), e.engineName);
        EXPECT_EQ(a.qualifyPower, e.qualifyPower);
        EXPECT_EQ(a.racePower, e.racePower);
        EXPECT_EQ(a.failureRate, e.failureRate);
        EXPECT_EQ(a.gearCount, e.gearCount);
        EXPECT_EQ(a.tyreBrand, e.tyreBrand);
    }
    for (int d = 0; d < tables::kDriverCount; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(m.drivers[size_t(d)].number, expected.drivers[size_t(d)].number);
        EXPECT_EQ(bytes::StripNul(m.drivers[size_t(d)].name), expected.drivers[size_t(d)].name);
        EXPECT_EQ(m.drivers[size_t(d)].raceVariation, expected.drivers[size_t(d)].raceVariation);
    }
    for (int c = 0; c < tables::kCameraCount; ++c)
        EXPECT_EQ(m.cameras[size_t(c)].field, expected.cameras[size_t(c)].field) << "camera " << c;
    EXPECT_EQ(m.chaseY, expected.chaseY);
    EXPECT_EQ(m.chaseZ, expected.chaseZ);
    EXPECT_EQ(m.cockpit.dashY, expected.cockpit.dashY);
    // Tyre floats are checked against the default table directly rather than against the demo
    // model.
    EXPECT_EQ(m.tyres.wheel, tables::DefaultTables::kTyreFloats);
    EXPECT_EQ(m.mclarenBrandWord, expected.mclarenBrandWord);
}

TEST_P(DemoGame, ReadingAndWritingWithoutEditsLeavesEveryFileAsItWas) {
    const test::DemoFolder game({GetParam()});
    const auto before = game.snapshot();
    writeGame(game, readGame(game));
    const auto after = game.snapshot();
    // The sizes are compared first so that after.at cannot throw on a file that vanished. Then
    // every file is compared by name.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(after.at(name) == bytes) << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, DemoGame, ::testing::Values(uint8_t(0), uint8_t(102)),
                         [](const auto& info) {
                             // Byte 102 names layout B, and every other byte names layout A.
                             return info.param == 102 ? "LayoutB" : "LayoutA";
                         });

TEST(DemoGameFolder, HoldsEveryTeamPictureAndACollisionMeshThatIsNotTheFirstEntry) {
    const test::DemoFolder game;
    for (const auto& numbers : images::kInitialPictureNumbers) {
        for (const char* n : numbers.drivers)
            EXPECT_EQ(QFileInfo(game.file(QStringLiteral("MenuData/PC/GP2001/images/%1.gpi")
                                              .arg(QLatin1String(n))))
                          .size(),
                      images::kDriverPictureBytes);
        EXPECT_EQ(QFileInfo(game.file(QStringLiteral("MenuData/PC/GP2001/images/%1.gpi")
                                          .arg(QLatin1String(numbers.gridCar))))
                      .size(),
                  images::kGridCarBytes);
    }
    EXPECT_TRUE(archive::IsCarsArchive(game.carsWad()));
    auto archive = archive::WadArchive::OpenArchive(game.carsWad());
    ASSERT_TRUE(archive);
    const auto first = archive->FindEntry(QStringLiteral("readme.txt"));
    const auto mesh = archive->FindFirstCollisionMesh();
    ASSERT_TRUE(first && mesh);
    // The mesh must lie after readme.txt's offset, so the archive's first entry is not the mesh.
    EXPECT_GT(*mesh, first->offset);

    // The shapes the preview asks for: dashboard, cockpit and every team's body.
    QStringList names{QStringLiteral("cockpit_dash.gp4"), QStringLiteral("car_cockpit_00.gp4")};
    // Body shape names are built from version 0's demo teams.
    for (const auto& team : demo::demoModel(0).teams)
        names
            << QStringLiteral("car_%1_car1_lod_0.gp4").arg(QString::fromLatin1(team.carShapeName));
    for (const QString& name : names) {
        const auto entry = archive->FindEntry(name);
        ASSERT_TRUE(entry) << name.toStdString();
        // Each shape is read at its archive entry's offset and length, then parsed. The parse must
        // not throw.
        bytes::ByteReader reader(archive->file().read(entry->offset, entry->length, "a shape"),
                                 name);
        EXPECT_NO_THROW(archive::parseCarShape(reader)) << name.toStdString();
    }
}
