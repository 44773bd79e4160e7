// The railing page of the properties pane (template 3004): the handrail height, baluster spacing
// and posts of the selected railings, their curve commands, or the railing tools' defaults.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace RailingPage {
inline constexpr int kHandrailGroup = 10020, kHeight = 51, kHeightLabel = 10003;
inline constexpr int kBalusterGroup = 10021, kSpacing = 53, kSpacingLabel = 10005;
inline constexpr int kPost = 60;
}  // namespace RailingPage

HWND CreateRailingPropertyPage();
void FillRailingPropertyPage(HWND page, ObjectRecord* railing, bool first);
INT_PTR RailingPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
