#pragma once

#include <QString>
#include <functional>

namespace pw::app {

// The words naming a box of the window in the Edit menu's steps and in messages: the row and the
// column of its value in the table of values ("Camera 1 X", "Team 3 Power(BHP) Qual.", "Driver 3
// Driver Names"), or of the Virtual Cam's row. `teamLabel`, when given, names the row of a
// per-team value instead (the team's caption). Boxes that show no value keep their object name.
QString boxLabel(const QString& objectName, const std::function<QString(int team)>& teamLabel = {});

}  // namespace pw::app
