#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#include "CliRun.h"
#include "DemoFolder.h"
#include "GameFileFixtures.h"
#include "IsolatedSettings.h"
#ifndef _WIN32
#include "SmallDisk.h"
#endif
#include "cli/CliError.h"
#include "cli/ValueJson.h"
#include "core/tables/ExeLayout.h"
#include "core/values/GameRead.h"
#include "core/values/NamedValues.h"

using namespace pw;
using namespace pw::test;
namespace exe = pw::tables::exe;

namespace {

QJsonObject dumpOf(const QStringList& arguments) {
    const CliResult r = runCli(QStringList{QStringLiteral("dump")} + arguments);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).object();
}

QJsonValue at(const QJsonObject& dump, const char* group, const char* row, const char* column) {
    return dump.value(QLatin1String(group))
        .toObject()
        .value(QLatin1String(row))
        .toObject()
        .value(QLatin1String(column));
}

values::GameRead readDemo(const DemoFolder& game) {
    return values::ReadGame(
        values::GameFilePaths{game.path(), game.exe(), game.saveState(), game.carsWad()});
}

// Stored values the window's units cannot show exactly, one of each kind.
void pokeValuesTheWindowRounds(const DemoFolder& game) {
    const exe::Layout& L = exe::layoutFor(0);
    QByteArray bytes = readFile(game.exe());
    const qint64 camera1 = L.cameraBlock + exe::kCameraRecords + exe::kCameraRecordSize * 2;
    poke(bytes, camera1, u16le(81));                           // Camera 1 X, odd
    poke(bytes, camera1 + 6, u16le(uint16_t(int16_t(-365))));  // Camera 1 Dir., remainder
    poke(bytes, L.cameraBlock + exe::kChaseY, u16le(uint16_t(int16_t(-767))));
    poke(bytes, L.tcams + 4 * 3 + 2, u16le(161));           // team 3 T-Cam Y
    poke(bytes, L.helmets + 8 * 3 + 4, f32le(0.125f));      // team 3 helmet Y
    poke(bytes, L.teamWheels + 8 * 2 + 4, f32le(0.0123f));  // team 2 wheel Y
    poke(bytes, L.cockpit + exe::kCockpitWheelX, f32le(0.0123456f));
    poke(bytes, L.armColours + 4 * 5, u32le(0x12345678u));  // neither 0x00 nor 0xFF above
    writeFile(game.exe(), bytes);
}

}  // namespace

TEST(CliDump, ShowsEveryValueUnderTheWindowsNamesInItsUnits) {
    DemoFolder game;
    const QJsonObject dump = dumpOf({game.path()});
    EXPECT_EQ(dump.keys(), (QStringList{"cameras", "details", "drivers", "format", "pitwright",
                                        "positions", "slots", "teams"}));
    EXPECT_EQ(dump.value("format"), QJsonValue(cli::kDumpFormat));
    EXPECT_EQ(dump.value("pitwright"), QJsonValue("2.4"));
    EXPECT_EQ(at(dump, "teams", "Team 1", "Power(BHP) Qual."), QJsonValue(855));
    EXPECT_EQ(at(dump, "teams", "Team 1", "Team Names"), QJsonValue("ferrari"));
    EXPECT_EQ(at(dump, "teams", "Team 1", "Arm Colors Car 1"), QJsonValue("#EE2924"));
    EXPECT_EQ(at(dump, "teams", "Team 2", "Brand Types"), QJsonValue("McLaren"));
    EXPECT_EQ(at(dump, "teams", "Team 1", "Gear"), QJsonValue(7));
    EXPECT_EQ(at(dump, "positions", "Team 2", "St. Wheel Z"), QJsonValue(-4.4));
    EXPECT_EQ(at(dump, "positions", "Dash Boards", "Y"), QJsonValue(62.5));
    EXPECT_EQ(at(dump, "cameras", "Camera 4", "Z"), QJsonValue(26));
    EXPECT_EQ(at(dump, "cameras", "Chase Cameras", "Y"), QJsonValue(-768));
    EXPECT_EQ(at(dump, "drivers", "Driver 13", "Nb"), QJsonValue(14));
    EXPECT_EQ(at(dump, "slots", "Team 2", "Current Names"), QJsonValue("Mclaren"));
    // The T-Cam row's Y and Z are per-team values of the Positions page.
    EXPECT_TRUE(at(dump, "cameras", "T-Cam", "Y").isUndefined());
    EXPECT_FALSE(at(dump, "cameras", "T-Cam", "Dir.").isUndefined());
    // One entry per value, and no stored value where the window shows the stored one exactly.
    int entries = 0;
    for (const QJsonValue& group : dump)
        for (const QJsonValue& row : group.toObject()) entries += row.toObject().size();
    EXPECT_EQ(entries, int(values::allValues().size()) + 12);  // the wheel positions' floats
}

