#include <QDir>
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
    return std::exchange(chosenBackupsFolder(), folder);
}

QString backupsFolder() {
    if (!chosenBackupsFolder().isEmpty()) return chosenBackupsFolder();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("backups"));
}

}  // namespace pw::backup
