/*
 * Keeps one Mark per box of a game value, plus one per team caption on the Images page, and
 * compares each box with what it showed when takeBaseline last ran. The constructor builds the
 * marks from values::allValues() and the registry, names boxes for assistive technology, and hooks
 * each FieldEdit's textChanged to refresh its own mark while following is on. refresh and show
 * flip a mark's look; countFlip keeps running totals per row label and per page, which drive the
 * bold labels and the tab dots, and showCounts emits the total only when it moved. refresh returns
 * early until a baseline exists, so nothing is marked before takeBaseline.
 */
#include "app/commands/ChangeMarks.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <unordered_map>

#include "app/commands/ValueBoxes.h"
#include "app/widgets/FieldEdit.h"
#include "app/widgets/Stepper.h"
#include "app/window/BoxLabels.h"
#include "app/window/ComponentNames.h"
#include "app/window/FieldRegistry.h"
#include "app/window/FieldValueError.h"
#include "app/window/WindowFields.h"
#include "core/tables/EditorModel.h"
#include "core/tables/TyreBrands.h"
#include "core/values/NamedValues.h"

namespace pw::app {

namespace {

// A light amber: visible at a glance on the white of a box, the text still black on it.
const QColor kChangedBase(255, 226, 150);

// What stands for the row of a box: the label, or the first box, in the first column of its
// grid's row.
QWidget* rowLabelOf(QWidget* box) {
    QWidget* parent = box->parentWidget();
    auto* grid = parent ? qobject_cast<QGridLayout*>(parent->layout()) : nullptr;
    // A box outside a grid layout has no row.
    if (!grid) return nullptr;
    const int index = grid->indexOf(box);
    // The box is not an item of its parent's grid itself.
    if (index < 0) return nullptr;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QLayoutItem* first = grid->itemAtPosition(row, 0);
    // The box in column 0 stands for its own row, so it gets no label and is not counted against
    // itself.
    return first && first->widget() != box ? first->widget() : nullptr;
}

int pageOf(QTabWidget* pages, QWidget* box) {
    // Walks up the parents until one is a page of the tab widget; -1 when none is.
    for (QWidget* w = box; w; w = w->parentWidget())
        if (const int index = pages->indexOf(w); index >= 0) return index;
    return -1;
}

QIcon changedTabIcon() {
    // A 10×10 transparent pixmap with an amber dot inside a darker outline.
    QPixmap dot(10, 10);
    dot.fill(Qt::transparent);
    QPainter p(&dot);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(160, 110, 0));
    p.setBrush(QColor(240, 170, 0));
    p.drawEllipse(QRectF(1.5, 1.5, 7, 7));
    return QIcon(dot);
}

}  // namespace

ChangeMarks::ChangeMarks(const FieldRegistry& registry, const WindowFields& fields,
                         QTabWidget* pages, const tables::EditorModel& model)
    : fields_(fields), model_(model), pages_(pages), changedTab_(changedTabIcon()) {
    for (const values::NamedValue& value : values::allValues()) {
        QWidget* box = registry.find(value.box);
        // Values without a registered box get no mark, so marks_ follows the table's order with
        // those left out.
        if (!box) continue;
        box->setAccessibleName(boxLabel(value.box));
        // The selector beside a brand or a gear, the second car's colour beside the first's.
        if (QWidget* partner = registry.find(value.partner))
            partner->setAccessibleName(boxLabel(value.box) +
                                       (value.boxKind == values::BoxKind::Swatch
                                            ? QStringLiteral(" Car 2")
                                            : QStringLiteral(" Selector")));
        // The palette is saved so show can restore the box's look; game and gameText stay empty
        // until takeBaseline.
        marks_.push_back(Mark{&value, box, rowLabelOf(box), pageOf(pages, box), box->palette(),
                              QJsonValue(), QString()});
        // An index, not a pointer, is captured: later push_back calls may reallocate marks_ and
        // move every Mark.
        const int index = int(marks_.size()) - 1;
        if (auto* edit = qobject_cast<FieldEdit*>(box))
            connect(edit, &QLineEdit::textChanged, this, [this, index] {
                // With following off, edits are not compared; setFollowing(true) compares every
                // box again.
                if (!following_) return;
                const bool moved = refresh(marks_[size_t(index)]);
                showCounts();
                // moved is true also when a mark stays on and its value changed again, so the
                // list's text follows.
                if (moved) emit marksMoved();
            });
    }
    // The Images page: a team's pictures, marked on its caption when exchanged since the game was
    // read or written.
    for (int t = 0; t < tables::kTeamCount; ++t)
        if (QWidget* caption = registry.find(names::imagesCaption(t)))
            pictureMarks_.push_back(Mark{nullptr, caption, caption, pageOf(pages, caption),
                                         caption->palette(), QJsonValue(), QString()});
    // The boxes of the Virtual Cam and the other boxes without a game value get their names too.
    for (const QString& name : registry.names()) {
        QWidget* box = registry.find(name);
        if (box->accessibleName().isEmpty() && qobject_cast<FieldEdit*>(box)) {
            const QString label = boxLabel(name);
            // A name is given only when the box has none yet and the label table knows the box by
            // more than its raw name.
            if (label != name) box->setAccessibleName(label);
        }
    }
}

