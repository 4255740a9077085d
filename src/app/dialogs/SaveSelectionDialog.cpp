/*
 * Builds the save dialog's check boxes from constant tables and turns their ticks into
 * TeamFileSelection masks. Camera boxes set the bits of their camera records. Grid boxes set bit
 * `team` in the mask their column names. The global boxes and Chases set bits in globals. Each
 * "All" box is kept in step both ways: a member box's change recomputes its "All" while
 * cascadeLock_ is held, and an "All" box's change, when not locked, ticks or clears its members.
 * The select button and the first showing after selectAllOnNextShow both work through
 * tickEverything or clearEverything and then setAllSelected.
 */
#include "app/dialogs/SaveSelectionDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/tables/CameraRows.h"

namespace pw::app {

namespace {

using ownfiles::TeamFileSelection;
namespace camrows = tables::camrows;

// The camera boxes CBCam1..CBCam12, top to bottom: the rows of the pages that are camera records,
// each selecting its record.
constexpr std::array<camrows::Row, SaveSelectionDialog::kCameraBoxes> cameraRecordRows() {
    // Rows are taken in page order, skipping those without a record. This is evaluated at compile
    // time, so more record rows than kCameraBoxes would fail the build instead of writing past the
    // array.
    std::array<camrows::Row, SaveSelectionDialog::kCameraBoxes> rows{};
    int k = 0;
    for (const camrows::Row& row : camrows::kPageRows)
        if (row.record != camrows::kNoRecord) rows[k++] = row;
    return rows;
}
constexpr auto kCameraTable = cameraRecordRows();

// The per-team columns of the grid, left to right: box CB(10i + column + 1) of team i.
struct GridColumn {
    const char* caption;
    // Pointer to the TeamFileSelection mask that this column's boxes fill; selection() sets bit
    // `team` of it for each ticked box.
    uint16_t TeamFileSelection::*mask;
};
// Index c here is grid column c + 1, and c + 1 is also the last part of the box name "CB(10·team +
// c + 1)".
constexpr GridColumn kColumnTable[SaveSelectionDialog::kColumns] = {
    {"T-Cams", &TeamFileSelection::tcams},      {"Helmets", &TeamFileSelection::helmets},
    {"St. Wheels", &TeamFileSelection::wheels}, {"Arms", &TeamFileSelection::armColours},
    {"Rims", &TeamFileSelection::rimColours},   {"Type", &TeamFileSelection::tyreBrands},
    {"Name", &TeamFileSelection::shapeNames},
};

// Captions above groups of columns.
struct ColumnGroup {
    const char* caption;
    int first;
    int count;
};
// first is a 0-based index into kColumnTable, and the caption spans count columns. For example,
// "Colors" covers Arms and Rims, which are grid columns 4 and 5.
constexpr ColumnGroup kColumnGroups[] = {
    {"Positions", 0, 3}, {"Colors", 3, 2}, {"Tyre", 5, 1}, {"Slot", 6, 1}};

struct GlobalBox {
    const char* name;
    const char* caption;
    uint16_t bit;
};
// Each ticked global box ORs its bit into TeamFileSelection::globals.
constexpr GlobalBox kGlobalTable[SaveSelectionDialog::kGlobalBoxes] = {
    {"CBSTWheel", "Cockpit St. Wheel", ownfiles::GlobalCockpitWheel},
    {"CBDash", "DashBoard", ownfiles::GlobalDashboard},
    {"CBTyres", "Tyres", ownfiles::GlobalWheelPositions},
};

const QString kSelectAll = QStringLiteral("Select ALL");
const QString kUnselectAll = QStringLiteral("Unselect ALL");

// For example, numbered("CB", 23) gives "CB23".
QString numbered(const char* prefix, int n) {
    return QLatin1String(prefix) + QString::number(n);
}

QCheckBox* makeBox(const QString& name, const QString& caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

template <typename Boxes>
bool allTicked(const Boxes& boxes) {
    return std::all_of(std::begin(boxes), std::end(boxes),
                       [](const QCheckBox* b) { return b->isChecked(); });
}

}  // namespace

SaveSelectionDialog::SaveSelectionDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormSave"));
    setWindowTitle(QStringLiteral("Choose Datas to Save"));
    setModal(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);
    buildCameras(top);
    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    buildTeamGrid(right);
    buildGlobals(right);
    buildButtons(outer);

