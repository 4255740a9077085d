#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "EditorHarness.h"
#include "GameWindowHolder.h"
#include "app/GameWindowRegistration.h"
#include "app/window/MainWindow.h"

using namespace pw;
using namespace pw::test;

namespace {

// Another process of this program with a window registered on a game.
class OtherWindow {
public:
    OtherWindow(const QString& root, const QString& game) {
        process_.start(QCoreApplication::applicationFilePath(),
                       {QLatin1String(kHoldGameWindowOption), root, game});
        while (!output_.contains("holding") && process_.waitForReadyRead(60000))
            output_ += process_.readAllStandardOutput();
    }
    ~OtherWindow() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(60000);
        }
    }
    bool holding() const { return output_.contains("holding"); }
    bool running() const { return process_.state() == QProcess::Running; }
    // Everything it printed, once it ended on its own (empty when it did not).
    QString ended() {
        if (!process_.waitForFinished(60000) || process_.exitCode() != 0) return {};
        // Windows ends its printed lines with "\r\n".
        return QString::fromUtf8(output_ + process_.readAllStandardOutput())
            .remove(QLatin1Char('\r'));
    }
    void kill() {
        process_.kill();
        process_.waitForFinished(60000);
    }

private:
    QProcess process_;
    QByteArray output_;
};

// This program's start-up in this process: a window registering on a game.
struct ThisWindow {
    ThisWindow(const QString& root, const QString& game, app::SecondWindowAnswer answer)
        : registration(new app::GameWindowRegistration(window, root)) {
        messages.secondWindowAnswer = answer;
        opens = registration->registerGame(game, messages);
    }
    app::MainWindow window;
    RecordingMessages messages;
    app::GameWindowRegistration* registration;
    bool opens = false;
};

}  // namespace

TEST(SecondWindow, TheOtherWindowComesForwardAndThisOneEnds) {
    QTemporaryDir root, game;
    OtherWindow other(root.path(), game.path());
    ASSERT_TRUE(other.holding());
    // Another spelling of the same folder.
    ThisWindow second(root.path(),
                      game.path() + QStringLiteral("/../") + QDir(game.path()).dirName(),
                      app::SecondWindowAnswer::BringForward);
    EXPECT_EQ(second.messages.secondWindowQuestions, 1);
    EXPECT_FALSE(second.opens);
    EXPECT_FALSE(second.registration->registered());
    EXPECT_EQ(other.ended().trimmed(), "holding\nforward");
}

TEST(SecondWindow, ASecondWindowOpensWhenWantedOrWhenTheFirstIsGone) {
    QTemporaryDir root, game, otherGame;
    OtherWindow other(root.path(), game.path());
    ASSERT_TRUE(other.holding());

    // Another game: no question.
    ThisWindow elsewhere(root.path(), otherGame.path(), app::SecondWindowAnswer::BringForward);
    EXPECT_TRUE(elsewhere.opens);
    EXPECT_TRUE(elsewhere.registration->registered());
    EXPECT_EQ(elsewhere.messages.secondWindowQuestions, 0);

    // The same game, and the user wants a second window: the first is left alone.
    ThisWindow second(root.path(), game.path(), app::SecondWindowAnswer::OpenSecond);
    EXPECT_TRUE(second.opens);
    EXPECT_FALSE(second.registration->registered());
    EXPECT_EQ(second.messages.secondWindowQuestions, 1);
    EXPECT_TRUE(other.running());

    // The first window's process died without closing it: the game is free.
    other.kill();
    ThisWindow after(root.path(), game.path(), app::SecondWindowAnswer::BringForward);
    EXPECT_TRUE(after.opens);
    EXPECT_TRUE(after.registration->registered());
    EXPECT_EQ(after.messages.secondWindowQuestions, 0);
}
