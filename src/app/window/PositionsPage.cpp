/*
 * Builds the Positions page: three group boxes stacked top to bottom, for cockpit, misc and wheel
 * positions. Each is a grid of numeric fields added to the shared registry under names from the
 * names namespace, plus a row of Default buttons that the page only creates and keeps.
 */
#include "app/window/PositionsPage.h"

#include <QPainter>
#include <QVBoxLayout>

#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/PageKit.h"
#include "app/window/ComponentNames.h"

namespace pw::app {

namespace {

// A top view of a car with its four wheels, to show which block of fields is which wheel.
QPixmap carSketch() {
    // 44 by 84 pixels on a transparent fill, so only the drawn car shows over the group's
    // background.
    QPixmap pixmap(44, 84);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 40, 40));
    p.drawRoundedRect(QRectF(15, 4, 14, 76), 6, 6);  // body, nose at the top
    p.drawRect(QRectF(8, 4, 28, 5));                 // front wing
    p.drawRect(QRectF(10, 72, 24, 7));               // rear wing
    p.setBrush(QColor(30, 30, 30));
    // The two upper wheels, nearer the nose, are drawn a little smaller (9 by 16) than the two
    // lower ones (10 by 18).
    for (QRectF wheel : {QRectF(3, 14, 9, 16), QRectF(32, 14, 9, 16), QRectF(2, 54, 10, 18),
                         QRectF(32, 54, 10, 18)})
        p.drawRoundedRect(wheel, 2, 2);
    return pixmap;
}

}  // namespace

PositionsPage::PositionsPage(FieldRegistry& registry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabPositions"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(cockpitGroup(registry));
    layout->addWidget(miscGroup(registry));
    layout->addWidget(wheelGroup(registry));
    // The stretch takes any spare height, so the groups stay packed at the top.
    layout->addStretch(1);
}

QWidget* PositionsPage::cockpitGroup(FieldRegistry& registry) {
    QGridLayout* grid = nullptr;
    QWidget* box = kit::group(QStringLiteral("Cockpit Positions"), this, &grid);
    const char* axes[] = {"X", "Y", "Z"};
    // Row 0 holds the axis headers over columns 1 to 3; column 0 holds the row captions.
    for (int a = 0; a < 3; ++a) grid->addWidget(kit::header(axes[a], box), 0, a + 1);
    grid->addWidget(new QLabel(QStringLiteral("Steering Wheel"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Dash Boards"), box), 2, 0);
    for (int a = 0; a < 3; ++a) {
        grid->addWidget(
            kit::edit(registry, names::cockpitWheel(a), kit::kNarrowFieldWidth, true, box), 1,
            a + 1);
        grid->addWidget(
            kit::edit(registry, names::cockpitDash(a), kit::kNarrowFieldWidth, true, box), 2,
            a + 1);
    }
    defaultCockpit_ =
        kit::button(QStringLiteral("Default Cockpit"), box, QStringLiteral("DefaultCockpit"));
    // The button row spans all five columns of row 3. Column 4 holds no field and takes the spare
    // width, so the narrow fields stay at the left.
    grid->addWidget(kit::buttonRow({defaultCockpit_}, box), 3, 0, 1, 5);
    grid->setColumnStretch(4, 1);
    return box;
}

QWidget* PositionsPage::miscGroup(FieldRegistry& registry) {
    QGridLayout* grid = nullptr;
    QWidget* box = kit::group(QStringLiteral("Misc. Positions"), this, &grid);
    const char* pairs[] = {"T-Cam", "Helmets", "St. Wheel"};
    for (int g = 0; g < 3; ++g) {
        // Each of the three titles spans two columns, so group g covers columns 1+2g and 2+2g:
        // T-Cam uses 1-2, Helmets 3-4 and St. Wheel 5-6, with the Y and Z headers beneath them in
        // row 1.
        grid->addWidget(kit::header(pairs[g], box), 0, 1 + 2 * g, 1, 2);
        grid->addWidget(kit::header(QStringLiteral("Y"), box), 1, 1 + 2 * g);
        grid->addWidget(kit::header(QStringLiteral("Z"), box), 1, 2 + 2 * g);
    }
    // The eleven team rows start below the two header rows, so team i sits on grid row i+2 and the
    // last team, 10, on row 12.
    for (int i = 0; i < 11; ++i) {
        const int line = i + 2;
        grid->addWidget(
            kit::panel(registry, names::positionsCaption(i), kit::teamCaptions()[i], 60, box), line,
            0);
        const QString fields[] = {names::tcamY(i),   names::tcamZ(i),  names::helmetY(i),
                                  names::helmetZ(i), names::wheelY(i), names::wheelZ(i)};
        // The six fields fill columns 1 to 6 in the order of the headers: T-Cam Y and Z, then
        // Helmet Y and Z, then Wheel Y and Z.
        for (int c = 0; c < 6; ++c)
            grid->addWidget(kit::edit(registry, fields[c], kit::kNarrowFieldWidth, true, box), line,
                            c + 1);
    }
    defaultTCam_ = kit::button(QStringLiteral("Default T-Cam"), box, QStringLiteral("DefaultTcam"));
    defaultHelmet_ =
        kit::button(QStringLiteral("Default Helmet"), box, QStringLiteral("DefaultHelmet"));
    defaultWheel_ =
        kit::button(QStringLiteral("Default Wheel"), box, QStringLiteral("DefaultExtSW"));
    // Row 13 is the first free row after the team rows; the button row spans the caption column
    // and all six field columns.
    grid->addWidget(kit::buttonRow({defaultTCam_, defaultHelmet_, defaultWheel_}, box), 13, 0, 1,
                    7);
    return box;
}

QWidget* PositionsPage::wheelGroup(FieldRegistry& registry) {
    QGridLayout* grid = nullptr;
    QWidget* box = kit::group(QStringLiteral("Wheel Positions"), this, &grid);
    const char* axes[] = {"X", "Y", "Z"};
    // Wheels 2 and 4 on the left, 1 and 3 on the right; 1 and 2 are the front wheels (top row).
    auto addWheel = [&](int wheel, int line, int column) {
        for (int a = 0; a < 3; ++a) {
            grid->addWidget(kit::header(axes[a], box), line, column + a);
            grid->addWidget(
                kit::edit(registry, names::tyrePosition(3 * wheel - 2 + a), 32, true, box),
                line + 1, column + a);
        }
    };
    // Left wheels take columns 0-2 and right wheels columns 4-6; the front wheels use rows 0-1 and
    // the rear wheels rows 2-3.
    addWheel(2, 0, 0);
    addWheel(4, 2, 0);
    addWheel(1, 0, 4);
    addWheel(3, 2, 4);
    auto* picture = new QLabel(box);
    picture->setObjectName(QStringLiteral("ImageWheelPositions"));
    picture->setPixmap(carSketch());
    picture->setAlignment(Qt::AlignCenter);
    // The sketch spans all four rows in column 3, between the left and right blocks.
    grid->addWidget(picture, 0, 3, 4, 1);
    defaultTyrePositions_ =
        kit::button(QStringLiteral("Default"), box, QStringLiteral("DefaultTP"));
    // Column 7 stays empty and takes the stretch, so the blocks keep their natural width at the
    // left.
    grid->addWidget(kit::buttonRow({defaultTyrePositions_}, box), 4, 0, 1, 8);
    grid->setColumnStretch(7, 1);
    return box;
}

}  // namespace pw::app
