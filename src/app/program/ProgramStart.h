#pragma once

#include <QStringList>

namespace pw::app {

// What both programs (the window's and, on Windows, the console's pitwright.com) do before any
// window: run a command, or refuse arguments the window cannot open with.

// Runs the command of the program's arguments without a window and returns its exit status.
int runCommandLine(int argc, char** argv);

// When the window cannot open with these arguments (arguments[0] is the program): writes why on
// stderr, with the usage when it helps, and returns true; the program then ends with status 2.
bool refuseWindowArguments(const QStringList& arguments);

}  // namespace pw::app
