#pragma once

#include <QByteArray>
#include <QString>

namespace pw::cli {

// The bytes of a file named on the command line, at most maxSize: "-" is the standard input,
// and a pipe (a shell's "<(...)") is read to its end, as the caller chose it; a game's own files
// are read as regular files only. Throws CliError naming the file.
QByteArray readInput(const QString& argument, qint64 maxSize);

// The name of an input in messages: "standard input" for "-".
QString inputName(const QString& argument);

}  // namespace pw::cli
