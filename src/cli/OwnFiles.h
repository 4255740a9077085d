#pragma once

#include <QString>
#include <QStringList>

#include "cli/CommandLine.h"
#include "cli/GameArgument.h"
#include "core/tables/EditorModel.h"

namespace pw::cli {

// The types of file apply takes, as their extensions: "json" a dump, "car" a team file, "cam" a
// camera set, "tyr" a tyre set, "txt" or "g4p" a performance file.
QStringList typesOfFiles();

// Applies one file ("-": the standard input) to a model. Its type is its extension; for a name
// without one, `type` when given, else its content where that tells (a dump, a performance file
// with sections). An own file (any but a dump) leaves the model as the window's load and Export
// All leave the game: every value as the window's box gives it back. Returns the warnings the
// window would show (a performance file's version). Throws CliError for a file that cannot be read,
// is damaged or holds a value the game cannot take; the model is then unchanged.
QStringList applyFile(const QString& path, const QString& type, tables::EditorModel& m);

// Writes the applied values into the game read, as Export All does: its checks against what was
// read, its backup, its writes; "Export Done" goes to `done` (none: not said). Returns the exit
// status.
int exportApplied(const ImportedGame& game, tables::EditorModel& applied, Streams streams,
                  QTextStream* done);

}  // namespace pw::cli
