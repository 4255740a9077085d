#include "app/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>

#include "app/window/MainWindow.h"
#include "core/location/SettingsStore.h"

namespace pw::app {

namespace {
bool onSomeScreen(const QRect& frame) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&frame](const QScreen* screen) {
        return screen->availableGeometry().intersects(frame);
    });
}
}  // namespace

std::vector<std::pair<QString, QString>> windowPlacementValues(const MainWindow& window) {
    const QTabWidget* tabs = window.tabs();
    return {{QLatin1String(location::settings::kWindowGeometry),
             QString::fromLatin1(window.saveGeometry().toBase64())},
            {QLatin1String(location::settings::kWindowPage), tabs->tabText(tabs->currentIndex())}};
}

void restoreWindowPlacement(MainWindow& window, const location::SettingsStore& settings) {
    const QString section = QLatin1String(location::settings::kSection);
    const QByteArray geometry = QByteArray::fromBase64(
        settings.read(section, QLatin1String(location::settings::kWindowGeometry), QString())
            .toLatin1());
    // Qt moves a restored window that lies partly off its screen; one that lies on no screen at
    // all (its screen gone, or the value damaged) opens as on the first run.
    if (geometry.isEmpty() || !window.restoreGeometry(geometry) ||
        !onSomeScreen(window.frameGeometry())) {
        window.setWindowState(Qt::WindowNoState);
        window.centreOnScreen();
    }

    const QString page = settings.read(section, QLatin1String(location::settings::kWindowPage), {});
    QTabWidget* tabs = window.tabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (!page.isEmpty() && tabs->tabText(i) == page) tabs->setCurrentIndex(i);
}

}  // namespace pw::app
