// The window page of the properties pane (template 3001): style, size, elevation and trim of the
// selected windows or of the window tool's defaults, the grill of the plain grill style with its
// preview, the flips, and the window components of the custom style in the library bar.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;

namespace WindowPage {
inline constexpr int kStyle = 101;
inline constexpr int kWidth = 50, kHeight = 53, kElevation = 54, kTrim = 51;
inline constexpr int kGrillLabel = 10016, kGrillPreview = 103, kGrillRows = 68, kGrillColumns = 69;
inline constexpr int kFlipHorizontally = 66, kFlipVertically = 67, kCategories = 200;
inline constexpr int kFirstStyleItem = 350, kLastStyleItem = 369;
inline constexpr int16_t kGrillStyle = 600, kCustomStyle = 626;
inline constexpr int kMaxGrillCount = 4;
}  // namespace WindowPage

// The style picture the page shows (-1 when the shown windows differ) and its grill pair,
// columns then rows (each -1 when they differ).
extern int32_t WindowStyleIcon;
extern int16_t WindowPageGrill[2];

// The style table: a style's picture (the grill style shows 350 for 0 columns and 1 row, else
// 351; unknown styles 299), the style a menu item gives (0 for none), and whether the style's
// height is its width.
int32_t WindowStylePicture(int32_t style, int32_t columns, int32_t rows);
int16_t WindowStyleOfItem(int32_t item);
bool IsFixedHeightWindowStyle(int32_t style);
// The grill pair after menu item 350 (0 x 1) or 351 (2 x 2 out of 0 x 1), for a pair as it was.
void GrillPairAfterItem(int32_t item, int16_t* columns, int16_t* rows);

void FillWindowPropertyPage(HWND page, ObjectRecord* window, bool first);
HWND CreateWindowPropertyPage();
INT_PTR WindowPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
