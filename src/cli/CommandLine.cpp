/*
 * Dispatches the program's command line. It decides whether the arguments belong to the command
 * line at all and answers help and version itself. Otherwise it finds the named command in a fixed
 * table and runs it with its own arguments. A CliError thrown by a command becomes one line on
 * standard error and that error's exit status; any other exception passes through. The outer run
 * sets up the two streams, using a console device where consoleFor gives one. After the command,
 * it checks that standard output was written in full and turns a failed write into status 2.
 */
#include "cli/CommandLine.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/CliError.h"
#include "cli/ConsoleOutput.h"

namespace pw::cli {

namespace {

// Must stay the same as the first line of kProgramHelp; UsageLine returns it.
constexpr char kUsageLine[] = "Usage: pitwright [COMMAND [ARGUMENTS]]";
// Printed as it stands for -h, --help, --help-all and the word help. Each command's own help comes
// from its CommandOptions and is fuller.
constexpr char kProgramHelp[] =
    "Usage: pitwright [COMMAND [ARGUMENTS]]\n"
    "Without a command, opens the editor window.\n"
    "\n"
    "Commands:\n"
    "  dump [GAME_FOLDER]     every value the window shows, as JSON; without GAME_FOLDER,\n"
    "                         the game the editor would open\n"
    "      --only GROUP,...   only these groups (repeatable): cameras, positions, teams,\n"
    "                         drivers, details, slots\n"
    "      -o, --output FILE  into FILE (replaced once whole) instead of standard output\n"
    "      --skip-unreadable  leaves out the values of a game file that cannot be read\n"
    "                         (else such a game is refused)\n"
    "  apply GAME_FOLDER FILE...\n"
    "                         applies team files (.car), camera sets (.cam), tyre sets (.tyr),\n"
    "                         performance files (.txt, .g4p) and dumps (.json) in order (\"-\":\n"
    "                         the standard input), lists what changes, then exports\n"
    "      --dry-run          writes nothing; exit status 1 when something would change\n"
    "      --only GROUP,...   applies only these groups (repeatable)\n"
    "      --json             lists the changes as JSON\n"
    "      -q, --quiet        writes nothing on standard output\n"
    "      --type TYPE        the type of a FILE without extension: json, car, cam, tyr,\n"
    "                         txt, g4p (else told by its content)\n"
    "  diff A B               every value that differs between two game folders or dumps\n"
    "                         (\"-\": the standard input)\n"
    "      --only GROUP,...   compares only these groups (repeatable)\n"
    "      --json             lists the differences as JSON\n"
    "      -q, --quiet        writes nothing; the exit status tells\n"
    "  restore GAME_FOLDER [--list | BACKUP | --leave-as-is BACKUP]\n"
    "                         the backups Export All made of the game\n"
    "      --list             lists them, newest first\n"
    "      BACKUP             puts the game's files back as they were before that export\n"
    "      --leave-as-is      settles an unfinished export or restore of BACKUP, keeping the\n"
    "                         files as they are\n"
    "\n"
    "Options:\n"
    "  -h, --help     shows this help; \"pitwright COMMAND --help\" shows a command's in full\n"
    "  -v, --version  shows the version\n"
    "\n"
    "Exit status: 0 done (diff: equal; apply --dry-run: nothing would change), 1 diff: they\n"
    "differ (apply --dry-run: something would change), 2 an error: no game file written,\n"
    "3 a write failed and every game file was put back as it was, 4 a write failed and some\n"
    "game files are not as before (the message names them and the backup).\n";

// One entry per command: the name as typed, and the function that is given the arguments from that
// name onwards.
struct Command {
    const char* name;
    int (*run)(const QStringList&, Streams);
};
// Searched in order by run; a name not in this table is an unknown command.
constexpr Command kCommands[] = {
    {"dump", runDump},
    {"apply", runApply},
    {"diff", runDiff},
    {"restore", runRestore},
};

}  // namespace

QString UsageLine() {
    return QLatin1String(kUsageLine);
}

// Only arguments[1] decides. With no argument the window opens, and so it does for a first
// argument starting with '-' other than the help and version options. For example, "pitwright
// --foo" goes to the window, while "pitwright dump" and "pitwright typo" both go to the command
// line, the latter to be told the command is unknown.
bool wantsCommandLine(const QStringList& arguments) {
    if (arguments.size() < 2) return false;
    const QString first = arguments.at(1);
    // The window's own options (start-up measurements) start with "--" and are none of these.
    if (first == QLatin1String("-h") || first == QLatin1String("--help") ||
        first == QLatin1String("--help-all") || first == QLatin1String("-v") ||
        first == QLatin1String("--version"))
        return true;
    return !first.startsWith(QLatin1Char('-'));
}

int run(const QStringList& arguments, Streams streams) {
    // value(1) gives an empty string when there is no argument; that matches nothing and ends as
    // the unknown command "".
    const QString first = arguments.value(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help") ||
        first == QLatin1String("--help-all") || first == QLatin1String("help")) {
        streams.out << kProgramHelp;
        return kExitSame;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        // Both values come from QCoreApplication and are empty if the application never set them.
        streams.out << QCoreApplication::applicationName() << ' '
                    << QCoreApplication::applicationVersion() << '\n';
        return kExitSame;
    }
    for (const Command& command : kCommands)
        if (first == QLatin1String(command.name)) {
            try {
                // mid(1) drops the program, so the command sees its own name first, which
                // CommandOptions::parse skips over.
                return command.run(arguments.mid(1), streams);
            } catch (const CliError& e) {
                // Only a CliError is caught here. Its line is printed after the command's name and
                // its status is returned, for example "pitwright diff: two game folders or dumps
                // are needed" with status 2.
                streams.err << "pitwright " << command.name << ": " << e.line() << '\n';
                return e.exitStatus();
            }
        }
    streams.err << "pitwright: unknown command \"" << first
                << "\"; \"pitwright --help\" lists the commands\n";
    return kExitError;
}

int run(const QStringList& arguments) {
    // Before the streams: they write into these until they are gone.
    const std::unique_ptr<QIODevice> outConsole = consoleFor(stdout),
                                     errConsole = consoleFor(stderr);
    // Both streams start on the C streams and are moved onto the console devices when there are
    // any.
    QTextStream out(stdout), err(stderr);
    if (outConsole) out.setDevice(outConsole.get());
    if (errConsole) err.setDevice(errConsole.get());
    const int status = run(arguments, Streams{out, err});
    // As git and jq: a result that did not reach its reader is no success.
    out.flush();
    // errno is cleared so that a non-zero value after the flushes can be put down to them. If
    // errno stays zero, the device's error string is used instead, and if that is empty too, only
    // the bare line is written.
    errno = 0;
    // Three checks, in this order: the QTextStream's own status, then flushing the C stream, then
    // the C stream's error flag, which also catches a write that failed earlier.
    if (out.status() != QTextStream::Ok || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int code = errno;
        const QString reason = code != 0      ? QString::fromLocal8Bit(std::strerror(code))
                               : out.device() ? out.device()->errorString()
                                              : QString();
        err << "pitwright: the output cannot be written"
            << (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason) << '\n';
        // Replaces whatever status the command returned, 0 and 1 included, since the reader did
        // not get the whole result.
        return kExitError;
    }
    return status;
}

}  // namespace pw::cli
