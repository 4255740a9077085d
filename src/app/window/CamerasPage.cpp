/*
 * Builds the Cameras tab as a grid inside one group. Each camera row gets a caption panel in
 * column 0 and number boxes under the X to Roll headers, all registered by name. A box's field id
 * is the row's base plus 10 times its column. The chase row has only Y and Z boxes and the "Rear
 * Cam" switch. The T-Cam row gives its Y and Z cells to a disabled box. A Default button sits
 * under the group.
 */
#include "app/window/CamerasPage.h"

#include <QVBoxLayout>

#include "app/widgets/FieldEdit.h"
#include "app/widgets/LabelPanel.h"
#include "app/widgets/PageKit.h"
#include "app/window/CameraRows.h"
#include "app/window/ComponentNames.h"

namespace pw::app {

namespace {
constexpr int kLabelWidth = 96;
const char* const kColumns[] = {"X", "Y", "Z", "Dir.", "Pitch", "Roll"};
}  // namespace

CamerasPage::CamerasPage(FieldRegistry& registry, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabCameras"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    QGridLayout* grid = nullptr;
    QWidget* box = kit::group(QStringLiteral("Camera Positions"), this, &grid);
    // Row 0 holds the headers in columns 1 to 6. Column 0 is left for the captions.
    for (int c = 0; c < 6; ++c) grid->addWidget(kit::header(kColumns[c], box), 0, c + 1);

    int line = 1;
    for (const camrows::Row& row : camrows::kPageRows) {
        grid->addWidget(
            kit::panel(registry, names::cameraRowLabel(row.base), row.label, kLabelWidth, box),
            line, 0);
        // The chase row fills only the Y and Z cells. Its switch spans the three cells from Dir.
        // to Roll.
        if (row.base == camrows::kChase) {
            grid->addWidget(kit::edit(registry, names::cameraField(camrows::kChaseY),
                                      kit::kNarrowFieldWidth, true, box),
                            line, 2);
            grid->addWidget(kit::edit(registry, names::cameraField(camrows::kChaseZ),
                                      kit::kNarrowFieldWidth, true, box),
                            line, 3);
            // The switch is kept in switch_ so it can be reached after construction. It is two
            // pixels taller than a row.
            switch_ = kit::button(QStringLiteral("Rear Cam"), box, QStringLiteral("Switch"));
            switch_->setFixedHeight(kit::kRowHeight + 2);
            grid->addWidget(switch_, line, 4, 1, 3);
        } else {
            for (int c = 0; c < 6; ++c) {
                // For example, a row with base 3 gets ids 3, 13, 23, 33, 43 and 53 for X to Roll.
                const int id = row.base + 10 * c;
                if (row.base == camrows::kTCam && c == 1) {
                    // This box spans the Y and Z cells: two narrow widths plus 2 for the gap
                    // between them. It is disabled and holds fixed text, not a number.
                    FieldEdit* box103 =
                        kit::edit(registry, names::cameraField(camrows::kPositionsTabBox),
                                  2 * kit::kNarrowFieldWidth + 2, false, box);
                    box103->setText(QStringLiteral("Positions Tab"));
                    box103->setEnabled(false);
                    box103->setAlignment(Qt::AlignCenter);
                    QFont small = box103->font();
                    small.setPointSizeF(6.5);
                    box103->setFont(small);
                    grid->addWidget(box103, line, 2, 1, 2);
                    continue;
                }
                // The Z cell is already covered by the box spanning from Y, so nothing is placed
                // there.
                if (row.base == camrows::kTCam && c == 2) continue;
                grid->addWidget(
                    kit::edit(registry, names::cameraField(id), kit::kNarrowFieldWidth, true, box),
                    line, c + 1);
            }
        }
        ++line;
    }
    layout->addWidget(box);
    // Kept in default_ so it can be reached after construction, like the switch.
    default_ = kit::button(QStringLiteral("Default"), this, QStringLiteral("DefaultCams"));
    layout->addWidget(kit::buttonRow({default_}, this));
    layout->addStretch(1);
}

}  // namespace pw::app
