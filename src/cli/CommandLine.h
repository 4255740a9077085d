#pragma once

#include <QStringList>
#include <QTextStream>

namespace pw::cli {

// Where a command writes: results to out, messages to err. Nothing is ever asked.
struct Streams {
    QTextStream& out;
    QTextStream& err;
};

// "Usage: pitwright [COMMAND [ARGUMENTS]]", the first line of the program's help.
QString UsageLine();

// Whether the program's arguments ask for the command line (a command, --help, --help-all or
// --version) rather than the window. arguments[0] is the program.
bool wantsCommandLine(const QStringList& arguments);

// Runs the command of the arguments (arguments[0] is the program) and returns the exit status:
// 0 done (diff: equal), 1 diff: they differ, 2 an error, told in one line on err.
int run(const QStringList& arguments, Streams streams);
// The same on the process's stdout and stderr. Output that cannot be written (a full disk, a
// closed pipe) is an error too: exit status 2, with the reason on stderr.
int run(const QStringList& arguments);

// The commands, each given its own arguments (the command's name first).
int runDump(const QStringList& arguments, Streams streams);
int runApply(const QStringList& arguments, Streams streams);
int runDiff(const QStringList& arguments, Streams streams);
int runRestore(const QStringList& arguments, Streams streams);

}  // namespace pw::cli
