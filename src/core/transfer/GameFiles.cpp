/*
 * Resolves each game path for one command from the install and the settings; the executable and
 * cars archive paths also consult the settings, while the save-state and images folder come from
 * the install alone.
 */
#include "core/transfer/GameFiles.h"

#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"

namespace pw::transfer {

GameFiles LocateGameFiles(const location::GameInstall& game,
                          const location::SettingsStore& settings) {
    GameFiles files;
    files.folder = game.folder;
    files.exe = location::GameExecutablePath(game, settings);
    files.saveState = location::SaveStatePath(game);
    files.carsArchive = location::CarsArchivePath(game, settings);
    files.imagesFolder = location::GameImagesFolder(game);
    return files;
}

}  // namespace pw::transfer
