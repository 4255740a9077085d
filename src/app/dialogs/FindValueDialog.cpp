/*
 * Searches a list of text entries as the user types, keeping only those that hold every typed
 * word. setEntries splits each entry into case-folded words once and keeps them in entryWords_,
 * side by side with entries_. narrow splits the typed text again on every change, rebuilds the
 * list, and tags each item with its entry's index so that shownEntries and choose can map a row
 * back to an entry. The event filter on the text box sends arrow and page keys to the list and
 * makes Enter choose, so the focus can stay in the box.
 */
#include "app/dialogs/FindValueDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace pw::app {

namespace {
// The item data role that holds the entry's index in entries_, which stays valid while the list
// shows only some of the entries.
constexpr int kEntryRole = Qt::UserRole;
}

FindValueDialog::FindValueDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindValueDialog"));
    setWindowTitle(QStringLiteral("Find Value"));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("&Look for (a row, a column or a value):"), this);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("FindText"));
    search_->setClearButtonEnabled(true);
    caption->setBuddy(search_);
    matches_ = new QListWidget(this);
    matches_->setObjectName(QStringLiteral("FindMatches"));
    matches_->setAccessibleName(QStringLiteral("Matches"));
    layout->addWidget(caption);
    layout->addWidget(search_);
    layout->addWidget(matches_);
    resize(420, 360);
    connect(search_, &QLineEdit::textChanged, this, [this] { narrow(); });
    connect(matches_, &QListWidget::itemActivated, this, [this] { choose(); });
    // Up and Down in the text box move through the matches, as in a browser's address bar.
    search_->installEventFilter(this);
}

QStringList FindValueDialog::wordsOf(const QString& text) {
    // Any run of characters that are neither letters nor digits separates words, so "Team-13
    // (BHP)" gives "team", "13" and "bhp". Case folding makes matching case-insensitive. The
    // pattern is static so it is compiled once.
    static const QRegularExpression between(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return text.toCaseFolded().split(between, Qt::SkipEmptyParts);
}

bool FindValueDialog::holdsAll(const QStringList& entryWords, const QStringList& typed) {
    // A number typed stands for a whole number ("team 3" is not "Team 13"); a word typed for the
    // start of a word ("bhp", "minar").
    return std::all_of(typed.begin(), typed.end(), [&](const QString& t) {
        bool number = false;
        // toLongLong only decides whether the typed word is a number. "3" must then equal a whole
        // entry word, while "bh" need only start one. With nothing typed, all_of over the empty
        // list is true, so every entry is shown.
        t.toLongLong(&number);
        return std::any_of(entryWords.begin(), entryWords.end(),
                           [&](const QString& w) { return number ? w == t : w.startsWith(t); });
    });
}

void FindValueDialog::setEntries(const QStringList& entries) {
    entries_ = entries;
    entryWords_.clear();
    // entryWords_[i] stays aligned with entries_[i]; narrow indexes both with the same i.
    for (const QString& entry : entries) entryWords_ << wordsOf(entry);
    narrow();
}

QList<int> FindValueDialog::shownEntries() const {
    QList<int> shown;
    for (int row = 0; row < matches_->count(); ++row)
        shown << matches_->item(row)->data(kEntryRole).toInt();
    return shown;
}

void FindValueDialog::narrow() {
    const QStringList typed = wordsOf(search_->text());
    matches_->clear();
    for (int i = 0; i < entries_.size(); ++i) {
        if (!holdsAll(entryWords_[i], typed)) continue;
        auto* item = new QListWidgetItem(entries_[i], matches_);
        item->setData(kEntryRole, i);
    }
    // The first match is made current so that Enter chooses it without any arrowing. With no match
    // nothing is current, and choose then does nothing.
    if (matches_->count() > 0) matches_->setCurrentRow(0);
}

void FindValueDialog::choose() {
    QListWidgetItem* item = matches_->currentItem();
    if (!item) return;
    // The index is read first, and the dialog is accepted before chosen is emitted, so a receiver
    // runs with the dialog already closed.
    const int entry = item->data(kEntryRole).toInt();
    accept();
    emit chosen(entry);
}

bool FindValueDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The key event goes straight to the list and moves its current row. Returning
                // true keeps the text box from also handling the key.
                QCoreApplication::sendEvent(matches_, event);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                choose();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace pw::app
