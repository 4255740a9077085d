#include "app/GameWindowRegistration.h"

#include <QWidget>

#include "app/dialogs/UserPrompts.h"
#include "core/backup/GameWindowMark.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace pw::app {

namespace {
// How often the holder looks for a request: a file test, unnoticeable, and quick enough for the
// user who just started the second copy.
constexpr int kRequestWatchMs = 250;
}  // namespace

GameWindowRegistration::GameWindowRegistration(QWidget& window, const QString& backupsRoot)
    : QObject(&window), window_(window), root_(backupsRoot) {
    watch_.setInterval(kRequestWatchMs);
    connect(&watch_, &QTimer::timeout, this, &GameWindowRegistration::comeForwardWhenAsked);
}

GameWindowRegistration::~GameWindowRegistration() = default;

bool GameWindowRegistration::registered() const {
    return mark_ && mark_->held();
}

bool GameWindowRegistration::registerGame(const QString& gameFolder, MessageSink& messages) {
    watch_.stop();
    mark_.reset();
    auto mark = std::make_unique<backup::GameWindowMark>(root_, gameFolder);
    if (mark->held()) {
        mark_ = std::move(mark);
        watch_.start();
        return true;
    }
    if (mark->holder() == 0) return true;  // no telling: open as before
    if (messages.askSecondWindow() != SecondWindowAnswer::BringForward) return true;
#ifdef Q_OS_WIN
    // Windows lets a program take the foreground only when the foreground one allows it.
    AllowSetForegroundWindow(static_cast<DWORD>(mark->holder()));
#endif
    // When the request cannot be made, this window opens rather than none.
    return !mark->askHolderForward();
}

void GameWindowRegistration::comeForwardWhenAsked() {
    if (!mark_ || !mark_->takeForwardRequest()) return;
    if (window_.isMinimized())
        window_.setWindowState((window_.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_.show();
    window_.raise();
    window_.activateWindow();
    emit broughtForward();
}

}  // namespace pw::app
