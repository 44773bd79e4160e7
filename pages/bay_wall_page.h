// The bay wall page of the properties pane (template "PROP_BAYWALL"): the bay tool's width,
// depth and style for the next bay. It shows no objects and records no undo step.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace BayWallPage {
inline constexpr int kStyle = 101, kWidth = 60, kDepth = 61;
inline constexpr int kStylePictures = 680;  // style 0: 680, style 1: 681
}  // namespace BayWallPage

void FillBayWallPropertyPage(HWND page, ObjectRecord* object, bool first);
HWND CreateBayWallPropertyPage();
INT_PTR BayWallPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// The picture the style button shows now.
int BayWallPageStylePicture();