// The dump's text keeps the window's order (pages, rows, columns, a stored value after its
// shown one), indented by two spaces as jq prints it, after the versions of its form and program.
TEST(CliDump, KeysInTheWindowsOrder) {
    DemoFolder rounded;
    pokeValuesTheWindowRounds(rounded);
    const CliResult r = runCli({"dump", rounded.path()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList text = r.out.split('\n');
    ASSERT_GT(text.size(), 3);
    EXPECT_EQ(text[0], "{");
    EXPECT_EQ(text[1], "  \"format\": 2,");
    EXPECT_EQ(text[2], "  \"pitwright\": \"2.4\",");
    // Each key with its depth as the text gives them, and as the table of values orders them.
    QStringList written, expected;
    for (const QString& line : text) {
        const qsizetype indent = line.size() - line.trimmed().size();
        if (line.trimmed().startsWith('"') && indent >= 2 && line.contains("\": "))
            written << QString::number(indent / 2) + ' ' + line.trimmed().section('"', 1, 1);
    }
    const QJsonObject dump = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // The table lists a page column by column: a row's values are in the table's order.
    expected << "1 format"
             << "1 pitwright";
    for (const QString& group : values::groupNames()) {
        expected << "1 " + group;
        QStringList rows;
        for (const values::NamedValue& v : values::allValues())
            if (v.group == group && !rows.contains(v.row)) rows << v.row;
        for (const QString& row : rows) {
            expected << "2 " + row;
            for (const values::NamedValue& v : values::allValues()) {
                if (v.group != group || v.row != row) continue;
                expected << "3 " + v.column;
                const QString stored = v.column + " (stored)";
                if (dump.value(group).toObject().value(row).toObject().contains(stored))
                    expected << "3 " + stored;
            }
        }
    }
    EXPECT_EQ(written, expected);
    // Numbered rows by their number, not as texts sort.
    for (const char* rows : {"2 Team %1", "2 Driver %1", "2 Camera %1"})
        for (int n = 1; n < 9; ++n)
            EXPECT_LT(written.indexOf(QString::fromLatin1(rows).arg(n)),
                      written.indexOf(QString::fromLatin1(rows).arg(n + 1)))
                << rows << n;
}

TEST(CliDump, ReadBackByApplyGivesEveryStoredValueExactly) {
    DemoFolder rounded;
    pokeValuesTheWindowRounds(rounded);
    const QJsonObject dump = dumpOf({rounded.path()});
    EXPECT_EQ(at(dump, "cameras", "Camera 1", "X"), QJsonValue(40));
    EXPECT_EQ(at(dump, "cameras", "Camera 1", "X (stored)"), QJsonValue(81));
    EXPECT_EQ(at(dump, "positions", "Team 4", "Helmets Y"), QJsonValue(12));
    EXPECT_EQ(at(dump, "positions", "Team 4", "Helmets Y (stored)"), QJsonValue(double(0.125f)));

    // Onto another game: every value, shown and stored, becomes the dumped one.
    DemoFolder plain;
    tables::EditorModel m = readDemo(plain).model;
    cli::applyJson(QJsonDocument(dump).toJson(), QStringLiteral("dump.json"), m);
    const tables::EditorModel want = readDemo(rounded).model;
    for (const values::NamedValue& v : values::allValues())
        EXPECT_TRUE(values::sameJson(v.stored(m), v.stored(want))) << v.path().toStdString();
    QJsonObject values = dump;
    values.remove("format");
    values.remove("pitwright");
    EXPECT_EQ(cli::valuesToJson(m), values);
}

TEST(CliDump, AShownValueEditedBesideItsStoredValueWins) {
    DemoFolder rounded;
    pokeValuesTheWindowRounds(rounded);
    QJsonObject dump = dumpOf({rounded.path()});
    QJsonObject positions = dump["positions"].toObject();
    QJsonObject team4 = positions["Team 4"].toObject();
    team4["Helmets Y"] = 15;  // "Helmets Y (stored)" still says 0.125
    positions["Team 4"] = team4;
    dump["positions"] = positions;
    tables::EditorModel m = readDemo(rounded).model;
    cli::applyJson(QJsonDocument(dump).toJson(), QStringLiteral("dump.json"), m);
    EXPECT_EQ(m.teams[3].helmetY, 0.15f);
}

// A shown value and its stored value beside it: the one edited wins, the stored one exactly;
// both edited must agree.
TEST(CliDump, OfAShownValueAndItsStoredValueTheOneEditedWins) {
    IsolatedSettings settings;
    DemoFolder rounded;
    pokeValuesTheWindowRounds(rounded);  // Camera 1 X: stored 81, shown 40
    const values::NamedValue* x = values::findValue("cameras", "Camera 1", "X");
    ASSERT_NE(x, nullptr);
    const int converted42 = x->storedFromShown(QJsonValue(42)).toInt();
    ASSERT_NE(converted42, 85);
    struct Case {
        int shown, stored;
        int expected;  // the record's X after, or -1: refused
    };
    const Case cases[] = {
        {40, 81, 81},           // neither edited
        {40, 83, 83},           // the stored value alone
        {42, 81, converted42},  // the shown value alone: the window's conversion
        {42, 85, 85},           // both, and 85 shows as 42
        {50, 85, -1},           // both, and they disagree
    };
    QTemporaryDir dir;
    const QString file = dir.filePath("x.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << ' ' << c.stored);
        writeFile(file,
                  QStringLiteral("{\"cameras\": {\"Camera 1\": {\"X\": %1, \"X (stored)\": %2}}}")
                      .arg(c.shown)
                      .arg(c.stored)
                      .toUtf8());
        tables::EditorModel m = readDemo(rounded).model;
        if (c.expected < 0) {
            EXPECT_THROW(cli::applyJson(readFile(file), file, m), cli::CliError);
            const auto before = rounded.snapshot();
            const CliResult r = runCli({"apply", rounded.path(), file});
            EXPECT_EQ(r.status, 2);
            ASSERT_EQ(r.errLines().size(), 1) << r.err.toStdString();
            EXPECT_TRUE(r.err.contains("cameras/Camera 1/X")) << r.err.toStdString();
            EXPECT_EQ(rounded.snapshot(), before);
            continue;
        }
        cli::applyJson(readFile(file), file, m);
        EXPECT_EQ(m.cameras[2].field[tables::CamX], c.expected);
    }
}

TEST(CliDump, OnlyTheGroupsAskedFor) {
    DemoFolder game;
    EXPECT_EQ(dumpOf({game.path(), "--only", "teams,drivers"}).keys(),
              (QStringList{"drivers", "format", "pitwright", "teams"}));
    const CliResult r = runCli({"dump", game.path(), "--only", "teams,gears"});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
    ASSERT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("gears")) << r.err.toStdString();
}

TEST(CliDump, WithoutAFolderTheGameTheEditorOpens) {
    IsolatedSettings settings;
    const CliResult none = runCli({"dump"});
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.err.contains("no game found")) << none.err.toStdString();
    DemoFolder game;
    pokeValuesTheWindowRounds(game);
    settings.registerGame(game.path());
    EXPECT_EQ(dumpOf({}), dumpOf({game.path()}));
}