    // Centred on the screen once; afterwards it stays where the user puts it.
    outer->activate();
    // activate() computes the layout's minimum size first, so the resize never shrinks the dialog
    // below what its boxes need. Centring happens only here, not on each showing.
    resize(std::max(480, minimumWidth()), std::max(314, minimumHeight()));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void SaveSelectionDialog::buildCameras(QBoxLayout* into) {
    auto* group = new QGroupBox(QStringLiteral("Cameras"), this);
    auto* column = new QVBoxLayout(group);
    column->setSpacing(0);
    for (int k = 0; k < kCameraBoxes; ++k) {
        cameraBoxes_[k] =
            makeBox(numbered("CBCam", k + 1), QLatin1String(kCameraTable[k].label), group);
        column->addWidget(cameraBoxes_[k]);
        connect(cameraBoxes_[k], &QCheckBox::toggled, this, [this] { cameraBoxChanged(); });
    }
    // Chases and All are named CBCam13 and CBCam14, after the record boxes. Chases feeds a global
    // bit, not a camera bit.
    chases_ = makeBox(numbered("CBCam", 13), QStringLiteral("Chases"), group);
    column->addWidget(chases_);
    connect(chases_, &QCheckBox::toggled, this, [this] { cameraBoxChanged(); });
    allCameras_ = makeBox(numbered("CBCam", 14), QStringLiteral("All"), group);
    column->addWidget(allCameras_);
    connect(allCameras_, &QCheckBox::toggled, this, [this](bool on) { allCamerasChanged(on); });
    column->addStretch(1);
    into->addWidget(group);
}

void SaveSelectionDialog::buildTeamGrid(QBoxLayout* into) {
    auto* group = new QGroupBox(QStringLiteral("Teams Datas"), this);
    auto* grid = new QGridLayout(group);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(4);
    // Grid columns: 0 the team label, 1..7 the per-team boxes, 8 the row's "All".
    for (const ColumnGroup& g : kColumnGroups)
        grid->addWidget(new QLabel(QLatin1String(g.caption), group), 0, g.first + 1, 1, g.count,
                        Qt::AlignCenter);
    for (int c = 0; c < kColumns; ++c)
        grid->addWidget(new QLabel(QLatin1String(kColumnTable[c].caption), group), 1, c + 1,
                        Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("All"), group), 1, kColumns + 1, Qt::AlignCenter);

    for (int team = 0; team < kTeams; ++team) {
        // Rows 0 and 1 hold the group and column captions, so team rows start at 2.
        const int row = team + 2;
        teamLabels_[team] = new QLabel(group);
        teamLabels_[team]->setObjectName(numbered("Label", team + 1));
        grid->addWidget(teamLabels_[team], row, 0);
        for (int c = 0; c < kColumns; ++c) {
            // For example, team 2, column 4 gives "CB25". Ten names per team leave the ends 8 to
            // 10 unused.
            QCheckBox* box = makeBox(numbered("CB", 10 * team + c + 1), QString(), group);
            grid_[team][c] = box;
            grid->addWidget(box, row, c + 1, Qt::AlignCenter);
            connect(box, &QCheckBox::toggled, this, [this, team] { gridBoxChanged(team); });
        }
        // Row "All" boxes are named CBA1, CBA11, CBA21 and so on.
        rowAll_[team] = makeBox(numbered("CBA", 10 * team + 1), QString(), group);
        grid->addWidget(rowAll_[team], row, kColumns + 1, Qt::AlignCenter);
        connect(rowAll_[team], &QCheckBox::toggled, this,
                [this, team](bool on) { rowAllChanged(team, on); });
    }
    into->addWidget(group, 1);
}

void SaveSelectionDialog::buildGlobals(QBoxLayout* into) {
    auto* group = new QGroupBox(QStringLiteral("Global Datas (Misc. Positions)"), this);
    auto* row = new QHBoxLayout(group);
    // The global boxes have no "All" box and take part in no cascade.
    for (int g = 0; g < kGlobalBoxes; ++g) {
        globals_[g] = makeBox(QLatin1String(kGlobalTable[g].name),
                              QLatin1String(kGlobalTable[g].caption), group);
        row->addWidget(globals_[g]);
    }
    into->addWidget(group);
}

void SaveSelectionDialog::buildButtons(QBoxLayout* into) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    selectButton_ = new QPushButton(kSelectAll, this);
    selectButton_->setObjectName(QStringLiteral("LMDButton2"));
    // Only Save is the default button, so Enter in the dialog presses Save and never Select ALL.
    selectButton_->setAutoDefault(false);
    connect(selectButton_, &QPushButton::clicked, this, [this] { toggleSelectAll(); });
    row->addWidget(selectButton_);
    saveButton_ = new QPushButton(QStringLiteral("Save"), this);
    saveButton_->setObjectName(QStringLiteral("LMDButton1"));
    saveButton_->setDefault(true);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        // Hidden first, so the file dialog that follows is not covered by it.
        hide();
        // The signal is emitted before the handler runs; both see the dialog already hidden.
        emit saveRequested();
        if (saveHandler_) saveHandler_();
    });
    row->addWidget(saveButton_);
    into->addLayout(row);
}

