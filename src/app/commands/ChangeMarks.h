#pragma once

#include <QIcon>
#include <QJsonValue>
#include <QObject>
#include <QPalette>
#include <QString>
#include <memory>
#include <unordered_map>
#include <vector>

class QTabWidget;
class QWidget;

namespace pw::tables {
struct EditorModel;
}
namespace pw::values {
struct NamedValue;
}

namespace pw::app {

class FieldRegistry;
class WindowFields;

// Marks every box whose value differs from the game as last read or written (the last Import All
// or Export All): an accent on the box, its row label in bold, a dot on its page's tab, the
// game's value in its tooltip and, for assistive technology, in its accessible description. A
// team whose pictures were exchanged has its caption on the Images page in bold. Every
// box of a game value is named for assistive technology by the table of values ("Team 3
// Power(BHP) Qual."). Only the game's values are marked: before the first Import All nothing is.
class ChangeMarks : public QObject {
    Q_OBJECT
public:
    ChangeMarks(const FieldRegistry& registry, const WindowFields& fields, QTabWidget* pages,
                const tables::EditorModel& model);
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
    // Teams whose pictures (the Images page) were exchanged since the game was read or written;
    // each counts as one change.
    int teamsWithPicturesExchanged() const;
    // The caption of team t on the Images page when its pictures were exchanged, else nullptr.
    QWidget* exchangedPictures(int team) const;

    struct Mark {
        const values::NamedValue* value;
        QWidget* box;
        QWidget* label;  // what stands for the box's row, if anything
        int page;        // its tab, or -1
        QPalette palette;
        QJsonValue game;  // what the box showed when the baseline was taken
        QString gameText;
        bool changed = false;
    };
    // Every box of a game value, in the table's order.
    const std::vector<Mark>& marks() const { return marks_; }
    const Mark* markOf(const QWidget* box) const;
    // What a box shows now, as gameText shows the game's value.
    QString boxText(const Mark& mark) const;
    // Puts the game's value back into the box (its reactions run as for any edit).
    void revert(const Mark& mark);

signals:
    void changedCountChanged(int count);
    // A mark came or went, or a marked value changed again.
    void marksMoved();

private:
    bool differs(const Mark& mark) const;
    bool refresh(Mark& mark);  // whether the mark is or was on
    void show(Mark& mark, bool changed);
    void countFlip(const Mark& mark);  // after mark.changed flipped
    void showCounts();

    const WindowFields& fields_;
    const tables::EditorModel& model_;
    std::unique_ptr<tables::EditorModel> baseline_;  // the model as the baseline was taken
    QTabWidget* pages_;
    std::vector<Mark> marks_;
    std::vector<Mark> pictureMarks_;  // per team: its caption on the Images page
    QIcon changedTab_;
    bool hasBaseline_ = false;
    bool following_ = true;
    int changedCount_ = 0;
    int shownCount_ = 0;
    std::unordered_map<QWidget*, int> rowCounts_;  // changed values per row label
    std::unordered_map<int, int> pageCounts_;      // changed values per page
};

}  // namespace pw::app
