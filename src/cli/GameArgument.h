#pragma once

#include <QString>
#include <QStringList>

#include "core/transfer/GameFiles.h"
#include "core/transfer/ImportRecord.h"
#include "core/values/GameRead.h"

namespace pw::cli {

// The game's files for a GAME_FOLDER argument: its "GP4.exe", "f1gstate.sav", "cars.wad" and
// images folder (the settings name the files of the game the editor opens, not of a folder
// given). Throws CliError when the folder holds no game executable.
transfer::GameFiles gameInFolder(const QString& folder);
// The game the editor would open: found as the window finds it, with its settings' paths.
// Throws CliError when no game is found.
transfer::GameFiles gameOfEditor();

// A game as Import All reads it, with the record Export All checks the files against.
struct ImportedGame {
    transfer::GameFiles files;
    transfer::ImportRecord record;
    values::GameRead read;
    // The groups of values (values::Section bits) that were not read from the game: only when
    // unreadable files were to be skipped.
    unsigned unread = 0;
};

// Import All's reading of the game. A game file that cannot be read whole (the save-state file
// or the cars archive missing or damaged, an executable whose car-shape names are unknown) is a
// CliError naming it, as the values it holds would be the program's defaults, not the game's.
// With Unreadable::Skip its values are marked unread instead and `notes` names the file; with
// Unreadable::Note (an apply) the save-state file is still needed, and the wheel positions and
// car-shape names go as Export All takes them (not written), with a note. Only a game read for
// an export records what its files are (reading each of them whole once more).
enum class ReadFor { Values, Export };
enum class Unreadable { Refuse, Skip, Note };
ImportedGame readGame(const transfer::GameFiles& files, QStringList& notes,
                      ReadFor purpose = ReadFor::Values,
                      Unreadable unreadable = Unreadable::Refuse);

}  // namespace pw::cli
