/*
 * Builds the main window on its own and checks what a user sees of it: the title and fixed
 * smallest size, the page tabs and their order, the field names in the window's field registry,
 * the quick-camera bar, the preview pane's resize rule, and the menus with their shortcuts,
 * mnemonic keys and icons, plus the non-modal About dialog. Tests that need the window manager to
 * grant a size skip, rather than fail, when it refuses. The file-filter tests turn pipe-separated
 * filter strings into Qt's form and map a chosen filter back to its index. The last test grabs the
 * window and, when an environment variable gives a path prefix, saves screenshots there.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "app/dialogs/AboutDialog.h"
#include "app/dialogs/UserPrompts.h"
#include "app/window/CommandStrip.h"
#include "app/window/ComponentNames.h"
#include "app/window/DetailsPage.h"
#include "app/window/MainWindow.h"
#include "app/window/PreviewPane.h"
#include "app/window/QuickCamBar.h"

using pw::app::MainWindow;
using pw::app::PreviewPane;
namespace names = pw::app::names;

namespace {
// A caption as shown: without the "&" that marks its key ("&&" shows one "&").
QString shownText(const QAction* action) {
    // Each found "&" is removed and the next search starts one past it, so the character that
    // followed is skipped: "Save &&As" loses the first "&" and keeps the second, giving "Save
    // &As"; "&File" gives "File".
    QString text = action->text();
    for (int i = text.indexOf('&'); i >= 0; i = text.indexOf('&', i + 1)) text.remove(i, 1);
    return text;
}
}  // namespace

TEST(WindowLayout, SizeTitleAndPages) {
    MainWindow window;
    // "[*]" is Qt's placeholder for the modified marker, so it is stripped to compare the title
    // whether or not the document counts as modified.
    EXPECT_EQ(window.windowTitle().remove("[*]"), "Pitwright 2.4");
    // Size and minimum size are equal at construction, so the window opens at its smallest size.
    EXPECT_EQ(window.size(), QSize(780, 560));
    EXPECT_EQ(window.minimumSize(), QSize(780, 560));
    const QStringList tabs = {"Cameras", "Positions", "Teams", "Drivers", "Images", "Slots"};
    ASSERT_EQ(window.tabs()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(window.tabs()->tabText(i), tabs[i]);
    // The Drivers page is the one selected when the window opens, although it is the fourth tab.
    EXPECT_EQ(window.tabs()->tabText(window.tabs()->currentIndex()), "Drivers");
    // The details page is a child of the window but not one of the tabs, so indexOf gives -1.
    EXPECT_EQ(window.tabs()->indexOf(window.detailsPage()), -1);
    window.show();
    QApplication::processEvents();
    // Only after show and a round of events is visibility and layout real: the details page must
    // still be hidden and the tab widget laid out 340 pixels wide.
    EXPECT_FALSE(window.detailsPage()->isVisible());
    EXPECT_EQ(window.tabs()->width(), 340);
}

// At the smallest size every page shows all its columns and buttons: no page scrolls, no field
// lies outside what its page shows.
TEST(WindowLayout, EveryPageFitsTheSmallestWindow) {
    MainWindow window;
    window.show();
    // Resized to the minimum after showing, so the pages are laid out at the size the check is
    // about.
    window.resize(window.minimumSize());
    QApplication::processEvents();
    // Some window managers enforce their own sizes; the checks below are meaningless at any other
    // size, so the test skips instead of failing.
    if (window.size() != window.minimumSize())
        GTEST_SKIP() << "the window manager refused the size";
    for (int t = 0; t < window.tabs()->count(); ++t) {
        const std::string page = window.tabs()->tabText(t).toStdString();
        window.tabs()->setCurrentIndex(t);
        QApplication::processEvents();
        // Each page must be wrapped in a QScrollArea; both scroll bars hidden means the content
        // fits.
        auto* area = qobject_cast<QScrollArea*>(window.tabs()->widget(t));
        ASSERT_NE(area, nullptr) << page;
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << page;
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << page;
        // The viewport's rect is what the page shows; each visible child is mapped into viewport
        // coordinates with its full size, and the whole rectangle must lie inside, so a field cut
        // off at any edge fails with its name, class and place.
        const QRect shown = area->viewport()->rect();
        for (QWidget* child : area->widget()->findChildren<QWidget*>()) {
            // Hidden widgets take no part in the check.
            if (!child->isVisible()) continue;
            const QRect at(child->mapTo(area->viewport(), QPoint(0, 0)), child->size());
            EXPECT_TRUE(shown.contains(at))
                << page << ": " << child->objectName().toStdString() << " "
                << child->metaObject()->className() << " at " << at.x() << "," << at.y() << " "
                << at.width() << "x" << at.height();
        }
    }
}

TEST(WindowLayout, EveryComponentNameIsThere) {
    MainWindow window;
    // Names are checked against the field registry, not against the widget tree.
    const pw::app::FieldRegistry& r = window.fields();
    QStringList expected;
    // The camera fields are named by their numbers as listed; the order of the list does not
    // matter, since each name is checked on its own.
    for (int n : {1, 10, 60, 100, 101, 102, 103, 104, 154, 105, 195, 106, 136, 196})
        expected << names::cameraField(n);
    // Eleven teams, each with the same set of named fields built from the team index.
    for (int i = 0; i < 11; ++i) {
        expected << names::tcamY(i) << names::tcamZ(i) << names::helmetY(i) << names::helmetZ(i)
                 << names::wheelY(i) << names::wheelZ(i) << names::armSwatch(i, 0)
                 << names::armSwatch(i, 1) << names::rimSwatch(i, 0) << names::rimSwatch(i, 1)
                 << names::brandStepper(i) << names::brandCaption(i) << names::teamName(i)
                 << names::engineName(i) << names::qualifyPower(i) << names::racePower(i)
                 << names::failureRate(i) << names::gearCaption(i) << names::gearStepper(i)
                 << names::carShapeName(i) << names::teamsCaption(i) << names::positionsCaption(i)
                 << names::imagesCaption(i);
    }
    // Twenty-two drivers, six named fields each.
    for (int d = 0; d < 22; ++d)
        expected << names::driverNumber(d) << names::driverName(d) << names::qualifyAbility(d)
                 << names::qualifyVariation(d) << names::raceAbility(d) << names::raceVariation(d);
    for (int a = 0; a < 3; ++a) expected << names::cockpitWheel(a) << names::cockpitDash(a);
    for (int n = 1; n <= 12; ++n) expected << names::tyrePosition(n);
    for (const QString& name : expected) EXPECT_TRUE(r.contains(name)) << name.toStdString();
    // Spot checks of the numbering: team 10's Z fields are 30, the last brand caption 31.
    EXPECT_TRUE(r.contains("LMDTC30"));
    EXPECT_TRUE(r.contains("PanelTT31"));
    EXPECT_TRUE(r.contains("UpDown22"));
    EXPECT_TRUE(r.contains("Panel160"));
    // No fields may be registered for camera numbers 116 and 126; teamFileBoxes in
    // WindowValues.cpp leaves out the same two ids.
    EXPECT_FALSE(r.contains("LMDEdit116"));
    EXPECT_FALSE(r.contains("LMDEdit126"));
    // A registered name is also the widget's object name, so findChild by that name reaches the
    // field.
    EXPECT_EQ(window.findChild<QWidget*>("LMDEdit105")->objectName(), "LMDEdit105");
}

TEST(WindowLayout, QuickCameraBar) {
    MainWindow window;
    pw::app::QuickCamBar* bar = window.commandStrip()->quickCams();
    const QStringList captions = {"C", "T", "1", "2",  "3", "4", "5", "6",
                                  "7", "8", "9", "10", "R", "F", "V"};
    // Fifteen buttons in bar order, each caption checked and shown in bold.
    for (int b = 0; b < 15; ++b) {
        EXPECT_EQ(bar->button(b)->text(), captions[b]);
        EXPECT_TRUE(bar->button(b)->font().bold());
    }
}

// The pane size is a pure function of the window size, checked first without a window and then on
// a shown window at each size. In every case the height is three quarters of the width rounded
// down: 646 gives 484, 426 gives 319.
TEST(WindowLayout, PreviewPaneFollowsTheResizeRule) {
    struct Case {
        QSize window, pane;
    };
    const Case cases[] = {
        {{1000, 700}, {646, 484}}, {{1400, 560}, {560, 420}}, {{780, 560}, {426, 319}}};
    for (const Case& c : cases) EXPECT_EQ(PreviewPane::paneSize(c.window), c.pane);

    MainWindow window;
    // The pane's top-left corner is fixed at (342, 82) before showing and at every size; only its
    // size follows the window.
    EXPECT_EQ(window.previewPane()->pos(), QPoint(342, 82));
    window.show();
    for (const Case& c : cases) {
        window.resize(c.window);
        QApplication::processEvents();
        if (window.size() != c.window) GTEST_SKIP() << "the window manager refused the size";
        EXPECT_EQ(window.previewPane()->size(), c.pane);
        // The pane grows to the right and down only; its corner never moves.
        EXPECT_EQ(window.previewPane()->pos(), QPoint(342, 82));
    }
}

TEST(WindowLayout, MenusWithShortcutsSeparatorsAndIcons) {
    MainWindow window;
    const QList<QAction*> menus = window.menuBar()->actions();
    // Exactly five top-level menus, checked by the caption as shown, without mnemonic markers.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(shownText(menus[0]), "File");
    EXPECT_EQ(shownText(menus[1]), "Edit");
    EXPECT_EQ(shownText(menus[2]), "View");
    EXPECT_EQ(shownText(menus[3]), "Options");
    EXPECT_EQ(shownText(menus[4]), "About");
    // Flattens a menu to "caption|shortcut" per action and "-" per separator; an action without a
    // shortcut gives "caption|" because an empty key sequence converts to an empty string.
    auto entries = [](QAction* menu) {
        QStringList out;
        for (QAction* a : menu->menu()->actions())
            out << (a->isSeparator() ? QStringLiteral("-")
                                     : shownText(a) + "|" + a->shortcut().toString());
        return out;
    };
    EXPECT_EQ(entries(menus[0]),
              QStringList({"Import All|Ctrl+I", "Export All|Ctrl+E", "-", "Load Team File|Ctrl+O",
                           "Save Team File|Ctrl+S", "-", "Load Performance File|Ctrl+Shift+O",
                           "Save Performance file|Ctrl+Shift+S", "-", "Quit|Ctrl+Q"}));
    EXPECT_EQ(entries(menus[1]), QStringList({"Undo|Ctrl+Z", "Redo|Ctrl+Shift+Z", "-",
                                              "Revert to Game Value|", "Find Value...|Ctrl+F"}));
    EXPECT_EQ(entries(menus[2]), QStringList({"Changes|"}));
    EXPECT_EQ(entries(menus[3]),
              QStringList({"Default All (but images)|", "-", "Change Cars wad|", "Change GP4 Path|",
                           "Change Images Path|", "Restore Game Files...|"}));
    EXPECT_EQ(entries(menus[4]), QStringList({"About Pitwright...|"}));
    // Every action that is not a separator must carry an icon whose first listed size is 18x18;
    // value(0) on an empty size list gives an invalid QSize, so an icon without sizes fails too.
    for (QAction* menu : menus)
        for (QAction* a : menu->menu()->actions())
            if (!a->isSeparator()) {
                EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();
                EXPECT_EQ(a->icon().availableSizes().value(0), QSize(18, 18));
            }
}

TEST(WindowLayout, EveryMenuCaptionHasItsOwnKey) {
    MainWindow window;
    // The keys of a menu's captions: every caption has one, no two share one. The menu bar
    // counts as a menu.
    auto expectOwnKeys = [](const QList<QAction*>& actions) {
        QStringList keys;
        for (QAction* a : actions) {
            if (a->isSeparator()) continue;
            // QKeySequence::mnemonic gives the Alt+letter sequence marked by a single "&" in the
            // text, or an empty sequence when there is none.
            const QKeySequence key = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(key.isEmpty()) << shownText(a).toStdString();
            // Keys are compared through their string form, collected as each caption is visited.
            EXPECT_FALSE(keys.contains(key.toString())) << shownText(a).toStdString();
            keys << key.toString();
        }
    };
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_EQ(menus.size(), 5);
    expectOwnKeys(menus);
    for (QAction* menu : menus) expectOwnKeys(menu->menu()->actions());
}

TEST(WindowLayout, AboutDialogIsSmallAndNonModal) {
    MainWindow window;
    window.show();
    // Triggering the action opens the dialog; because it is not modal, trigger returns with it
    // still shown and no modal widget active.
    window.aboutAction()->trigger();
    pw::app::AboutDialog* about = window.aboutDialog();
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), "Credits");
    EXPECT_EQ(about->size(), QSize(264, 195));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The dialog's OK button is found by object name; clicking it must hide the dialog.
    QTest::mouseClick(about->findChild<QPushButton*>("OKButton"), Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

// Each "name|patterns" pair becomes "name (patterns)", with ";" between patterns turned into
// spaces and pairs joined by ";;". The name is kept exactly as written, even when it already ends
// in parentheses or holds commas, so "(*.gpi)" appears twice.
TEST(FileFilters, PipeFormBecomesQtForm) {
    using pw::app::qtFileFilter;
    EXPECT_EQ(qtFileFilter("GP4.exe|*.exe"), "GP4.exe (*.exe)");
    EXPECT_EQ(qtFileFilter("GP4 Image file (*.gpi)|*.gpi"), "GP4 Image file (*.gpi) (*.gpi)");
    EXPECT_EQ(qtFileFilter("All readable files|*.car;*.cam;*.tyr|All (*.*)|*.*"),
              "All readable files (*.car *.cam *.tyr);;All (*.*) (*.*)");
    EXPECT_EQ(qtFileFilter("All Performance files (*.g4p,*.txt)|*.g4p;*.txt"),
              "All Performance files (*.g4p,*.txt) (*.g4p *.txt)");
}

// The dialog lists every filter under its name exactly as written, and a chosen filter is found
// again whichever form the dialog reports it in.
TEST(FileFilters, DialogShowsTheNamesAsWritten) {
    const QString pipe = QStringLiteral(
        "All Performance files (*.g4p,*.txt)|*.g4p;*.txt|GP4Editor Performance file (*.txt)|*.txt|"
        "PerfEditor Performance file (*.g4p)|*.g4p|All (*.*)|*.*|GP4.exe|*.exe|wad files|*.wad");
    const QStringList names = {"All Performance files (*.g4p,*.txt)",
                               "GP4Editor Performance file (*.txt)",
                               "PerfEditor Performance file (*.g4p)",
                               "All (*.*)",
                               "GP4.exe",
                               "wad files"};
    QFileDialog dialog;
    // The non-native dialog is forced so that its internal "fileTypeCombo" combo box exists and
    // can be read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // setPipeFilter installs the filters and returns one Qt-form filter per pipe pair, in pipe
    // order.
    const QStringList filters = pw::app::setPipeFilter(dialog, pipe);
    ASSERT_EQ(filters.size(), names.size());
    QComboBox* types = dialog.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
    // The combo must show each name alone, with no pattern list appended.
    EXPECT_EQ(shown, names);
    for (int i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Each filter is selected in turn, and pipeFilterIndex must give the same index for the
        // dialog's reported filter, the Qt form and the bare name.
        dialog.selectNameFilter(filters[i]);
        EXPECT_EQ(pw::app::pipeFilterIndex(pipe, dialog.selectedNameFilter()), i);
        EXPECT_EQ(pw::app::pipeFilterIndex(pipe, filters[i]), i);
        EXPECT_EQ(pw::app::pipeFilterIndex(pipe, names[i]), i);
    }
    // A name that is in none of the pairs gives -1.
    EXPECT_EQ(pw::app::pipeFilterIndex(pipe, "Car data File"), -1);
}

TEST(WindowLayout, ScreenshotShowsTheWindow) {
    MainWindow window;
    // Centring happens before show, so the grabbed image is of the window at its opening place.
    window.centreOnScreen();
    window.show();
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // grab renders the widget itself, so the image matches the window size whatever the screen
    // shows.
    ASSERT_EQ(shot.size(), window.size());
    // The preview pane is black inside its border.
    const QRect pane = window.previewPane()->geometry().translated(window.centralWidget()->pos());
    EXPECT_EQ(shot.pixelColor(pane.center()), QColor(Qt::black));
    if (qEnvironmentVariableIsSet("PITWRIGHT_SCREENSHOT")) {
        // A sheet of 3 columns by 2 rows of 342x560 crops, one per tab: tab t goes to column t % 3
        // and row t / 3, so the fifth tab (t = 4) lands at (342, 560).
        QImage pages(342 * 3, 2 * 560, QImage::Format_RGB32);
        QPainter painter(&pages);
        for (int t = 0; t < window.tabs()->count(); ++t) {
            window.tabs()->setCurrentIndex(t);
            QApplication::processEvents();  // lays out the page just shown
            painter.drawImage(342 * (t % 3), 560 * (t / 3),
                              window.grab(QRect(0, 0, 342, 560)).toImage());
        }
        painter.end();
        // The variable's value is a path prefix: the page sheet is saved as the prefix plus
        // "pages.png" and the full window as the prefix plus ".png".
        pages.save(qEnvironmentVariable("PITWRIGHT_SCREENSHOT") + "pages.png");
        shot.save(qEnvironmentVariable("PITWRIGHT_SCREENSHOT") + ".png");
    }
}
