/*
 * Works out the folder the backups are kept in. A folder set through setBackupsFolder wins while
 * it is not empty. Otherwise the default is "backups" under the app-local data location, and a
 * backups folder found under the app data location is first moved there when the new one does not
 * exist yet.
 */
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

#include "core/backup/GameBackup.h"

// Where the backups live.
namespace pw::backup {

namespace {
QString& chosenBackupsFolder() {
    static QString folder;
    return folder;
}
}  // namespace

QString setBackupsFolder(const QString& folder) {
    // Returns the folder chosen before, so a caller can put it back later; setting an empty string
    // brings back the default.
    return std::exchange(chosenBackupsFolder(), folder);
}

QString backupsFolder() {
    if (!chosenBackupsFolder().isEmpty()) return chosenBackupsFolder();
    // On Linux both places are the same folder.
    const auto backupsIn = [](QStandardPaths::StandardLocation location) {
        return QDir(QStandardPaths::writableLocation(location)).filePath(QStringLiteral("backups"));
    };
    return MovedBackupsFolder(backupsIn(QStandardPaths::AppDataLocation),
                              backupsIn(QStandardPaths::AppLocalDataLocation));
}

QString MovedBackupsFolder(const QString& oldFolder, const QString& newFolder) {
    // The new folder is used whenever there is nothing to move: both paths clean to the same path,
    // the new one already exists, or the old one is not a folder.
    if (QDir::cleanPath(oldFolder) == QDir::cleanPath(newFolder) || QFileInfo::exists(newFolder) ||
        !QFileInfo(oldFolder).isDir())
        return newFolder;
    const QString parent = QFileInfo(newFolder).absolutePath();
    if (QDir().mkpath(parent) && QDir().rename(oldFolder, newFolder)) return newFolder;
    // When the parent cannot be made or the rename fails, the backups stay where they were and the
    // old folder is used.
    return oldFolder;
}

}  // namespace pw::backup
