/*
 * Checks that the command-line tool refuses each kind of bad input with exit status 2, nothing on
 * stdout, exactly one line on stderr naming the file and, for JSON, the key, and that the game
 * folder's files are left unchanged. A table of cases damages a fresh demo game folder or writes a
 * file into a temporary folder, then returns the arguments to run. The main test runs each `apply`
 * case with and without its trailing `--dry-run` and compares folder snapshots taken before and
 * after. A second test feeds unknown commands and options and argument lists that are too short.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "CliRun.h"
#include "DemoFolder.h"
#include "GameFileFixtures.h"

using namespace pw;
using namespace pw::test;

namespace {

// One case: `what` labels the trace, `prepare` builds its input and arguments, and each text in
// `mentions` must appear in the error.
struct BadInput {
    const char* what;
    // Prepares the case in the game folder and a folder of files; returns the arguments.
    std::function<QStringList(const DemoFolder&, const QTemporaryDir&)> prepare;
    // Texts the one line on stderr must hold.
    QStringList mentions;
};

// Writes the bytes under `name` inside the folder and returns the full path, so a case can pass
// the file straight to `apply`.
QString put(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    writeFile(dir.filePath(QLatin1String(name)), bytes);
    return dir.filePath(QLatin1String(name));
}

// Cuts the file to `size` bytes; a failing `ASSERT_TRUE` here leaves only this helper, not the
// test.
void truncate(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.resize(size));
}

std::vector<BadInput> badInputs() {
    // `--dry-run` must stay the last argument, because the test drops the last element for its
    // second run.
    const auto apply = [](const DemoFolder& g, const QString& file) {
        return QStringList{"apply", g.path(), file, "--dry-run"};
    };
    return {
        {"a folder that holds no game",
         [](const DemoFolder&, const QTemporaryDir& d) {
             return QStringList{"dump", d.path()};
         },
         {"holds no game"}},
        {"a damaged executable",
         [](const DemoFolder& g, const QTemporaryDir&) {
             // A 4000-byte executable cannot be read, so the error must name GP4.exe.
             truncate(g.exe(), 4000);
             return QStringList{"dump", g.path()};
         },
         {"GP4.exe"}},
        {"a damaged cars archive",
         [](const DemoFolder& g, const QTemporaryDir&) {
             truncate(g.carsWad(), 100);
             return QStringList{"dump", g.path()};
         },
         {"cars.wad"}},
        {"a game without its save-state file",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // The gear file is valid, so the only reason for refusal is the missing save-state
             // file.
             QFile::remove(g.saveState());
             return apply(g, put(d, "gear.json", R"({"teams": {"Team 3": {"Gear": 7}}})"));
         },
         {"f1gstate.sav: file not found"}},
        {"an own file that cannot be read",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // Never written, so reading it fails.
             return apply(g, d.filePath("missing.car"));
         },
         {"missing.car"}},
        {"a damaged team file",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // Version 4, all twelve cameras announced, no body.
             return apply(g, put(d, "cut.car", u16le(4) + u16le(0x0FFF) + QByteArray(16, '\0')));
         },
         {"cut.car"}},
        {"a performance file with a gear count that is no number",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // The `Gears` entry is `x`, which does not parse as a count.
             return apply(g,
                          put(d, "bad.txt", "[File]\r\nVersion=213\r\n[Gears]\r\nTeam #00=x\r\n"));
         },
         {"bad.txt"}},
        {"JSON that does not parse",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // The colon after "Team 3" is missing on the third line, so the error must carry
             // `bad.json:3`.
             return apply(g, put(d, "bad.json", "{\n  \"teams\": {\n    \"Team 3\" 7\n"));
         },
         {"bad.json:3"}},
        {"an unknown key",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // "Gears" where the key is "Gear", on the fourth line; the error gives the file and
             // line, the key path and the reason.
             return apply(g, put(d, "bad.json",
                                 "{\n  \"teams\": {\n    \"Team 3\": {\n      \"Gears\": 7\n"
                                 "    }\n  }\n}\n"));
         },
         {"bad.json:4", "teams/Team 3/Gears", "unknown key"}},
        {"an unknown team",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // All on one line, so the location is `bad.json:1`.
             return apply(g, put(d, "bad.json", R"({"teams": {"Team 12": {"Gear": 7}}})"));
         },
         {"bad.json:1", "teams/Team 12/Gear"}},
        {"a value out of its field's range",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             return apply(g, put(d, "bad.json", "{\"teams\": {\n\"Team 3\": {\"Gear\": 300}}}"));
         },
         {"bad.json:2", "teams/Team 3/Gear", "outside 0..255"}},
        {"a dump of a later form",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // The error must quote the format number and the program version that the file claims
             // to come from.
             return apply(
                 g, put(d, "later.json", R"({"format": 3, "pitwright": "9.0", "teams": {}})"));
         },
         {"later.json:1", "format: 3", "written by Pitwright 9.0"}},
        {"a dump's form that is no whole number",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // 1.5 is a number but not a whole one, so it cannot name a format.
             return apply(g, put(d, "odd.json", R"({"format": 1.5, "teams": {}})"));
         },
         {"odd.json:1", "not a dump's format number"}},
        {"a value of the wrong type",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // A string where a whole number belongs.
             return apply(g, put(d, "bad.json", R"({"drivers": {"Driver 2": {"Nb": "seven"}}})"));
         },
         {"drivers/Driver 2/Nb", "not a whole number"}},
        {"a brand the team's selector does not offer",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             return apply(
                 g, put(d, "bad.json", R"({"teams": {"Team 3": {"Brand Types": "McLaren"}}})"));
         },
         {"teams/Team 3/Brand Types"}},
        {"a name longer than its record",
         [apply](const DemoFolder& g, const QTemporaryDir& d) {
             // "fourteen chars" has 14 characters, one more than the 13 the record holds.
             return apply(g, put(d, "bad.json",
                                 R"({"teams": {"Team 3": {"Team Names": "fourteen chars"}}})"));
         },
         {"teams/Team 3/Team Names", "longer than 13"}},
    };
}

}  // namespace

TEST(CliBadInput, OneLineNamingFileAndKeyStatusTwoAndNoGameFileChanged) {
    for (const BadInput& c : badInputs()) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh game and folder, so damage from one case cannot reach the next.
        DemoFolder game;
        QTemporaryDir dir;
        const QStringList arguments = c.prepare(game, dir);
        // Taken after `prepare`, so the case's own damage is the baseline and only writes by the
        // tool fail the check.
        const auto before = game.snapshot();
        for (const QStringList& args :
             {arguments, arguments.mid(0, arguments.size() - 1)}) {  // with and without --dry-run
            // Dropping the last argument from a `dump` case removes its folder, which would test
            // something else, so only `apply` cases run twice.
            if (args.front() != "apply" && args.size() < arguments.size()) continue;
            const CliResult r = runCli(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
            // An `ASSERT` stops the whole test, so later cases go unchecked once one prints the
            // wrong number of lines.
            ASSERT_EQ(r.errLines().size(), 1) << r.err.toStdString();
            for (const QString& mention : c.mentions)
                EXPECT_TRUE(r.err.contains(mention)) << r.err.toStdString();
        }
        // Checked after both runs, so a run without `--dry-run` must not have written either.
        EXPECT_EQ(game.snapshot(), before);
    }
}

// Each list names a command or option the tool rejects, or gives too few arguments; only the
// status and the single error line are checked.
TEST(CliBadInput, UnknownCommandsAndOptions) {
    for (const QStringList& args : {QStringList{"frobnicate"}, QStringList{"dump", "--bogus"},
                                    QStringList{"restore"}, QStringList{"apply", "x"}}) {
        const CliResult r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_EQ(r.errLines().size(), 1) << r.err.toStdString();
    }
}
