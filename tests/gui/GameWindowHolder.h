#pragma once

#include <QString>

namespace pw::test {

// The window tests' program run as a second process: "--hold-game-window ROOT GAME" opens a
// window registered on GAME (marks below ROOT), minimised. Prints "holding" once registered,
// then, asked forward by another process, "forward" when its window is shown again and ends
// (exit 0). Exit 2 when it could not register.
inline constexpr char kHoldGameWindowOption[] = "--hold-game-window";
int holdGameWindow(const QString& root, const QString& game);

}  // namespace pw::test