ChangeMarks::~ChangeMarks() = default;

QString ChangeMarks::boxText(const Mark& mark) const {
    // Brands are shown by the partner stepper's position in the brand table, swatches as JSON
    // text, other boxes by their field text.
    switch (mark.value->boxKind) {
        case values::BoxKind::Brand:
            return QLatin1String(
                tables::TyreBrandNames[fields_.stepper(mark.value->partner)->position()]);
        case values::BoxKind::Swatch:
            return values::jsonText(boxShown(fields_, *mark.value));
        default:
            return fields_.text(mark.value->box);
    }
}

bool ChangeMarks::differs(const Mark& mark) const {
    try {
        // The comparison is made on the JSON forms of both values, not on the shown text.
        return !values::sameJson(boxShown(fields_, *mark.value), mark.game);
    } catch (const FieldValueError&) {
        return true;  // not a number: not what the game holds
    }
}

void ChangeMarks::takeBaseline() {
    // A copy of the model as it is now; revert and the picture comparison read from it.
    baseline_ = std::make_unique<tables::EditorModel>(model_);
    for (Mark& mark : marks_) {
        try {
            mark.game = boxShown(fields_, *mark.value);
        } catch (const FieldValueError&) {
            // A box that could not be read keeps a null game value, which differs from any
            // readable value.
            mark.game = QJsonValue();
        }
        mark.gameText = boxText(mark);
        // Turning a mark off here also undoes its counts through countFlip.
        show(mark, false);
        // Tooltips and descriptions named the game's value of the time: cleared even when the
        // mark was off.
        mark.box->setToolTip(QString());
        mark.box->setAccessibleDescription(QString());
    }
    for (Mark& pictures : pictureMarks_)
        if (pictures.changed) {
            pictures.changed = false;
            // Picture marks are turned off with their counts so the totals drop to zero.
            countFlip(pictures);
        }
    // Set after the loop: refresh does nothing until now.
    hasBaseline_ = true;
    showCounts();
    emit marksMoved();
}

void ChangeMarks::setFollowing(bool on) {
    following_ = on;
    if (on) refreshAll();
}

void ChangeMarks::refreshAll() {
    if (!following_) return;
    bool moved = false;
    // refresh comes first in the expression so every mark is refreshed; written the other way, ||
    // would skip the rest once moved is true.
    for (Mark& mark : marks_) moved = refresh(mark) || moved;
    // Picture exchanges are judged from the model against the baseline copy: driver images and the
    // grid car image of each team.
    if (baseline_)
        for (size_t t = 0; t < pictureMarks_.size(); ++t) {
            const tables::TeamRecord &now = model_.teams[t], &game = baseline_->teams[t];
            const bool changed = now.driverImageNames != game.driverImageNames ||
                                 now.gridCarImageName != game.gridCarImageName;
            if (changed == pictureMarks_[t].changed) continue;
            pictureMarks_[t].changed = changed;
            countFlip(pictureMarks_[t]);
            moved = true;
        }
    showCounts();
    if (moved) emit marksMoved();
}

