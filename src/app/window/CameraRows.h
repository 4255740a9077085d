#pragma once

#include <QString>

#include "core/tables/CameraRows.h"

namespace pw::app {

// The camera rows (tables::camrows) and the quick-camera bar's buttons that stand for them.
namespace camrows {

using namespace tables::camrows;

constexpr int kQuickButtonCount = 15;

// The quick-camera button standing for a row; the chase row's depends on the view side.
int quickButtonOfRow(int row, bool chaseFront);
// The row a quick-camera button selects.
int rowOfQuickButton(int button);
// Captions "C", "T", "1".."10", "R", "F", "V".
QString quickButtonCaption(int button);

}  // namespace camrows
}  // namespace pw::app
