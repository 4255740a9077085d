#pragma once

#include <QObject>
#include <vector>

class QAction;
class QWidget;

namespace pw::app {

class ChangeMarks;
class EditHistory;
class FindValueDialog;
class MainWindow;

// What the user does with the marked changes and the values: Edit > "Revert to Game Value" and
// the context menus of boxes and row labels (one step each on the Edit menu), View > "Changes"
// (every changed value, the game's value beside the value now; a double-click goes to its box),
// and Edit > "Find Value..." (any value by its page, row, column or shown text).
class ChangeCommands : public QObject {
    Q_OBJECT
public:
    ChangeCommands(ChangeMarks& marks, EditHistory& history, MainWindow& window);
    ~ChangeCommands() override;

    void connectAll();

    // Shows a box: its page, scrolled into view, selected as a click selects it, the focus in it.
    void goToBox(QWidget* box);
    // Puts back the game's value of a box, or of every changed box of a row (named by its label
    // or its first box). Each is one step; nothing happens when nothing differs.
    void revertBox(QWidget* box);
    void revertRow(QWidget* rowLabel);

    FindValueDialog* findDialog();
    // The boxes the Changes list shows, in its order.
    const std::vector<QWidget*>& listedBoxes() const { return listed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateRevertAction();
    void showRevertFor(QWidget* focus);
    void refreshListSoon();
    void refreshList();
    int pageOf(QWidget* widget) const;  // its tab, or -1
    QString pageName(int page) const;
    void openFind();

    ChangeMarks& marks_;
    EditHistory& history_;
    MainWindow& window_;
    QAction* revertValue_ = nullptr;
    FindValueDialog* find_ = nullptr;
    std::vector<QWidget*> findBoxes_;
    std::vector<QWidget*> listed_;
    bool listPending_ = false;
};

}  // namespace pw::app