// A dump never carries values it could not read: without the save-state file half of them would
// be the program's defaults (names "", power -32817), and applying such a dump would wipe a game.
TEST(CliDump, AGameWithoutItsSaveStateIsRefused) {
    IsolatedSettings settings;
    DemoFolder game;
    ASSERT_TRUE(QFile::remove(game.saveState()));
    const CliResult dump = runCli({"dump", game.path()});
    EXPECT_EQ(dump.status, 2);
    EXPECT_TRUE(dump.out.isEmpty()) << dump.out.toStdString();
    EXPECT_TRUE(dump.err.contains("f1gstate.sav: file not found")) << dump.err.toStdString();
    const CliResult diff = runCli({"diff", game.path(), game.path()});
    EXPECT_EQ(diff.status, 2);
}

// A game file that cannot be read is refused in one line naming it; --skip-unreadable leaves
// out what it holds instead, and every value the dump still carries is the game's.
TEST(CliDump, AGameFileThatCannotBeReadIsRefusedOrItsValuesLeftOut) {
    struct Case {
        const char* what;
        std::function<void(const DemoFolder&)> damage;
        const char* mention;
    };
    const auto truncate = [](const QString& path, qint64 size) {
        QFile f(path);
        ASSERT_TRUE(f.resize(size));
    };
    const Case cases[] = {
        {"no save-state file",
         [](const DemoFolder& g) { ASSERT_TRUE(QFile::remove(g.saveState())); },
         "f1gstate.sav: file not found"},
        {"a cut save-state file", [&](const DemoFolder& g) { truncate(g.saveState(), 1000); },
         "f1gstate.sav"},
        {"no cars archive", [](const DemoFolder& g) { ASSERT_TRUE(QFile::remove(g.carsWad())); },
         "cars.wad: file not found"},
        {"a damaged cars archive", [&](const DemoFolder& g) { truncate(g.carsWad(), 100); },
         "cars.wad"},
    };
    IsolatedSettings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoFolder game;
        const QJsonObject whole = dumpOf({game.path()});
        c.damage(game);
        const CliResult refused = runCli({"dump", game.path()});
        EXPECT_EQ(refused.status, 2);
        EXPECT_TRUE(refused.out.isEmpty());
        ASSERT_EQ(refused.errLines().size(), 1) << refused.err.toStdString();
        EXPECT_TRUE(refused.err.contains(c.mention)) << refused.err.toStdString();
        EXPECT_EQ(runCli({"diff", game.path(), game.path()}).status, 2);

        const CliResult skipped = runCli({"dump", game.path(), "--skip-unreadable"});
        EXPECT_EQ(skipped.status, 0) << skipped.err.toStdString();
        ASSERT_EQ(skipped.errLines().size(), 1) << skipped.err.toStdString();
        EXPECT_TRUE(skipped.err.contains(c.mention)) << skipped.err.toStdString();
        const QJsonObject part = QJsonDocument::fromJson(skipped.out.toUtf8()).object();
        int carried = 0;
        for (const values::NamedValue& v : values::allValues()) {
            const QJsonValue value =
                part.value(v.group).toObject().value(v.row).toObject().value(v.column);
            if (value.isUndefined()) continue;
            ++carried;
            EXPECT_EQ(value,
                      whole.value(v.group).toObject().value(v.row).toObject().value(v.column))
                << v.path().toStdString();
        }
        EXPECT_GT(carried, 0);
        EXPECT_LT(carried, int(values::allValues().size()));
    }
}

