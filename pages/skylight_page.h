// The skylight page of the properties pane (template 3037): style, width, height and trim of the
// selected skylights or of the skylight tool's defaults, and the window components of the custom
// style in the library bar.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/tool_ids.h"

struct ObjectRecord;

namespace SkylightPage {
inline constexpr int kStyle = 101;
inline constexpr int kWidth = 50, kHeight = 51, kTrim = 52, kCategories = 200;
inline constexpr int kHeightLabel = 10013;
inline constexpr int16_t kFirstStyle = 800, kCustomStyle = 806;
inline constexpr int kFirstStyleItem = 10, kLastStyleItem = 16;
inline constexpr int16_t kSkylightTool = kToolRoofSkylight;
}  // namespace SkylightPage

// The style picture the page shows, -1 when the shown skylights differ.
extern int32_t SkylightStyleIcon;

// A style's picture (371 for an unknown style), its menu item (10-16, 0 for another style) and
// whether it has a height of its own.
int32_t SkylightStylePicture(int32_t style);
int32_t SkylightStyleItem(int32_t style);
bool SkylightStyleHasHeight(int32_t style);

void FillSkylightPropertyPage(HWND page, ObjectRecord* skylight, bool first);
HWND CreateSkylightPropertyPage();
INT_PTR SkylightPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
