/*
 * Turns the marks kept by ChangeMarks into user commands: reverting one box or a whole row, the
 * Changes list, and the Find Value dialog. connectAll stores the window's revert action, wires the
 * signals, and installs this object as event filter on boxes and row labels so eventFilter can
 * build their context menus. Each revert settles the edit history, writes the game's value back
 * through ChangeMarks and records one command step. The Changes list and the Find dialog each keep
 * a vector of boxes parallel to their entries (listed_, findBoxes_), so a chosen index maps back
 * to a box through goToBox.
 */
#include "app/commands/ChangeCommands.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <set>

#include "app/commands/ChangeMarks.h"
#include "app/commands/EditHistory.h"
#include "app/dialogs/FindValueDialog.h"
#include "app/widgets/FieldEdit.h"
#include "app/window/BoxLabels.h"
#include "app/window/MainWindow.h"
#include "core/tables/EditorModel.h"
#include "core/values/NamedValues.h"

namespace pw::app {

ChangeCommands::ChangeCommands(ChangeMarks& marks, EditHistory& history, MainWindow& window)
    : marks_(marks), history_(history), window_(window) {}

ChangeCommands::~ChangeCommands() = default;

void ChangeCommands::connectAll() {
    QAction* revert = window_.revertValueAction();
    // Kept for showRevertFor, which uses it on every focus change and every menu opening.
    revertValue_ = revert;
    connect(revert, &QAction::triggered, this, [this] {
        // A focus widget that is no box has no mark, so revertBox returns without doing anything.
        if (QWidget* focus = window_.focusWidget()) revertBox(focus);
    });
    // The widget given, not the window asked: the window may be half destroyed when its last
    // box loses the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // now is null when the focus leaves the application; the entry then keeps its last state.
        if (now) showRevertFor(now);
    });
    // Whatever moved the focus, the menu shows the entry as it stands for the box with it.
    for (QObject* owner : revert->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner))
            connect(menu, &QMenu::aboutToShow, this, [this] { updateRevertAction(); });
    // A mark that came, went or changed again can alter both the entry's enabled state and the
    // list's text.
    connect(&marks_, &ChangeMarks::marksMoved, this, [this] {
        updateRevertAction();
        refreshListSoon();
    });
    // refreshListSoon skips while the dock is hidden, so the list is asked for again when the view
    // is toggled.
    connect(window_.showChangesAction(), &QAction::toggled, this, [this] { refreshListSoon(); });
    connect(window_.changesList(), &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) {
                const int row = window_.changesList()->row(item);
                // row is -1 for an item not in the list; listed_ is filled in step with the items,
                // so an in-range row names its box.
                if (row >= 0 && row < int(listed_.size())) goToBox(listed_[size_t(row)]);
            });
    connect(window_.findValueAction(), &QAction::triggered, this, [this] { openFind(); });

    // Context menus: a box that opens no menu of its own keeps it (the right button drags it).
    std::set<QWidget*> rows;
    // Many marks share a row label, so labels are gathered into a set and each gets the filter
    // once.
    for (const ChangeMarks::Mark& mark : marks_.marks()) {
        if (mark.box->contextMenuPolicy() == Qt::DefaultContextMenu &&
            qobject_cast<FieldEdit*>(mark.box))
            mark.box->installEventFilter(this);
        if (mark.label) rows.insert(mark.label);
    }
    for (QWidget* label : rows)
        if (label->contextMenuPolicy() == Qt::DefaultContextMenu) label->installEventFilter(this);
}

bool ChangeCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) return QObject::eventFilter(watched, event);
    // The filter is installed only on widgets in connectAll, so watched is a widget.
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    const ChangeMarks::Mark* mark = marks_.markOf(widget);
    // A marked line edit starts from its standard editing menu; anything else starts empty. The
    // unique_ptr deletes the menu once exec returns.
    std::unique_ptr<QMenu> menu(mark && qobject_cast<QLineEdit*>(widget)
                                    ? static_cast<QLineEdit*>(widget)->createStandardContextMenu()
                                    : new QMenu);
    if (mark) {
        // The separator only splits the standard entries from the revert entry.
        if (!menu->isEmpty()) menu->addSeparator();
        QAction* one = menu->addAction(QStringLiteral("Re&vert to Game Value"));
        // Shown but disabled when the box still holds the game's value.
        one->setEnabled(mark->changed);
        connect(one, &QAction::triggered, this, [this, widget] { revertBox(widget); });
    }
    // The row this widget stands for: a label, or the first box of a row.
    bool rowChanged = false, isRow = false;
    // A widget can stand for several marks' row, so every mark is checked; a row's first box gets
    // both the box entry and the row entry.
    for (const ChangeMarks::Mark& m : marks_.marks())
        if (m.label == widget) {
            isRow = true;
            rowChanged = rowChanged || m.changed;
        }
    if (isRow) {
        QAction* row = menu->addAction(QStringLiteral("Revert &Row to Game Values"));
        row->setEnabled(rowChanged);
        connect(row, &QAction::triggered, this, [this, widget] { revertRow(widget); });
    }
    // Nothing to offer: false lets the widget handle the event as it would without the filter.
    if (menu->isEmpty()) return false;
    menu->exec(at);
    // exec blocks until the menu closes; true keeps the widget from opening another menu.
    return true;
}

void ChangeCommands::revertBox(QWidget* box) {
    const ChangeMarks::Mark* mark = marks_.markOf(box);
    if (!mark || !mark->changed) return;
    // The history is settled before the value is written back and the command recorded after, so
    // the recorded step holds just the revert.
    history_.settle();
    marks_.revert(*mark);
    history_.recordCommand(QStringLiteral("Revert ") + boxLabel(mark->value->box));
}