#ifndef _WIN32
// Only an export writes: a game on a read-only disk is dumped and dry-run as any other, and the
// export alone is refused.
TEST(CliDump, AGameOnAReadOnlyDiskIsReadForValues) {
    IsolatedSettings settings;
    DemoFolder demo;
    QTemporaryDir base;
    const QString folder = base.filePath("game");
    ASSERT_TRUE(QDir().mkpath(folder));
    SmallDisk disk(folder, 64 * 1024 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    for (const auto& [name, bytes] : demo.snapshot()) {
        QDir().mkpath(QFileInfo(QDir(folder).filePath(name)).absolutePath());
        writeFile(QDir(folder).filePath(name), bytes);
    }
    if (!disk.makeReadOnly()) GTEST_SKIP() << disk.reason().toStdString();
    writeFile(base.filePath("gear.json"), R"({"teams": {"Team 3": {"Gear": 7}}})");

    const CliResult dump = runCli({"dump", folder});
    EXPECT_EQ(dump.status, 0) << dump.err.toStdString();
    const CliResult dryRun = runCli({"apply", folder, base.filePath("gear.json"), "--dry-run"});
    EXPECT_EQ(dryRun.status, 1) << dryRun.err.toStdString();
    EXPECT_TRUE(dryRun.out.contains("teams/Team 3/Gear: 6")) << dryRun.out.toStdString();
    const CliResult applied = runCli({"apply", folder, base.filePath("gear.json")});
    EXPECT_EQ(applied.status, 2);
}
#endif