bool ChangeMarks::refresh(Mark& mark) {
    if (!hasBaseline_) return false;
    const bool wasChanged = mark.changed;
    const bool changed = differs(mark);
    if (changed != wasChanged) show(mark, changed);
    // For example: off and still off gives false; on and still on gives true, since the marked
    // value may have changed again.
    return changed || wasChanged;
}

void ChangeMarks::show(Mark& mark, bool changed) {
    // Counts move only on a real flip; the look is redrawn either way.
    if (mark.changed != changed) {
        mark.changed = changed;
        countFlip(mark);
    }
    if (auto* edit = qobject_cast<FieldEdit*>(mark.box)) {
        // Starts from the saved palette, so turning the mark off restores the box exactly.
        QPalette p = mark.palette;
        if (changed) p.setColor(QPalette::Base, kChangedBase);
        edit->setPalette(p);
    }
    const QString inGame = QStringLiteral("In the game: %1").arg(mark.gameText);
    mark.box->setToolTip(changed ? inGame : QString());
    mark.box->setAccessibleDescription(
        changed ? QStringLiteral("changed; in the game: %1").arg(mark.gameText) : QString());
}

void ChangeMarks::countFlip(const Mark& mark) {
    // Called after mark.changed flipped: +1 when it came on, -1 when it went off.
    const int step = mark.changed ? 1 : -1;
    changedCount_ += step;
    if (mark.label) {
        int& inRow = rowCounts_[mark.label];
        inRow += step;
        // The font is set only when its boldness disagrees with the count, e.g. at the first
        // change of a row or when its last one goes.
        if (mark.label->font().bold() != (inRow > 0)) {
            QFont font = mark.label->font();
            font.setBold(inRow > 0);
            mark.label->setFont(font);
        }
    }
    if (mark.page >= 0) {
        int& onPage = pageCounts_[mark.page];
        onPage += step;
        // The icon is set only when its presence disagrees with the count: 0→1 adds the dot, 1→2
        // leaves it, 1→0 removes it.
        if (pages_->tabIcon(mark.page).isNull() == (onPage > 0))
            pages_->setTabIcon(mark.page, onPage > 0 ? changedTab_ : QIcon());
    }
}

void ChangeMarks::showCounts() {
    // The signal is sent only when the total differs from what was last sent, so several flips
    // that cancel out emit nothing.
    if (changedCount_ != shownCount_) {
        shownCount_ = changedCount_;
        emit changedCountChanged(changedCount_);
    }
}

const ChangeMarks::Mark* ChangeMarks::markOf(const QWidget* box) const {
    // A linear search; a null or unmarked widget gives nullptr.
    for (const Mark& mark : marks_)
        if (mark.box == box) return &mark;
    return nullptr;
}

void ChangeMarks::revert(const Mark& mark) {
    // Without a baseline there is no game value to put back, and nothing happens.
    if (baseline_) showValue(fields_, *mark.value, *baseline_);
}

int ChangeMarks::teamsWithPicturesExchanged() const {
    return int(std::count_if(pictureMarks_.begin(), pictureMarks_.end(),
                             [](const Mark& m) { return m.changed; }));
}

QWidget* ChangeMarks::exchangedPictures(int team) const {
    // Out-of-range teams give nullptr.
    if (team < 0 || team >= int(pictureMarks_.size())) return nullptr;
    const Mark& m = pictureMarks_[size_t(team)];
    return m.changed ? m.box : nullptr;
}

bool ChangeMarks::isMarked(const QString& boxName) const {
    for (const Mark& mark : marks_)
        if (mark.value->box == boxName) return mark.changed;
    return false;
}

}  // namespace pw::app
