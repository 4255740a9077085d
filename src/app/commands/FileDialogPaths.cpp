/*
 * Keeps the last path each file command used in the settings and turns it into the starting folder
 * and name of the open-file dialog. chooseFileToLoad reads that path, asks the user, and stores
 * the choice only when it is not empty.
 */
#include "app/commands/FileDialogPaths.h"

#include <QDir>

#include "app/dialogs/UserPrompts.h"
#include "core/bytes/GamePaths.h"
#include "core/location/SettingsStore.h"

namespace pw::app {

QString rememberedPath(const location::SettingsStore& settings, const char* key) {
    return settings.read(QLatin1String(location::settings::kSection), QLatin1String(key),
                         QString());
}

void rememberPath(location::SettingsStore& settings, const char* key, const QString& path) {
    settings.write(QLatin1String(location::settings::kSection), QLatin1String(key),
                   QDir::toNativeSeparators(path));
}

// This strips the file-name part off the remembered path; for example, "C:\games\a.wad" gives
// "C:\games\".
QString dialogFolderOf(const QString& remembered) {
    if (remembered.isEmpty())
        return QDir::toNativeSeparators(QDir::currentPath()) + QDir::separator();
    return remembered.left(remembered.size() - bytes::fileNamePart(remembered).size());
}

QString chooseFileToLoad(location::SettingsStore& settings, DialogRunner& dialogs, const char* key,
                         const char* title, const char* filter) {
    const QString last = rememberedPath(settings, key);
    OpenFileRequest request;
    request.title = QLatin1String(title);
    request.filter = QLatin1String(filter);
    request.initialFolder = dialogFolderOf(last);
    request.initialName = bytes::fileNamePart(last);
    const QString chosen = dialogs.openFile(request);
    // A cancelled dialog returns an empty string and leaves the remembered path as it was.
    if (!chosen.isEmpty()) rememberPath(settings, key, chosen);
    return chosen;
}

}  // namespace pw::app
