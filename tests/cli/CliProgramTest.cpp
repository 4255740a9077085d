#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "CliRun.h"
#include "DemoFolder.h"
#include "GameFileFixtures.h"

using namespace pw::test;

namespace {
struct ProgramRun {
    int status;
    QString out, err;
};
// The built program, without a display and with Qt telling which plugins it loads.
// environment: "NAME=value" entries set beside these.
ProgramRun runProgram(const QStringList& arguments, const QString& outputFile = {},
                      const QStringList& environment = {}) {
    QProcess p;
    if (!outputFile.isEmpty()) p.setStandardOutputFile(outputFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("QT_DEBUG_PLUGINS", "1");
    for (const QString& entry : environment)
        env.insert(entry.section('=', 0, 0), entry.section('=', 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PITWRIGHT_PROGRAM), arguments);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}
}  // namespace

TEST(CliProgram, ACommandRunsWithoutADisplayOrAPlatformPlugin) {
    DemoFolder game;
    const ProgramRun r = runProgram({"dump", game.path(), "--only", "teams"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(r.out.toUtf8()).object().keys(),
              (QStringList{"format", "pitwright", "teams"}));
    EXPECT_FALSE(r.err.contains("platforms")) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains("xcb")) << r.err.toStdString();
}

TEST(CliProgram, HelpForTheProgramAndEachCommandAndTheVersion) {
    const ProgramRun program = runProgram({"--help"});
    EXPECT_EQ(program.status, 0);
    for (const char* command : {"dump", "apply", "diff", "restore"})
        EXPECT_TRUE(program.out.contains(QLatin1String(command))) << command;
    const std::pair<const char*, const char*> commands[] = {
        {"dump", "--only"}, {"apply", "--dry-run"}, {"diff", "A B"}, {"restore", "--list"}};
    for (const auto& [command, option] : commands) {
        const CliResult r = runCli({command, "--help"});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: pitwright ") + command))
            << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QLatin1String(option))) << r.out.toStdString();
    }
    // The program's help is whole: every option of every command is in it. A command's
    // --help-all is its --help, and is not listed.
    for (const char* command : {"dump", "apply", "diff", "restore"}) {
        SCOPED_TRACE(command);
        const CliResult help = runCli({command, "--help"});
        const CliResult helpAll = runCli({command, "--help-all"});
        EXPECT_EQ(helpAll.status, 0);
        EXPECT_EQ(helpAll.out, help.out);
        EXPECT_FALSE(help.out.contains("--help-all")) << help.out.toStdString();
        const QRegularExpression optionLine(R"(^\s+(?:-\w, )?(--[\w-]+))");
        int options = 0;
        for (const QString& line : help.out.split('\n')) {
            const QRegularExpressionMatch m = optionLine.match(line);
            if (!m.hasMatch() || m.captured(1) == "--help") continue;
            ++options;
            EXPECT_TRUE(program.out.contains(m.captured(1))) << m.captured(1).toStdString();
        }
        EXPECT_GT(options, 0);
    }
    const ProgramRun version = runProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Pitwright 2.4\n");
}

// Without a display the window cannot open: one clear line and exit 2, not Qt's abort; an
// option neither the window nor Qt takes is refused with the usage; --help-all is the help.
TEST(CliProgram, WhatTheWindowCannotDoIsRefusedWithOneLine) {
    const ProgramRun window = runProgram({});
    EXPECT_EQ(window.status, 2) << window.err.toStdString();
    EXPECT_TRUE(window.err.contains("no display to open the window on"))
        << window.err.toStdString();
    const ProgramRun bogus = runProgram({"--bogus"});
    EXPECT_EQ(bogus.status, 2);
    EXPECT_TRUE(bogus.err.startsWith("pitwright: unknown option \"--bogus\"\nUsage: pitwright"))
        << bogus.err.toStdString();
    const ProgramRun helpAll = runProgram({"--help-all"});
    EXPECT_EQ(helpAll.status, 0) << helpAll.err.toStdString();
    EXPECT_TRUE(helpAll.out.startsWith("Usage: pitwright")) << helpAll.out.toStdString();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// A display that is named but does not answer, or a platform chosen without its display: Qt
// cannot start its platform plugin and would abort; one line and exit 2 instead.
TEST(CliProgram, AWindowThatCannotReachItsDisplayEndsWithOneLine) {
    const std::pair<QStringList, QStringList> cases[] = {
        {{}, {"DISPLAY=:4242"}},
        {{}, {"QT_QPA_PLATFORM=xcb"}},
        {{"-platform", "xcb"}, {}},
    };
    for (const auto& [arguments, environment] : cases) {
        SCOPED_TRACE((arguments + environment).join(' ').toStdString());
        const ProgramRun r =
            runProgram(arguments, {}, environment + QStringList{"QT_DEBUG_PLUGINS=0"});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.startsWith("pitwright: no display to open the window on ("))
            << r.err.toStdString();
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}
#endif

#ifndef _WIN32
// Output that cannot be written is an error, as for git and jq: a dump, the help, a dry run or
// a comparison that found differences (exit 1 otherwise) into a full disk exits 2 and says why,
// in one line.
TEST(CliProgram, OutputThatCannotBeWrittenExitsWithTwo) {
    DemoFolder game;
    QTemporaryDir dir;
    const QString gear = dir.filePath("gear.json");
    writeFile(gear, R"({"teams": {"Team 3": {"Gear": 7}}})");
    const QStringList runs[] = {{"dump", game.path()},
                                {"--help"},
                                {"--version"},
                                {"dump", "--help"},
                                {"apply", game.path(), gear, "--dry-run"},
                                {"diff", game.path(), gear}};
    for (const QStringList& arguments : runs) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun r = runProgram(arguments, "/dev/full");
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "pitwright: the output cannot be written: No space left on device\n");
    }
    EXPECT_EQ(runProgram({"diff", game.path(), gear}).status, 1);  // the same into a pipe
}
#endif

#ifndef _WIN32
// "-" is the standard input, and a shell's "<(...)" a pipe read to its end.
TEST(CliProgram, StandardInputAndPipes) {
    DemoFolder game;
    QTemporaryDir dir;
    const QString dump = dir.filePath("dump.json");
    writeFile(dump, runCli({"dump", game.path()}).out.toUtf8());
    struct Case {
        QString script;
        QByteArray input;
        int status;
        QString out;
    };
    const QString program = QStringLiteral(PITWRIGHT_PROGRAM);
    const Case cases[] = {
        {"\"$0\" apply \"$1\" - --dry-run", R"({"teams": {"Team 3": {"Gear": 7}}})", 1,
         QStringLiteral("teams/Team 3/Gear: 6 \u2192 7") + '\n'},
        {"\"$0\" apply \"$1\" <(echo '{\"teams\": {\"Team 3\": {\"Gear\": 7}}}') --dry-run",
         {},
         1,
         QStringLiteral("teams/Team 3/Gear: 6 \u2192 7") + '\n'},
        {"\"$0\" diff \"$1\" -", readFile(dump), 0, {}},
        {"\"$0\" diff - \"$1\" --only teams", R"({"teams": {"Team 3": {"Gear": 7}}})", 1,
         "teams/Team 3/Gear: 7 \u2192 6\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.toStdString());
        QProcess p;
        p.start("bash", {"-c", c.script, program, game.path()});
        ASSERT_TRUE(p.waitForStarted());
        p.write(c.input);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.status) << p.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), c.out);
    }
}
#endif
