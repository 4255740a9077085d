/*
 * Checks that the main window's geometry and current page are written to the settings when it
 * closes and restored when it opens again, and that a saved place off every screen, a value that
 * cannot be read, or nothing saved at all still gives a window on a screen, not maximised, on a
 * known page. OpenedWindow repeats the program's opening order: the editor is built over the
 * window and settings, the saved placement is restored, and only then is the window shown and
 * waited for. Each case creates its own IsolatedSettings before the SettingsStore it uses.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include "EditorHarness.h"
#include "IsolatedSettings.h"
#include "app/Editor.h"
#include "app/window/MainWindow.h"
#include "app/window/WindowPlacement.h"
#include "core/location/SettingsStore.h"

using namespace pw;
using namespace pw::test;

namespace {

// The window and its editor over the settings of one test, opened as the program opens it.
struct OpenedWindow {
    // Members are built in declaration order, so window, messages and dialogs already exist when
    // the editor receives them.
    explicit OpenedWindow(location::SettingsStore& settings)
        : editor(window, settings, messages, dialogs) {
        // Placement is restored before show, so the window appears at the restored place; exposed
        // stays false if the window is not exposed in time, and each test asserts on it.
        app::restoreWindowPlacement(window, settings);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    QString page() const { return window.tabs()->tabText(window.tabs()->currentIndex()); }
    // Selects the tab whose caption matches; an unknown title leaves the current page unchanged.
    void showPage(const QString& title) {
        for (int i = 0; i < window.tabs()->count(); ++i)
            if (window.tabs()->tabText(i) == title) window.tabs()->setCurrentIndex(i);
    }

    app::MainWindow window;
    RecordingMessages messages;
    ScriptedDialogs dialogs;
    app::Editor editor;
    bool exposed = false;
};

QString read(const location::SettingsStore& settings, const char* name) {
    // Reads one value from the window section, with an empty value when the key is missing.
    return settings.read(QLatin1String(location::settings::kSection), QLatin1String(name), {});
}

// Any overlap with a screen's available area counts, so a window partly off screen still passes.
bool onAScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame)) return true;
    return false;
}

}  // namespace

TEST(WindowPlacement, TheWindowOpensAgainAsItWasClosed) {
    // The whole open, close and reopen cycle runs once for a normal window and once for a
    // maximised one.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        IsolatedSettings isolated;
        location::SettingsStore settings;
        const QRect left(60, 40, 900, 640);
        {
            OpenedWindow first(settings);
            ASSERT_TRUE(first.exposed);
            // The geometry is set before maximising, so it becomes the normal geometry the window
            // returns to.
            first.window.setGeometry(left);
            first.showPage(QStringLiteral("Slots"));
            if (maximised) first.window.showMaximized();
            // close must be accepted; the placement is written on closing, which the reads after
            // this scope check.
            ASSERT_TRUE(first.window.close());
        }
        EXPECT_FALSE(read(settings, location::settings::kWindowGeometry).isEmpty());
        EXPECT_EQ(read(settings, location::settings::kWindowPage), "Slots");

        OpenedWindow again(settings);
        ASSERT_TRUE(again.exposed);
        EXPECT_EQ(again.page(), "Slots");
        EXPECT_EQ(again.window.isMaximized(), maximised);
        // The size it had before it was maximised, to go back to.
        EXPECT_EQ(again.window.normalGeometry().size(), left.size());
        if (!maximised) {
            // Only a normal window is compared in full; a maximised window's geometry depends on
            // the screen.
            EXPECT_EQ(again.window.geometry(), left);
        }
    }
}

TEST(WindowPlacement, AWindowNeverOpensOutOfReach) {
    // The geometry of a window left far off every screen, as on a screen taken away since.
    QByteArray offScreen;
    {
        // A real window placed at (20000, 15000) gives a geometry value in the form the settings
        // store holds, base64 text of saveGeometry.
        app::MainWindow far;
        far.setGeometry(20000, 15000, 900, 640);
        offScreen = far.saveGeometry();
    }
    const struct {
        const char* what;
        QString geometry;
        QString page;
    } cases[] = {
        {"a place off every screen", QString::fromLatin1(offScreen.toBase64()), "Teams"},
        {"a damaged value", QStringLiteral("bm90IGEgZ2VvbWV0cnk="), "No Such Page"},
        {"nothing saved", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IsolatedSettings isolated;
        location::SettingsStore settings;
        // Both keys are written before the window opens, so the restore sees exactly this case's
        // values.
        ASSERT_TRUE(
            settings.write(QLatin1String(location::settings::kSection),
                           {{QLatin1String(location::settings::kWindowGeometry), c.geometry},
                            {QLatin1String(location::settings::kWindowPage), c.page}}));
        OpenedWindow window(settings);
        ASSERT_TRUE(window.exposed);
        // frameGeometry includes the window frame, which is what must reach a screen.
        EXPECT_TRUE(onAScreen(window.window.frameGeometry())) << window.window.frameGeometry().x();
        EXPECT_FALSE(window.window.isMaximized());
        EXPECT_EQ(window.page(), c.page == "Teams" ? "Teams" : "Drivers");
    }
}
