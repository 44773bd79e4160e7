// The door page of the properties pane (template 3002): style, size, elevation, trim and swing
// of the selected doors or of the door tool's defaults, the flip, and the door components of the
// custom style in the library bar.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

namespace DoorPage {
inline constexpr int kStyle = 101;
inline constexpr int kWidth = 50, kTrim = 51, kSwing = 52, kHeight = 53, kElevation = 54;
inline constexpr int kFlip = 66, kCategories = 200;
inline constexpr int kSwingLabel = 10016, kDegreeLabel = 10017, kUpperLine = 10018, kLowerLine = 10019;
inline constexpr int kFirstPicture = 450, kLastPicture = 462;
inline constexpr int16_t kCustomStyle = 512;
}  // namespace DoorPage

// The style picture the page shows (450-462), -1 when the shown doors differ.
extern int32_t DoorStyleIcon;

// A style's picture (299 for an unknown style) and the style of a picture (500 for another id).
int32_t DoorStylePicture(int32_t style);
int16_t DoorStyleOfPicture(int32_t picture);
// The swing side of a swing typed in whole degrees: 4 from -360 to -180 (both exclusive) and from
// 0 to 180, else 0.
int16_t DoorSwingSide(int32_t degrees);

void FillDoorPropertyPage(HWND page, ObjectRecord* door, bool first);
HWND CreateDoorPropertyPage();
INT_PTR DoorPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
