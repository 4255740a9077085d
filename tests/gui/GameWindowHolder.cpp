#include "GameWindowHolder.h"

#include <QCoreApplication>
#include <cstdio>

#include "EditorHarness.h"
#include "app/GameWindowRegistration.h"
#include "app/window/MainWindow.h"

namespace pw::test {

namespace {
void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}
}  // namespace

int holdGameWindow(const QString& root, const QString& game) {
    app::MainWindow window;
    RecordingMessages messages;
    auto* registration = new app::GameWindowRegistration(window, root);
    if (!registration->registerGame(game, messages) || !registration->registered()) {
        say("not registered");
        return 2;
    }
    // Put away while the user went on elsewhere. Whether it becomes the active window is the
    // window system's choice (and tests share a display), so the test looks at its state.
    window.showMinimized();
    QObject::connect(registration, &app::GameWindowRegistration::broughtForward, [&window] {
        say(window.isVisible() && !window.isMinimized() ? "forward" : "forward, still minimised");
        QCoreApplication::exit(0);
    });
    say("holding");
    return QCoreApplication::exec();
}

}  // namespace pw::test
