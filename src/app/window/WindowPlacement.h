#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace pw::location {
class SettingsStore;
}

namespace pw::app {

class MainWindow;

// The window's size, place, maximised state and page, kept per user between runs.

// What to keep of the window as it is now (settings section location::settings::kSection).
std::vector<std::pair<QString, QString>> windowPlacementValues(const MainWindow& window);

// Puts the window, not yet shown, as it was left: its saved geometry when that still lies on one
// of the screens (a screen taken away since would leave it out of reach), else its start size in
// the middle of its screen; and its saved page, when there is still one of that title.
void restoreWindowPlacement(MainWindow& window, const location::SettingsStore& settings);

}  // namespace pw::app
