/*
 * Builds the editor's main window. Six visible pages, each wrapped in a scroll area and given
 * row-by-row tab order, sit in a tab widget of fixed width on the left; the command strip and the
 * preview pane sit to their right, alongside a hidden details page, the menus and a floating
 * Changes dock. Every page registers its fields in the one registry_, which other code reads
 * through fields(). No layout manages these children: layoutChildren sets their geometry at
 * construction, on each window resize and on each resize of the central widget seen through the
 * event filter. Closing asks the optional close guard first and emits closing() only when the
 * guard lets the window go.
 */
#include "app/window/MainWindow.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QGridLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <vector>

#include "app/AppInfo.h"
#include "app/dialogs/AboutDialog.h"
#include "app/widgets/Icons.h"
#include "app/window/CamerasPage.h"
#include "app/window/CommandStrip.h"
#include "app/window/DetailsPage.h"
#include "app/window/DriversPage.h"
#include "app/window/ImagesPage.h"
#include "app/window/PositionsPage.h"
#include "app/window/PreviewPane.h"
#include "app/window/SlotsPage.h"
#include "app/window/TeamsPage.h"

namespace pw::app {

namespace {

// A page in a scroll area, so that no field is cut off when the fonts are larger than planned.
QWidget* scrolled(QWidget* page) {
    // The area takes the page as its child and is named after it; for example, a page named
    // "TabSlots" gives an area named "TabSlotsScroll".
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setWidget(page);
    // Resizable, so the page stretches to fill the area, and scroll bars appear only when the
    // page's least size is larger than the area.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return area;
}

// Tab goes through each grid of boxes row by row, left to right, whatever order the page built
// them in (a screen reader reads them so too).
void orderTabsByRows(QWidget* page) {
    // findChildren searches recursively, so grids nested in group boxes are found too; each grid
    // gets its own chain, and the order between separate grids is left as it was.
    for (auto* grid : page->findChildren<QGridLayout*>()) {
        std::vector<std::pair<std::pair<int, int>, QWidget*>> boxes;
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* w = grid->itemAt(i)->widget();
            // Empty cells, nested layouts and widgets that take no Tab focus, such as labels and
            // headers, are left out of the chain.
            if (!w || !(w->focusPolicy() & Qt::TabFocus)) continue;
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            // A widget that spans several cells is keyed by its top-left cell.
            boxes.push_back({{row, column}, w});
        }
        // Pairs compare by row first, then by column, so (1,2) comes before (2,0). stable_sort
        // keeps two widgets placed in the same cell in the order the grid holds them.
        std::stable_sort(boxes.begin(), boxes.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Linking each box to the next sets the sort order; a grid with fewer than two boxes sets
        // nothing.
        for (size_t i = 0; i + 1 < boxes.size(); ++i)
            QWidget::setTabOrder(boxes[i].second, boxes[i + 1].second);
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(windowTitleWithMarker());
    // The start size is also the least size, so the 340-pixel page column and the parts to its
    // right are never squeezed.
    setMinimumSize(kWidth, kHeight);
    // A compact font, so that every page fits its 340 pixels as on the game's own platform.
    QFont compact = font();
    compact.setPointSizeF(7.5);
    setFont(compact);
    resize(kWidth, kHeight);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(central);

    // The tab widget has no layout around it; layoutChildren gives it its geometry.
    tabs_ = new QTabWidget(central);
    tabs_->setObjectName(QStringLiteral("PageControl"));
    // Styled on the tab bar alone: a style sheet on the window would restyle every field.
    tabs_->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 2px 3px; border: 1px solid palette(mid); border-bottom: none;"
        " background: palette(button); margin-right: 1px; }"
        "QTabBar::tab:selected { background: palette(window); }"));
    // Each page adds its fields to registry_ as it builds them. registry_ is declared before the
    // page pointers, so it is already constructed here. The pages get no parent now; their scroll
    // areas take them.
    cameras_ = new CamerasPage(registry_);
    positions_ = new PositionsPage(registry_);
    teams_ = new TeamsPage(registry_);
    drivers_ = new DriversPage(registry_);
    images_ = new ImagesPage(registry_);
    slots_ = new SlotsPage(registry_);
    tabs_->addTab(scrolled(cameras_), QStringLiteral("Cameras"));
    tabs_->addTab(scrolled(positions_), QStringLiteral("Positions"));
    tabs_->addTab(scrolled(teams_), QStringLiteral("Teams"));
    tabs_->addTab(scrolled(drivers_), QStringLiteral("Drivers"));
    tabs_->addTab(scrolled(images_), QStringLiteral("Images"));
    tabs_->addTab(scrolled(slots_), QStringLiteral("Slots"));
    // The index follows the addTab order above, so reordering the tabs changes which page opens.
    // restoreWindowPlacement may then select a saved page by its caption.
    tabs_->setCurrentIndex(3);  // opens on "Drivers"
    // This runs only after every page is built, because it chains only widgets that are already in
    // their grids.
    for (QWidget* page : {static_cast<QWidget*>(cameras_), static_cast<QWidget*>(positions_),
                          static_cast<QWidget*>(teams_), static_cast<QWidget*>(drivers_),
                          static_cast<QWidget*>(images_), static_cast<QWidget*>(slots_)})
        orderTabsByRows(page);

