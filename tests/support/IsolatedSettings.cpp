/*
 * Moves the per-user settings, the XDG configuration and data folders, the Wine environment and,
 * on Windows, the backups folder into one temporary folder for a test's lifetime. The constructor
 * records each previous value before changing anything, and the destructor sets them all back,
 * restoring an environment variable only if it was set before and unsetting it otherwise.
 */
#include "IsolatedSettings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "core/backup/GameBackup.h"
#include "core/location/GameInstall.h"
#include "core/location/SettingsStore.h"

namespace pw::test {

namespace {
// Sets the user-scope path for both the INI and the native QSettings formats.
void pointQSettingsAt(const QString& folder) {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}
}  // namespace

// The previous values are read in the initialiser list, before any of them is changed.
IsolatedSettings::IsolatedSettings()
    : previousFolder_(location::settingsFolder()),
      hadXdg_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
      previousXdg_(qgetenv("XDG_CONFIG_HOME")),
      hadXdgData_(qEnvironmentVariableIsSet("XDG_DATA_HOME")),
      previousXdgData_(qgetenv("XDG_DATA_HOME")) {
    // Throws before anything has been changed, so nothing needs restoring when construction fails.
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder for the settings");
    location::setSettingsFolder(dir_.path());
    // Also any QSettings or configuration lookup outside the settings store.
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    // And the application's data (the backups of the game files).
    qputenv("XDG_DATA_HOME", dataFolder().toLocal8Bit());
#ifdef Q_OS_WIN
    // Windows keeps the application's data where no environment variable moves it.
    previousBackups_ =
        backup::setBackupsFolder(QDir(dataFolder()).filePath(QStringLiteral("backups")));
#endif
    pointQSettingsAt(dir_.path());
    // The Wine search is given this home with an empty prefix and empty third field, so it finds
    // nothing until a test adds a game there.
    QDir(dir_.path()).mkpath(home());
    previousWine_ =
        location::setWineEnvironment(location::WineEnvironment{home(), QString(), QString()});
}

IsolatedSettings::~IsolatedSettings() {
    location::setWineEnvironment(previousWine_);
#ifdef Q_OS_WIN
    backup::setBackupsFolder(previousBackups_);
#endif
    location::setSettingsFolder(previousFolder_);
    if (hadXdg_)
        qputenv("XDG_CONFIG_HOME", previousXdg_);
    else
        qunsetenv("XDG_CONFIG_HOME");
    if (hadXdgData_)
        qputenv("XDG_DATA_HOME", previousXdgData_);
    else
        qunsetenv("XDG_DATA_HOME");
    // An empty previous folder falls back to the generic configuration location.
    pointQSettingsAt(previousFolder_.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         : previousFolder_);
}

QString IsolatedSettings::dataFolder() const {
    return dir_.filePath(QStringLiteral("data"));
}

QString IsolatedSettings::installEntryFile() const {
    return location::InstallEntryLocation();
}

void IsolatedSettings::registerGame(const QString& gameFolder) {
    // Throws so a test cannot go on with the game unregistered.
    if (!location::WriteInstallDirectory(gameFolder))
        throw std::runtime_error("the installation entry could not be written");
}

}  // namespace pw::test
