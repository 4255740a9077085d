#include "app/window/CameraRows.h"

namespace pw::app::camrows {

// Each camera row maps to one quick-camera button, except the chase row, which has two: 12 for
// rear and 13 for front.
int quickButtonOfRow(int row, bool chaseFront) {
    switch (row) {
        case kCockpit:
            return 0;
        case kTCam:
            return 1;
        case 1:
            return 11;
        case kChase:
            return chaseFront ? 13 : 12;
        case kVirtual:
            return 14;
        default:
            return row;  // rows 2..10 are buttons "1".."9"
    }
}

// Reverses quickButtonOfRow, except that buttons 12 and 13 both give the chase row.
int rowOfQuickButton(int button) {
    switch (button) {
        case 0:
            return kCockpit;
        case 1:
            return kTCam;
        case 11:
            return 1;
        case 12:
        case 13:
            return kChase;
        case 14:
            return kVirtual;
        default:
            // Any button not named above, 2 to 10 among them, gives the row of the same number.
            return button;
    }
}

// Button 12 is "R" for rear and 13 is "F" for front, as quickButtonOfRow assigns them.
QString quickButtonCaption(int button) {
    switch (button) {
        case 0:
            return QStringLiteral("C");
        case 1:
            return QStringLiteral("T");
        case 12:
            return QStringLiteral("R");
        case 13:
            return QStringLiteral("F");
        case 14:
            return QStringLiteral("V");
        default:
            return QString::number(button - 1);  // 2..11 -> "1".."10"
    }
}

}  // namespace pw::app::camrows
