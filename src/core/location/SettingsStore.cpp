/*
 * Opens one QSettings per store and sends every read and write through it. On Windows that is the
 * registry key below HKEY_CURRENT_USER. Elsewhere, or whenever a folder is set, it is one INI file
 * in userConfigFolder(). The folder is process-wide state that is read only when a store is
 * constructed, so setSettingsFolder must come before the store it should affect. Section and name
 * are joined into one QSettings key.
 */
#include "core/location/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>

namespace pw::location {

namespace {
const QString kOrganisation = QStringLiteral("Quillon's Tools");

QString& overrideFolder() {
    static QString folder;
    return folder;
}

// Example: section "Pitwright" and name "WindowPage" give "Pitwright/WindowPage"; an empty section
// gives the bare name.
QString keyOf(const QString& section, const QString& name) {
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

std::unique_ptr<QSettings> openUserSettings() {
#ifdef Q_OS_WIN
    // A set folder wins on Windows too, so tests get an INI file there instead of the registry.
    if (overrideFolder().isEmpty())
        return std::make_unique<QSettings>(
            QStringLiteral("HKEY_CURRENT_USER\\Software\\") + kOrganisation,
            QSettings::NativeFormat);
#endif
    // One file for the whole key: the values of every tool of the organisation, as in the registry.
    return std::make_unique<QSettings>(
        userConfigFolder() + QLatin1Char('/') + kOrganisation + QStringLiteral(".ini"),
        QSettings::IniFormat);
}
}  // namespace

void setSettingsFolder(const QString& folder) {
    overrideFolder() = folder;
}
QString settingsFolder() {
    return overrideFolder();
}

QString userConfigFolder() {
    const QString folder = overrideFolder();
    return folder.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               : folder;
}

SettingsStore::SettingsStore() : settings_(openUserSettings()) {}
SettingsStore::~SettingsStore() = default;

QString SettingsStore::read(const QString& section, const QString& name,
                            const QString& defaultValue) const {
    const QVariant v = settings_->value(keyOf(section, name));
    // A stored empty text is still a valid value, so it comes back as "" and is not replaced by
    // the default.
    return v.isValid() ? v.toString() : defaultValue;
}

bool SettingsStore::write(const QString& section, const QString& name, const QString& value) {
    return write(section, {{name, value}});
}

bool SettingsStore::write(const QString& section,
                          const std::vector<std::pair<QString, QString>>& values) {
    // Read again first: what another instance stored since is compared, not what this one read.
    settings_->sync();
    bool changed = false;
    for (const auto& [name, value] : values) {
        const QString key = keyOf(section, name);
        const QVariant now = settings_->value(key);
        // A missing key is always written, even when the new value is empty.
        if (now.isValid() && now.toString() == value) continue;
        settings_->setValue(key, value);
        changed = true;
    }
    if (changed) settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString SettingsStore::location() const {
    return settings_->fileName();
}

}  // namespace pw::location
