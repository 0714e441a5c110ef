#pragma once

// Written by lumisto-imagegen together with the cursor pictures; do not edit.

#include <QPoint>

// Hot spots of the cursors ":/CURSOR/<name>" in 32 x 32 pixels (the @2x
// pictures have twice the size and the same hot spots in logical pixels).
constexpr QPoint CursorHotSpot_FOCUR_HAND{16, 17};
constexpr QPoint CursorHotSpot_FOCUR_LINK{14, 2};
constexpr QPoint CursorHotSpot_FOCUR_PICK{2, 29};
constexpr QPoint CursorHotSpot_CAT_DRAG_COPY{1, 1};
