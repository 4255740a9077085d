/*
 * Lays out the command strip in two rows. The top row holds Import All, Export All, the status box
 * and the change count. The bottom row holds the "Quickcam :" caption and the quick-camera bar.
 * Each part gets an object name. Callers reach the buttons and the bar through the accessors, and
 * the status and change count through their setters and getters.
 */
#include "app/window/CommandStrip.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/window/QuickCamBar.h"

namespace pw::app {

CommandStrip::CommandStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CommandStrip"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 4, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    import_ = new QPushButton(QStringLiteral("Import All"), this);
    import_->setObjectName(QStringLiteral("LMDImport"));
    import_->setToolTip(QStringLiteral("Read every value from the game (Ctrl+I)"));
    export_ = new QPushButton(QStringLiteral("Export All"), this);
    export_->setObjectName(QStringLiteral("LMDExport"));
    export_->setToolTip(QStringLiteral("Write every value into the game's files (Ctrl+E)"));
    status_ = new QLineEdit(this);
    status_->setObjectName(QStringLiteral("StatusBox"));
    // Read-only with no focus, the status box shows text but cannot be typed into or tabbed to.
    status_->setReadOnly(true);
    status_->setFocusPolicy(Qt::NoFocus);
    changes_ = new QLabel(this);
    changes_->setObjectName(QStringLiteral("ChangeCount"));
    auto* caption = new QLabel(QStringLiteral("Quickcam :"), this);
    caption->setObjectName(QStringLiteral("LabelQuickcam"));
    quickCams_ = new QuickCamBar(this);
    grid->addWidget(import_, 0, 0);
    grid->addWidget(export_, 0, 1);
    grid->addWidget(status_, 0, 2);
    grid->addWidget(changes_, 0, 3);
    grid->addWidget(caption, 1, 0);
    // The quick-camera bar spans columns 1 to 3, under Export All, the status box and the count.
    grid->addWidget(quickCams_, 1, 1, 1, 3);
    // Only column 2 stretches, so any extra width goes to the status box.
    grid->setColumnStretch(2, 1);
}

void CommandStrip::setStatus(const QString& text) {
    status_->setText(text);
}

QString CommandStrip::status() const {
    return status_->text();
}

void CommandStrip::setChangeCount(int count) {
    // For example, 0 shows nothing, 1 shows "1 change" and 12 shows "12 changes". Any count other
    // than 0 or 1 takes the plural form.
    changes_->setText(count == 0   ? QString()
                      : count == 1 ? QStringLiteral("1 change")
                                   : QStringLiteral("%1 changes").arg(count));
}

QString CommandStrip::changeCount() const {
    // Returns the shown text, so it is empty when the count is zero.
    return changes_->text();
}

}  // namespace pw::app
