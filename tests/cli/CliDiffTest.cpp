/*
 * Tests the `diff` command across every pairing of game folders and JSON dumps. Equal inputs give
 * status 0 and no output, and differences give status 1 with one line per value in the form "path:
 * old → new". Errors give status 2 and a single line on stderr. A helper saves a game's dump into
 * a temporary file so that a dump can stand on either side.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "CliRun.h"
#include "DemoFolder.h"
#include "GameFileFixtures.h"
#include "core/tables/ExeLayout.h"
#include "core/tables/SaveState.h"

using namespace pw;
using namespace pw::test;
namespace exe = pw::tables::exe;

namespace {
// Uses `EXPECT`, so a failed dump still writes whatever came out and the test goes on.
QString dumpFile(const QTemporaryDir& dir, const QString& game, const char* name) {
    const CliResult r = runCli({"dump", game});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QString path = dir.filePath(QLatin1String(name));
    writeFile(path, r.out.toUtf8());
    return path;
}
}  // namespace

TEST(CliDiff, EqualGamesAndDumpsGiveNothingAndStatusZero) {
    QTemporaryDir dir;
    DemoFolder a, b;
    const QString dump = dumpFile(dir, a.path(), "a.json");
    // Both demo folders start identical, so a folder against a folder, against its dump, and a
    // dump against a folder must all show nothing.
    for (const auto& [left, right] :
         {std::pair{a.path(), b.path()}, std::pair{a.path(), dump}, std::pair{dump, b.path()}}) {
        const CliResult r = runCli({"diff", left, right});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(CliDiff, EveryDifferingValueByNameOldToNew) {
    QTemporaryDir dir;
    DemoFolder a, b;
    // b: another driver name, another gear count, a helmet that shows the same but is stored
    // otherwise.
    QByteArray save = readFile(b.saveState());
    // Driver names are 24-byte records; offset 24 × 3 is the fourth one, reported as Driver 4.
    poke(save, tables::save::kDriverNames + 24 * 3, record("new driver", 24));
    writeFile(b.saveState(), save);
    const exe::Layout& L = exe::layoutFor(0);
    QByteArray bytes = readFile(b.exe());
    // Offset +2 is the third team's gear count, so the diff reads "Team 3/Gear: 6 → 7".
    poke(bytes, L.performance + exe::kPerfGearCount + 2, u8le(7));
    poke(bytes, L.helmets + 8 * 3 + 4, f32le(-0.2601f));  // shows -26 as the demo's -0.26
    writeFile(b.exe(), bytes);

    const QString dumpA = dumpFile(dir, a.path(), "a.json");
    // A folder and its dump as the old side must give the same lines.
    for (const QString& left : {a.path(), dumpA}) {
        const CliResult r = runCli({"diff", left, b.path()});
        EXPECT_EQ(r.status, 1) << r.err.toStdString();
        // Expected order: positions, then teams, then drivers.
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
        // The shown helmet values round alike, so only the "(stored)" entry differs, printed with
        // enough digits to tell the two floats apart.
        EXPECT_TRUE(lines[0].startsWith("positions/Team 4/Helmets Y (stored): -0.25999999"))
            << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains("\u2192 -0.2601000")) << lines[0].toStdString();
        EXPECT_EQ(lines[1], "teams/Team 3/Gear: 6 \u2192 7");
        EXPECT_TRUE(lines[2].startsWith("drivers/Driver 4/Driver Names: \""));
        EXPECT_TRUE(lines[2].endsWith("\u2192 \"new driver\""));
    }
}

// Errors covered: a dump file that does not exist, a folder with no game, and a missing second
// argument.
TEST(CliDiff, AnErrorIsStatusTwo) {
    DemoFolder a;
    QTemporaryDir dir;
    for (const QStringList& args :
         {QStringList{"diff", a.path(), dir.filePath("nothing.json")},
          QStringList{"diff", a.path(), dir.path()}, QStringList{"diff", a.path()}}) {
        const CliResult r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    }
}
