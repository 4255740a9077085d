#pragma once

#include <QIODevice>
#include <cstdio>
#include <memory>

namespace pw::cli {

// Where a command's text goes when stream (stdout or stderr) is a Windows console: a device that
// takes the UTF-8 the command writes and hands it to the console as UTF-16 (WriteConsoleW), so
// that every letter shows whatever the console's code page. Null for a file or a pipe (they get
// the UTF-8 bytes as they are) and on every other system.
std::unique_ptr<QIODevice> consoleFor(std::FILE* stream);

}  // namespace pw::cli
