#include "GameWindowHolder.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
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
    window.show();
    // The user went on in another window since.
    QWidget other;
    other.resize(200, 100);
    other.show();
    other.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([&other] { return other.isActiveWindow(); })) {
        say("the windows did not come up");
        return 2;
    }
    QObject::connect(registration, &app::GameWindowRegistration::broughtForward, [&window] {
        say(QTest::qWaitFor([&window] { return window.isActiveWindow(); }) ? "forward"
                                                                           : "forward, not active");
        QCoreApplication::exit(0);
    });
    say("holding");
    return QCoreApplication::exec();
}

}  // namespace pw::test
