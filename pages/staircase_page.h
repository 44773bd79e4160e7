// The staircase page of the properties pane (template 3003): the heights, widths, handrails,
// skirt walls, open steps and stringers of the selected staircases, or the stairway tools'
// defaults.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace StaircasePage {
inline constexpr int kHeight = 51, kWidth = 52, kStepHeight = 53, kStepDepth = 54, kHandrailHeight = 55;
inline constexpr int kClosedStringers = 56, kLargeBase = 57;
inline constexpr int kLeftHandrail = 60, kRightHandrail = 61, kSkirtWalls = 62, kOpenSteps = 63;
}  // namespace StaircasePage

HWND CreateStaircasePropertyPage();
void FillStaircasePropertyPage(HWND page, ObjectRecord* staircase, bool first);
INT_PTR StaircasePropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
