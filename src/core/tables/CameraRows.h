#pragma once

#include <QList>
#include <QString>
#include <array>

// The onboard-camera rows of the window, once for every user: the records of the model, the
// defaults, the pages, the save selection, the preview and the table of values.
//
// A row is named by its FieldId base. Its fields are base + 10 x column: X, Y, Z, Dir., Pitch,
// Roll (the Cameras page), then the four detail values (the Details page). The chase row has two
// fields of its own, 101 (Y) and 102 (Z).
namespace pw::tables::camrows {

constexpr int kChase = 101;
constexpr int kChaseY = 101;
constexpr int kChaseZ = 102;
constexpr int kPositionsTabBox = 103;  // the disabled "Positions Tab" box, not a value
constexpr int kVirtual = 104;
constexpr int kCockpit = 105;
constexpr int kTCam = 106;
constexpr int kTCamY = 116;  // no field of their own: team 0's T-Cam fields stand in
constexpr int kTCamZ = 126;

constexpr int kColumnCount = 10;     // X .. Roll, then the four detail columns
constexpr int kPageColumnCount = 6;  // the Cameras page's columns, X .. Roll
constexpr int kNoRecord = -1;        // a row without a camera record of the game

struct Row {
    int base;           // FieldId base
    const char* label;  // the row's caption
    int record;         // index into EditorModel::cameras, or kNoRecord
};

// Rows in the order the Cameras and Details pages list them.
constexpr std::array<Row, 14> kPageRows = {{{kCockpit, "Cockpit", 0},
                                            {kTCam, "T-Cam", 11},
                                            {2, "Camera 1", 2},
                                            {3, "Camera 2", 3},
                                            {4, "Camera 3", 4},
                                            {5, "Camera 4", 5},
                                            {6, "Camera 5", 6},
                                            {7, "Camera 6", 7},
                                            {8, "Camera 7", 8},
                                            {9, "Camera 8", 9},
                                            {10, "Camera 9", 10},
                                            {1, "Camera 10", 1},
                                            {kChase, "Chase Cameras", kNoRecord},
                                            {kVirtual, "Virtual Cam", kNoRecord}}};

// FieldId base of camera record r (0..11): 0 Cockpit, 1 Camera 10, 2..10 Camera 1..9, 11 T-Cam.
constexpr int recordBase(int record) {
    return record == 0 ? kCockpit : record == 11 ? kTCam : record;
}

// The row a FieldId belongs to: 1..100 give n mod 10 (0 counts as 10), 101 and 102 the chase
// row, 104/105/106 + 10k their rows. Other values (a row itself included) come back as they are.
int CameraRow(int fieldId);

// The caption of a row ("Camera", for a number that is no row).
QString rowLabel(int row);

// The FieldIds a row of the Cameras page may hold: X to Roll, or Y and Z for the chase row.
// (The T-Cam row has no Y and Z boxes of its own; callers skip ids without a box.)
QList<int> pageFieldIds(const Row& row);

// The column (0..9) of a FieldId of a record's or the Virtual Cam's row; -1 for the chase fields
// and numbers that are no field.
int columnOfField(int fieldId);

}  // namespace pw::tables::camrows
