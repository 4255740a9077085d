/*
 * Exercises the options that scripts rely on: --only, --json, --quiet, --type and dump -o, each
 * run through runCli on a fresh demo game folder. A dry run or diff exits 1 when something would
 * change, 0 when nothing would, and 2 when an input is refused. Standard output is compared line
 * by line or as parsed JSON. Game snapshots taken around the runs show which of them left the
 * files as they were.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "CliRun.h"
#include "DemoFolder.h"
#include "GameFileFixtures.h"
#include "IsolatedSettings.h"

using namespace pw;
using namespace pw::test;

namespace {
// Two groups in one file give --only something to leave out; the two lines below are the changes
// it causes in the demo game.
constexpr char kTwoGroups[] = R"({"teams": {"Team 3": {"Gear": 7}},
                                  "drivers": {"Driver 2": {"Nb": 40}}})";
constexpr char kGearLine[] = "teams/Team 3/Gear: 6 \u2192 7";
constexpr char kNumberLine[] = "drivers/Driver 2/Nb: 2 \u2192 40";

// Writes the bytes under name in dir and returns the full path, ready to pass as an argument.
QString put(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    writeFile(dir.filePath(QLatin1String(name)), bytes);
    return dir.filePath(QLatin1String(name));
}

// Dropping empty parts removes the one after the final newline, so an empty output compares equal
// to an empty list.
QStringList lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}
}  // namespace

// --only limits apply and diff to the groups named, given once or more; apply writes nothing
// of the others.
TEST(CliScripting, OnlyTheGroupsNamedAreAppliedAndCompared) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    const QString both = put(dir, "both.json", kTwoGroups);
    const CliResult all = runCli({"apply", game.path(), both, "--dry-run"});
    // The unfiltered dry run is the reference, with both groups and gear first; each case below
    // expects a subset of it in the same order.
    ASSERT_EQ(lines(all.out), (QStringList{kGearLine, kNumberLine})) << all.err.toStdString();
    struct Case {
        QStringList only;
        QStringList expected;
    };
    // Repeated --only and a comma-separated list select the same groups, and a group the file does
    // not hold selects nothing.
    const Case cases[] = {
        {{"--only", "teams"}, {kGearLine}},
        {{"--only", "drivers"}, {kNumberLine}},
        {{"--only", "teams", "--only", "drivers"}, {kGearLine, kNumberLine}},
        {{"--only", "teams,drivers"}, {kGearLine, kNumberLine}},
        {{"--only", "cameras"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.only.join(' ').toStdString());
        const CliResult dry = runCli(QStringList{"apply", game.path(), both, "--dry-run"} + c.only);
        // Exit 1 means a change would be made, so a selection that finds none exits 0.
        EXPECT_EQ(dry.status, c.expected.isEmpty() ? 0 : 1) << dry.err.toStdString();
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(lines(dry.out), c.expected);
        }
        const CliResult diff = runCli(QStringList{"diff", game.path(), both} + c.only);
        EXPECT_EQ(diff.status, c.expected.isEmpty() ? 0 : 1) << diff.err.toStdString();
        EXPECT_EQ(lines(diff.out), c.expected);
    }

    // The export of one group writes what a file of that group alone writes.
    DemoFolder teamsAlone;
    // The gear-only file applied to a second demo folder is the reference that the filtered export
    // must match.
    const QString gear = put(dir, "gear.json", R"({"teams": {"Team 3": {"Gear": 7}}})");
    ASSERT_EQ(runCli({"apply", teamsAlone.path(), gear}).status, 0);
    const CliResult applied = runCli({"apply", game.path(), both, "--only", "teams"});
    EXPECT_EQ(applied.status, 0) << applied.err.toStdString();
    // Equal snapshots show the drivers group of both.json was not written at all.
    EXPECT_EQ(game.snapshot(), teamsAlone.snapshot());
}

// --json lists the changes as JSON in the window's order; --quiet writes nothing; the exit
// status of a dry run says whether anything would change.
TEST(CliScripting, ChangesAsJsonOrNothingAndTheExitStatusTells) {
    IsolatedSettings settings;
    DemoFolder game;
    QTemporaryDir dir;
    const QString both = put(dir, "both.json", kTwoGroups);
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"path": ["teams", "Team 3", "Gear"], "old": 6, "new": 7},
        {"path": ["drivers", "Driver 2", "Nb"], "old": 2, "new": 40}])")
                                    .array();
    // Renames the old and new keys, since apply --json calls them game and new, while diff --json
    // calls them a and b.
    const auto withKeys = [&](const char* before, const char* after) {
        QJsonArray a;
        for (const QJsonValue& v : expected) {
            QJsonObject o = v.toObject();
            o[before] = o.take("old");
            o[after] = o.take("new");
            a.append(o);
        }
        return a;
    };
    const CliResult dryJson = runCli({"apply", game.path(), both, "--dry-run", "--json"});
    EXPECT_EQ(dryJson.status, 1);
    EXPECT_EQ(QJsonDocument::fromJson(dryJson.out.toUtf8()).array(), withKeys("game", "new"))
        << dryJson.out.toStdString();
    const CliResult diffJson = runCli({"diff", game.path(), both, "--json"});
    EXPECT_EQ(diffJson.status, 1);
    EXPECT_EQ(QJsonDocument::fromJson(diffJson.out.toUtf8()).array(), withKeys("a", "b"))
        << diffJson.out.toStdString();

    // -q and --quiet silence standard output but keep the exit status, which still tells that a
    // change is pending.
    for (const QStringList& run : {QStringList{"apply", game.path(), both, "--dry-run", "-q"},
                                   QStringList{"diff", game.path(), both, "--quiet"}}) {
        const CliResult r = runCli(run);
        EXPECT_EQ(r.status, 1) << run.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }

    // The export itself: the list alone on standard output, its last line beside it.
    const CliResult applied = runCli({"apply", game.path(), both, "--json"});
    EXPECT_EQ(applied.status, 0) << applied.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(applied.out.toUtf8()).array(), withKeys("game", "new"));
    // The closing line goes to stderr, so standard output stays one parseable JSON array.
    EXPECT_TRUE(applied.err.startsWith("Export Done (backup ")) << applied.err.toStdString();
    // Now nothing would change.
    for (const QStringList& run : {QStringList{"apply", game.path(), both, "--dry-run", "--json"},
                                   QStringList{"diff", game.path(), both, "--json"}}) {
        // After the export the game already holds both values, so both runs print an empty array
        // and exit 0.
        const CliResult r = runCli(run);
        EXPECT_EQ(r.status, 0) << run.join(' ').toStdString();
        EXPECT_EQ(r.out, "[]\n");
    }
}

// A file whose name tells no type: --type, else its content where that tells.
TEST(CliScripting, TheTypeOfAFileWithoutExtension) {
    DemoFolder game;
    QTemporaryDir dir;
    const QString json = put(dir, "values", R"({"teams": {"Team 3": {"Gear": 7}}})");
    QByteArray brands;
    // Eleven little-endian 16-bit values in a file whose name has no extension; the cases below
    // show its content alone does not settle its type.
    for (int t = 0; t < 11; ++t) brands += u16le(1);
    const QString tyres = put(dir, "brands", brands);
    struct Case {
        QStringList arguments;
        int status;
        const char* mention;  // in the output, or in the one line on stderr
    };
    // The JSON file is recognised with or without --type. The binary one needs --type tyr, an
    // unknown type is named in the error, and forcing json on it fails to parse.
    const Case cases[] = {
        {{json}, 1, kGearLine},
        {{json, "--type", "json"}, 1, kGearLine},
        {{tyres}, 2, "give it with --type"},
        {{tyres, "--type", "tyr"}, 1, "teams/Team 1/Brand Types"},
        {{tyres, "--type", "png"}, 2, "--type: png is none of"},
        {{tyres, "--type", "json"}, 2, "brands:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const auto before = game.snapshot();
        const CliResult r =
            runCli(QStringList{"apply", game.path()} + c.arguments + QStringList{"--dry-run"});
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        // Each refusal is a single line on stderr; the mention is looked for in stderr then, and
        // in stdout otherwise.
        if (c.status == 2) {
            EXPECT_EQ(r.errLines().size(), 1) << r.err.toStdString();
        }
        EXPECT_TRUE((c.status == 2 ? r.err : r.out).contains(QString::fromUtf8(c.mention)))
            << r.out.toStdString() << r.err.toStdString();
        // Dry runs, whether refused or not, leave the game files unchanged.
        EXPECT_EQ(game.snapshot(), before);
    }
}

// dump -o writes the file that standard output would hold; a file that cannot be written is
// one line and exit 2, and leaves what was there.
TEST(CliScripting, DumpIntoAFile) {
    DemoFolder game;
    QTemporaryDir dir;
    // The plain dump's standard output is the reference for the file that -o writes.
    const CliResult out = runCli({"dump", game.path()});
    const QString file = dir.filePath("season.json");
    const CliResult written = runCli({"dump", game.path(), "-o", file});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_TRUE(written.out.isEmpty());
    EXPECT_EQ(readFile(file), out.out.toUtf8());
    // A path inside a folder that does not exist cannot be created, so the run exits 2 with one
    // line.
    const CliResult failed = runCli({"dump", game.path(), "-o", dir.filePath("no/such/x.json")});
    EXPECT_EQ(failed.status, 2);
    EXPECT_EQ(failed.errLines().size(), 1) << failed.err.toStdString();
}