void ChangeCommands::revertRow(QWidget* rowLabel) {
    // Pointers into marks_ stay valid: marks_ is filled only by the ChangeMarks constructor.
    std::vector<const ChangeMarks::Mark*> changed;
    for (const ChangeMarks::Mark& m : marks_.marks())
        // A row's first box stands for its label: its own value belongs to the row too.
        if ((m.label == rowLabel || m.box == rowLabel) && m.changed) changed.push_back(&m);
    if (changed.empty()) return;
    history_.settle();
    // The caption names the row of the first changed value found.
    const QString row = changed.front()->value->row;
    for (const ChangeMarks::Mark* m : changed) marks_.revert(*m);
    history_.recordCommand(QStringLiteral("Revert ") + row);
}

void ChangeCommands::updateRevertAction() {
    // The window's box with the focus (kept while a menu of the window is open).
    showRevertFor(window_.focusWidget());
}

void ChangeCommands::showRevertFor(QWidget* focus) {
    const ChangeMarks::Mark* mark = marks_.markOf(focus);
    // A null focus or a widget without a mark disables the entry.
    revertValue_->setEnabled(mark && mark->changed);
}

void ChangeCommands::goToBox(QWidget* box) {
    const int page = pageOf(box);
    if (page < 0) return;  // a box no page shows
    // The tab is switched before scrolling so the box's scroll area is on the shown page.
    window_.tabs()->setCurrentIndex(page);
    // The nearest enclosing scroll area is the one scrolled; the walk stops there.
    for (QWidget* w = box->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(box);
            break;
        }
    // Selected as a click on it selects (its team or camera row).
    if (auto* edit = qobject_cast<FieldEdit*>(box)) emit edit->clicked();
    // The window is activated before the focus is set, since the call may come from the Find
    // dialog's own window.
    window_.activateWindow();
    box->setFocus(Qt::OtherFocusReason);
}

int ChangeCommands::pageOf(QWidget* widget) const {
    // Walks up the parents until one is a page of the tab widget.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (const int page = window_.tabs()->indexOf(w); page >= 0) return page;
    return -1;
}

QString ChangeCommands::pageName(int page) const {
    // -1 gives "Details"; mnemonic markers are dropped, so "&Teams" is listed as "Teams".
    return page < 0 ? QStringLiteral("Details")
                    : window_.tabs()->tabText(page).remove(QLatin1Char('&'));
}

void ChangeCommands::refreshListSoon() {
    // A rebuild already queued covers this request; a hidden dock is not rebuilt.
    if (listPending_ || !window_.changesDock()->isVisible()) return;
    listPending_ = true;
    // Once per turn of the event loop, however many boxes a command changed.
    QTimer::singleShot(0, this, [this] {
        listPending_ = false;
        refreshList();
    });
}

void ChangeCommands::refreshList() {
    QListWidget* list = window_.changesList();
    // The current row is kept by position, so after a rebuild it may point at a different entry.
    const int current = list->currentRow();
    list->clear();
    listed_.clear();
    for (const ChangeMarks::Mark& mark : marks_.marks()) {
        if (!mark.changed) continue;
        const values::NamedValue& v = *mark.value;
        // Each line reads "page › row › column: game's value → value now".
        list->addItem(
            QStringLiteral("%1 \u203a %2 \u203a %3: %4 \u2192 %5")
                .arg(pageName(mark.page), v.row, v.column, mark.gameText, marks_.boxText(mark)));
        listed_.push_back(mark.box);
    }
    // Exchanged pictures follow the changed values, one line per team, their caption standing as
    // the box to go to.
    for (int t = 0; t < tables::kTeamCount; ++t)
        if (QWidget* caption = marks_.exchangedPictures(t)) {
            list->addItem(QStringLiteral("%1 \u203a %2 \u203a Pictures: exchanged")
                              .arg(pageName(pageOf(caption)), values::teamRow(t)));
            listed_.push_back(caption);
        }
    // Restored only while that position still exists.
    if (current >= 0 && current < list->count()) list->setCurrentRow(current);
}

FindValueDialog* ChangeCommands::findDialog() {
    // Made once, owned by the window; later calls return the same dialog.
    if (!find_) {
        find_ = new FindValueDialog(&window_);
        connect(find_, &FindValueDialog::chosen, this, [this](int entry) {
            // An entry index counts into findBoxes_, rebuilt by every openFind, so only in-range
            // indexes go anywhere.
            if (entry >= 0 && entry < int(findBoxes_.size())) goToBox(findBoxes_[size_t(entry)]);
        });
    }
    return find_;
}

void ChangeCommands::openFind() {
    // Entries are rebuilt on each opening so the shown values are current.
    QStringList entries;
    findBoxes_.clear();
    for (const ChangeMarks::Mark& mark : marks_.marks()) {
        // Skipping here keeps entries and findBoxes_ in step.
        if (mark.page < 0) continue;  // boxes no page shows
        const values::NamedValue& v = *mark.value;
        entries << QStringLiteral("%1 \u203a %2 \u203a %3 = %4")
                       .arg(pageName(mark.page), v.row, v.column, marks_.boxText(mark));
        findBoxes_.push_back(mark.box);
    }
    FindValueDialog* dialog = findDialog();
    dialog->setEntries(entries);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->searchBox()->setFocus();
    // The previous search text is selected, so typing replaces it.
    dialog->searchBox()->selectAll();
}

}  // namespace pw::app