    // The Details page is part of the window but never shown: its fields are filled and read by
    // Import All and Export All only.
    details_ = new DetailsPage(registry_, central);
    details_->hide();

    // The strip and the preview are children of the central widget with no layout; layoutChildren
    // places and sizes them.
    strip_ = new CommandStrip(central);
    preview_ = new PreviewPane(central);
    // One About dialog lives as long as the window and is shown again each time its menu item is
    // chosen.
    about_ = new AboutDialog(this);

    // The menus must exist before the Changes dock below, because the dock is connected to
    // showChanges_, which buildMenus creates.
    buildMenus();

    // "Changes": a floating list beside the window, so that the pages and the preview keep their
    // places.
    changesList_ = new QListWidget;
    changesList_->setObjectName(QStringLiteral("ChangesList"));
    changesList_->setAccessibleName(QStringLiteral("Changes"));
    changesDock_ = new QDockWidget(QStringLiteral("Changes"), this);
    changesDock_->setObjectName(QStringLiteral("ChangesDock"));
    changesDock_->setWidget(changesList_);
    // With no dock area allowed, the list cannot be docked into the window and stays floating.
    changesDock_->setAllowedAreas(Qt::NoDockWidgetArea);
    changesDock_->setFloating(true);
    changesDock_->resize(420, 320);
    // Hidden at start, matching the unchecked View > Changes action.
    changesDock_->hide();
    // These two connections keep the action and the dock in step both ways: toggling the action
    // shows or hides the dock, and closing the dock by its own control unchecks the action.
    // setChecked with an unchanged value emits no toggled, so the pair does not loop.
    connect(showChanges_, &QAction::toggled, changesDock_, &QWidget::setVisible);
    connect(changesDock_, &QDockWidget::visibilityChanged, showChanges_, &QAction::setChecked);

