#pragma once

#include <QIcon>
#include <QJsonValue>
#include <QObject>
#include <QPalette>
#include <QString>
#include <unordered_map>
#include <vector>

class QTabWidget;
class QWidget;

namespace pw::values {
struct NamedValue;
}

namespace pw::app {

class FieldRegistry;
class WindowFields;

// Marks every box whose value differs from the game as last read or written (the last Import All
// or Export All): an accent on the box, its row label in bold, a dot on its page's tab, the
// game's value in its tooltip and, for assistive technology, in its accessible description. Every
// box of a game value is named for assistive technology by the table of values ("Team 3
// Power(BHP) Qual."). Only the game's values are marked: before the first Import All nothing is.
class ChangeMarks : public QObject {
    Q_OBJECT
public:
    ChangeMarks(const FieldRegistry& registry, const WindowFields& fields, QTabWidget* pages);
    ~ChangeMarks() override;

    // The boxes now show the game as it is on disk: nothing is marked.
    void takeBaseline();
    // Compares every box with the game again (after a command or an undo changed many).
    void refreshAll();

    // Whether edits are followed as they are made (on by default); turned on, every box is
    // compared again.
    void setFollowing(bool on);

    int changedCount() const { return changedCount_; }
    bool isMarked(const QString& boxName) const;
    // The game's value of a marked box as the box would show it ("310", "#FF0000", "Michelin").
    QString gameText(const QString& boxName) const;

signals:
    void changedCountChanged(int count);

private:
    struct Mark {
        const values::NamedValue* value;
        QWidget* box;
        QWidget* label;  // the row's label beside the box, if any
        int page;        // its tab, or -1
        QPalette palette;
        QJsonValue game;  // what the box showed when the baseline was taken
        QString gameText;
        bool changed = false;
    };

    QString boxText(const Mark& mark) const;
    bool differs(const Mark& mark) const;
    void refresh(Mark& mark);
    void show(Mark& mark, bool changed);
    void countFlip(const Mark& mark);  // after mark.changed flipped
    void showCounts();

    const WindowFields& fields_;
    QTabWidget* pages_;
    std::vector<Mark> marks_;
    QIcon changedTab_;
    bool hasBaseline_ = false;
    bool following_ = true;
    int changedCount_ = 0;
    int shownCount_ = 0;
    std::unordered_map<QWidget*, int> rowCounts_;  // changed values per row label
    std::unordered_map<int, int> pageCounts_;      // changed values per page
};

}  // namespace pw::app
