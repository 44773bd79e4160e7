// The floor page of the properties pane (template PROP_FLOOR): the thickness, automatic
// dimensions and reflectivity of the selected floors and cut-outs, their net area, and the
// thickness default of the floor, floor cut-out and deck cut-out tools.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace FloorPage {
inline constexpr int kTitle = 10020, kThickness = 51, kThicknessLabel = 10003;
inline constexpr int kCalcArea = 52, kAreaLabel = 10004, kAreaText = 10005;
inline constexpr int kAutoDim = 64;
}  // namespace FloorPage

HWND CreateFloorPropertyPage();
void FillFloorPropertyPage(HWND page, ObjectRecord* floor, bool first);
INT_PTR FloorPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
