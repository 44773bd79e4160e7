// The wall accessory page of the properties pane (template 3035): size, elevation, wall offset
// and translucency of the selected accessories, and the AutoSize button that sizes them to the
// next door or window pressed in the plan.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

namespace AccessoryPage {
inline constexpr int kWidth = 50, kHeight = 51, kWallOffset = 52, kElevation = 53;
inline constexpr int kTransparency = 500, kPercent = 501;
inline constexpr int kAutoSize = 60;
// No button of the template has these ids; the procedure still handles them.
inline constexpr int kFlipHorizontally = 66, kFlipVertically = 67;
}  // namespace AccessoryPage

// The transparency the page steps from (0 opaque to 255); for the run only.
extern float AccessoryPageTransparency;

void FillAccessoryPropertyPage(HWND page, ObjectRecord* accessory, bool first);
HWND CreateAccessoryPropertyPage();
INT_PTR AccessoryPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
