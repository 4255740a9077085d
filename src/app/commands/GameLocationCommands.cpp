/*
 * Menu commands that point the editor at the game's executable, its cars archive and its
 * team-image folder. Each command starts an open-file dialog from what the settings or the
 * resolved game folder already hold, and stores the choice in the settings. It then rereads what
 * depends on that choice: Import All after a new executable, the tyre positions after a new
 * archive, and a car refresh after a new image folder. Choosing the executable also ends the
 * program when no game folder can be resolved afterwards.
 */
#include "app/commands/GameLocationCommands.h"

#include <QDir>
#include <QFile>

#include "app/Editor.h"
#include "app/PreviewInputs.h"
#include "app/commands/GameTransfer.h"
#include "app/commands/SelectionController.h"
#include "app/dialogs/UserPrompts.h"
#include "core/bytes/ByteIO.h"
#include "core/bytes/GamePaths.h"
#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"
#include "core/location/WinePrefixes.h"

namespace pw::app {

namespace {
constexpr char kTerminateMessage[] = "Sorry but Pitwright will now terminate.";
constexpr char kNotACarsWadMessage[] =
    "Sorry but you didn't selected a cars wad.\r\nCurrent cars wad will be used.";
// A chosen file is accepted as a cars archive only when the byte at this offset equals
// kCarsWadCheckByte.
constexpr qint64 kCarsWadCheckOffset = 4;
constexpr uint8_t kCarsWadCheckByte = 99;

// This is the settings section under which the game locations are read and written.
QString noSection() {
    return QString::fromLatin1(location::settings::kNoSection);
}
}  // namespace

void GameLocationCommands::ChooseGP4Path() {
    // A game-executable dialog further down the same chain already ended the program.
    if (editor_.terminated()) return;
    location::SettingsStore& settings = editor_.settings();
    // The user asks where the game is: look through the Wine prefixes anew.
    location::searchWinePrefixesAgain();
    const location::GameInstall game = location::ResolveGameFolder(settings);
    OpenFileRequest request;
    request.title = QStringLiteral("Choose GP4 Path");
    request.filter = QStringLiteral("GP4.exe|*.exe");
    // Not the current folder: started from a desktop menu that is the program's own, and a
    // prefix's ".wine" folder is hidden in the home folder.
    request.initialFolder = game.found ? game.folder : location::GameSearchStartFolder();
    // The dialog's initial name is the stored executable path, or a fixed default when none is
    // stored.
    request.initialName = settings.read(noSection(), QLatin1String(location::settings::kGP4Path),
                                        QLatin1String(location::settings::kGP4PathDialogDefault));
    // The preview finds its textures relative to the current folder, which a dialog may change.
    const QString currentFolder = QDir::currentPath();
    const QString chosen = editor_.dialogs().openFile(request);
    // A cancelled dialog, or a path that does not exist, skips the import, but the game folder is
    // still checked below.
    if (!chosen.isEmpty() && bytes::fileExists(chosen)) {
        location::StoreChosenGameExecutable(settings, chosen);
        // The folder is restored before importAll, so the preview resolves its textures against
        // the folder the program was in.
        QDir::setCurrent(currentFolder);
        editor_.transfer().importAll();
    }
    // importAll can lead back into this command, and that nested call may already have ended the
    // program; in that case nothing more is done.
    if (editor_.terminated()) return;
    // Whatever the dialog returned, the editor cannot go on without a resolvable game folder.
    if (!location::ResolveGameFolder(settings).found) {
        editor_.messages().show(QLatin1String(kTerminateMessage));
        editor_.terminate();
    }
}

void GameLocationCommands::ChangeCarswad() {
    location::SettingsStore& settings = editor_.settings();
    const location::GameInstall game = location::ResolveGameFolder(settings);
    const QString current =
        settings.read(noSection(), QLatin1String(location::settings::kCarsWadPath), QString());
    OpenFileRequest request;
    request.title = QStringLiteral("Choose Cars wad");
    request.filter = QStringLiteral("wad files|*.wad");
    // With a stored archive, the dialog opens in its folder and on its name; otherwise it opens in
    // the game folder on the default name.
    request.initialFolder = current.isEmpty() ? game.folder : bytes::folderPart(current);
    request.initialName = current.isEmpty()
                              ? QString::fromLatin1(location::settings::kCarsWadDialogDefault)
                              : bytes::fileNamePart(current);
    const QString chosen = editor_.dialogs().openFile(request);
    if (chosen.isEmpty()) return;
    // A read-only archive must become writable: Export All writes the tyre positions into it.
    QFile::setPermissions(
        chosen, QFile::permissions(chosen) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    bytes::GameFile file(chosen);
    // The check byte is read before the path is stored, so a wrong file leaves the stored archive
    // in use.
    const uint8_t check = file.readU8(kCarsWadCheckOffset, "the cars wad's check byte");
    if (check != kCarsWadCheckByte) {
        editor_.messages().show(QLatin1String(kNotACarsWadMessage));
        return;
    }
    // Only after the check is the new path stored. The tyre positions are then reread from it, and
    // the car shape is flagged for the preview.
    settings.write(noSection(), QLatin1String(location::settings::kCarsWadPath),
                   QDir::toNativeSeparators(chosen));
    editor_.transfer().readTyrePositions();
    editor_.previewInputs().shapeChanged = true;
    editor_.preview().requestRepaint();
}

void GameLocationCommands::ChangeImagesPath1Click() {
    location::SettingsStore& settings = editor_.settings();
    const location::GameInstall game = location::ResolveGameFolder(settings);
    OpenFileRequest request;
    request.title = QStringLiteral("Choose one of the gpi of the new folder");
    request.filter = QStringLiteral("GP4 Image file (*.gpi)|*.gpi");
    request.defaultSuffix = QStringLiteral("*.gpi");
    request.initialFolder = location::TeamImagesFolder(game, settings);
    const QString chosen = editor_.dialogs().openFile(request);
    if (chosen.isEmpty()) return;
    // Only the folder of the chosen image is kept, with native separators and a trailing
    // separator; for example, choosing "D:\teams\x.gpi" stores "D:\teams\".
    const QString folder = QDir::toNativeSeparators(bytes::folderPart(chosen)) + QDir::separator();
    settings.write(noSection(), QLatin1String(location::settings::kGpiPath), folder);
    // The selected team is refreshed so that its images come from the new folder.
    editor_.selector().CarRefresh(editor_.model().SelectedTeam);
}

}  // namespace pw::app