    // The filter lets layoutChildren run whenever the central widget changes size, as well as on
    // window resizes.
    central->installEventFilter(this);
    // Lays out once now, using the sizes set above.
    layoutChildren();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus() {
    // Every caption carries a key (Alt+letter, then the letter in the open menu), one per menu.
    auto add = [this](QMenu* menu, const QString& text, IconId icon, const QKeySequence& keys,
                      const QString& name) {
        // Every action gets an icon and an object name by which other code can look it up. The
        // name need not match the caption; for example, "Load Performance File" is named
        // "LoadPerfFile".
        QAction* action = menu->addAction(makeIcon(icon), text);
        action->setObjectName(name);
        // An empty key sequence leaves the action without a shortcut. Redo passes an empty one and
        // sets its two keys itself afterwards.
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutVisibleInContextMenu(true);
        }
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("MenuFile"));
    // Import All and Export All are also the command strip's buttons; the menu is where a user
    // looks for them and learns their keys.
    importAll_ = add(file, QStringLiteral("&Import All"), IconId::ImportAll,
                     QKeySequence(Qt::CTRL | Qt::Key_I), QStringLiteral("ImportAll"));
    exportAll_ = add(file, QStringLiteral("&Export All"), IconId::ExportAll,
                     QKeySequence(Qt::CTRL | Qt::Key_E), QStringLiteral("ExportAll"));
    file->addSeparator();
    loadTeam_ = add(file, QStringLiteral("&Load Team File"), IconId::LoadTeam,
                    QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("LoadTeamFile"));
    saveTeam_ = add(file, QStringLiteral("&Save Team File"), IconId::SaveTeam,
                    QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("SaveTeamFile"));
    file->addSeparator();
    loadPerformance_ =
        add(file, QStringLiteral("Load &Performance File"), IconId::LoadPerformance,
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), QStringLiteral("LoadPerfFile"));
    savePerformance_ =
        add(file, QStringLiteral("Sa&ve Performance file"), IconId::SavePerformance,
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QStringLiteral("SavePerfFile"));
    file->addSeparator();
    quit_ = add(file, QStringLiteral("&Quit"), IconId::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q),
                QStringLiteral("Quit"));

    // The Edit menu's captions name the step they take back; the history keeps them up to date.
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("MenuEdit"));
    undo_ = add(edit, QStringLiteral("&Undo"), IconId::Undo, QKeySequence(Qt::CTRL | Qt::Key_Z),
                QStringLiteral("Undo"));
    redo_ = add(edit, QStringLiteral("&Redo"), IconId::Redo, {}, QStringLiteral("Redo"));
    redo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo_->setShortcutVisibleInContextMenu(true);
    // Undo, Redo and Revert start disabled, since there is nothing to take back when the window
    // opens.
    undo_->setEnabled(false);
    redo_->setEnabled(false);
    edit->addSeparator();
    revertValue_ = add(edit, QStringLiteral("Re&vert to Game Value"), IconId::RevertValue, {},
                       QStringLiteral("RevertValue"));
    revertValue_->setEnabled(false);
    findValue_ = add(edit, QStringLiteral("&Find Value..."), IconId::FindValue,
                     QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("FindValue"));

    QMenu* view = menuBar()->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("MenuView"));
    showChanges_ = add(view, QStringLiteral("&Changes"), IconId::ShowChanges, {},
                       QStringLiteral("ShowChanges"));
    // Checkable, so that its checked state can mirror whether the Changes dock is visible.
    showChanges_->setCheckable(true);

    QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
    options->setObjectName(QStringLiteral("MenuOptions"));
    defaultAll_ = add(options, QStringLiteral("&Default All (but images)"), IconId::DefaultAll, {},
                      QStringLiteral("DefaultAll"));
    options->addSeparator();
    changeCarsWad_ = add(options, QStringLiteral("Change &Cars wad"), IconId::ChangeCarsWad, {},
                         QStringLiteral("ChangeCarswad"));
    changeGamePath_ = add(options, QStringLiteral("Change &GP4 Path"), IconId::ChangeGamePath, {},
                          QStringLiteral("ChangeGP4Path"));
    changeImagesPath_ = add(options, QStringLiteral("Change &Images Path"),
                            IconId::ChangeImagesPath, {}, QStringLiteral("ChangeImagesPath1"));
    restoreGameFiles_ = add(options, QStringLiteral("&Restore Game Files..."),
                            IconId::RestoreGameFiles, {}, QStringLiteral("RestoreGameFiles"));

    QMenu* about = menuBar()->addMenu(QStringLiteral("&About"));
    about->setObjectName(QStringLiteral("MenuAbout"));
    aboutAction_ = add(about, QStringLiteral("&About Pitwright..."), IconId::About, {},
                       QStringLiteral("AboutPitwright"));

    // Quit closes the window the same way its close control does, so it also passes through
    // closeEvent and the close guard.
    connect(quit_, &QAction::triggered, this, &QWidget::close);
    // Showing and raising brings an About dialog that is already open to the front, rather than
    // opening a second one.
    connect(aboutAction_, &QAction::triggered, this, [this] {
        about_->show();
        about_->raise();
    });
}

// Resizes first so that frameGeometry is measured at the start size. The whole frame, title bar
// included, is centred on the screen's available area, which excludes task bars. With no screen
// the window keeps its position.
void MainWindow::centreOnScreen() {
    resize(kWidth, kHeight);
    if (QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(available.center());
        move(frame.topLeft());
    }
}

// Example: with a central widget 780 wide, the tabs take x 0 to 340, and the strip starts at
// PreviewPane::kLeft, 80 high, across the rest of the width. std::max stops a negative width when
// the central area is narrower than kLeft. The preview's size comes from the whole window size,
// not from the central area.
void MainWindow::layoutChildren() {
    const QWidget* central = centralWidget();
    const int height = central->height();
    tabs_->setGeometry(0, 0, kPageWidth, height);
    strip_->setGeometry(PreviewPane::kLeft, 0, std::max(0, central->width() - PreviewPane::kLeft),
                        80);
    preview_->resize(PreviewPane::paneSize(size()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returns the base-class result, so the resize event still reaches the central widget.
    if (watched == centralWidget() && event->type() == QEvent::Resize) layoutChildren();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Also runs on every window resize, because the preview's size depends on the window size.
    layoutChildren();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // With no guard the window closes at once. A guard that returns false makes the event ignored,
    // so the window stays open and closing() is not emitted.
    if (closeGuard_ && !closeGuard_()) {
        event->ignore();
        return;
    }
    // closing() is emitted before the event is accepted, so its listeners run while the window and
    // its fields still exist.
    emit closing();
    event->accept();
}

}  // namespace pw::app
