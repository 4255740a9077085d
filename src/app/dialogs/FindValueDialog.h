#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;

namespace pw::app {

// "Find Value": a text box and the entries that hold every word typed (in any case, in any
// order: a word as the start of one of theirs, a number as a whole one), narrowing as the user
// types. Enter or a double-click chooses the current entry.
class FindValueDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindValueDialog(QWidget* parent = nullptr);

    // The entries to search, replacing those before; the text typed is kept.
    void setEntries(const QStringList& entries);
    // The entries shown now, by their index in setEntries' list.
    QList<int> shownEntries() const;

    QLineEdit* searchBox() const { return search_; }
    QListWidget* matches() const { return matches_; }

signals:
    void chosen(int entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QStringList wordsOf(const QString& text);
    static bool holdsAll(const QStringList& entryWords, const QStringList& typed);
    void narrow();
    void choose();

    QLineEdit* search_;
    QListWidget* matches_;
    QStringList entries_;
    QList<QStringList> entryWords_;
};

}  // namespace pw::app
