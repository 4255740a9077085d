#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pw::app {

// Before the window's application is made: why the window cannot open with these arguments
// (arguments[0] is the program), as one line to print before ending with exit status 2; nothing
// when it can. Refused: an option neither the window nor Qt takes (the usage follows the line),
// and, where windows need an X or Wayland display, no display to open one on (Qt would abort
// the program).
struct Refusal {
    QString line;
    bool showUsage = false;
};
std::optional<Refusal> WindowRefusal(const QStringList& arguments);

}  // namespace pw::app