ownfiles::TeamFileSelection SaveSelectionDialog::selection() const {
    TeamFileSelection s;
    for (int k = 0; k < kCameraBoxes; ++k)
        if (cameraBoxes_[k]->isChecked()) s.cameras |= uint16_t(1u << kCameraTable[k].record);
    if (chases_->isChecked()) s.globals |= ownfiles::GlobalChases;
    for (int g = 0; g < kGlobalBoxes; ++g)
        if (globals_[g]->isChecked()) s.globals |= kGlobalTable[g].bit;
    for (int team = 0; team < kTeams; ++team)
        for (int c = 0; c < kColumns; ++c)
            if (grid_[team][c]->isChecked()) s.*kColumnTable[c].mask |= uint16_t(1u << team);
    return s;
}

void SaveSelectionDialog::setTeamLabel(int team, const QString& caption) {
    // A team number outside 0..10 is ignored.
    if (team >= 0 && team < kTeams) teamLabels_[team]->setText(caption);
}

void SaveSelectionDialog::selectAllOnNextShow() {
    selectOnShow_ = true;
}

void SaveSelectionDialog::showSelection() {
    show();
    raise();
    activateWindow();
}

void SaveSelectionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;  // restored from the task bar, not shown by the program
    // selectOnShow_ is used up by any showing the program makes, whether or not it asked for
    // ticking.
    if (selectOnShow_) {
        tickEverything();
        setAllSelected(true);
    }
    selectOnShow_ = false;
}

void SaveSelectionDialog::cameraBoxChanged() {
    // "All" is ticked only when all twelve record boxes and Chases are ticked. The lock keeps
    // allCamerasChanged from treating the toggled signal that setChecked emits as a user click.
    const bool all = allTicked(cameraBoxes_) && chases_->isChecked();
    cascadeLock_ = true;
    allCameras_->setChecked(all);
    cascadeLock_ = false;
}

void SaveSelectionDialog::allCamerasChanged(bool ticked) {
    // Returns when the change came from cameraBoxChanged.
    if (cascadeLock_) return;
    // The state the "All" box was given, not its state as we go: each box changed below makes
    // "All" follow the camera boxes for a moment.
    for (QCheckBox* box : cameraBoxes_) box->setChecked(ticked);
    // Chases is set last, and its cameraBoxChanged brings "All" back to the given state after the
    // brief changes the boxes above caused.
    chases_->setChecked(ticked);
}

void SaveSelectionDialog::gridBoxChanged(int team) {
    // As for the cameras: the row's "All" follows the row's seven boxes, under the lock.
    const bool all = allTicked(grid_[team]);
    cascadeLock_ = true;
    rowAll_[team]->setChecked(all);
    cascadeLock_ = false;
}

void SaveSelectionDialog::rowAllChanged(int team, bool ticked) {
    if (cascadeLock_) return;
    // Each box set here calls gridBoxChanged, which moves the row's "All" under the lock. The last
    // box leaves it at ticked.
    for (QCheckBox* box : grid_[team]) box->setChecked(ticked);
}

void SaveSelectionDialog::toggleSelectAll() {
    // The lock must be off here, so that the "All" boxes that tickEverything ticks pass the change
    // on to their members.
    cascadeLock_ = false;
    if (allSelected_)
        clearEverything();
    else
        tickEverything();
    setAllSelected(!allSelected_);
}

void SaveSelectionDialog::tickEverything() {
    // The "All" boxes tick the boxes they govern.
    allCameras_->setChecked(true);
    for (QCheckBox* box : rowAll_) box->setChecked(true);
    for (QCheckBox* box : globals_) box->setChecked(true);
}

void SaveSelectionDialog::clearEverything() {
    // The "All" boxes follow the boxes they govern.
    chases_->setChecked(false);
    for (QCheckBox* box : cameraBoxes_) box->setChecked(false);
    for (const auto& row : grid_)
        for (QCheckBox* box : row) box->setChecked(false);
    for (QCheckBox* box : globals_) box->setChecked(false);
}

void SaveSelectionDialog::setAllSelected(bool selected) {
    allSelected_ = selected;
    // The button text names what the next click does.
    selectButton_->setText(selected ? kUnselectAll : kSelectAll);
}

}  // namespace pw::app
