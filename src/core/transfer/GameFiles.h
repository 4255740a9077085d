#pragma once

#include <QString>

namespace pw::location {
struct GameInstall;
class SettingsStore;
}  // namespace pw::location

namespace pw::transfer {

// The game files Import All reads and Export All writes, resolved once for one command.
struct GameFiles {
    QString folder;
    QString exe;
    QString saveState;
    QString carsArchive;   // empty when none is known
    QString imagesFolder;  // the game's own: the game reads its pictures there
};

GameFiles LocateGameFiles(const location::GameInstall& game,
                          const location::SettingsStore& settings);

}  // namespace pw::transfer
