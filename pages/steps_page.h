// The deck steps page of the properties pane (template 3015): the width, total height and
// handrails of the selected steps of the working floor's decks.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

namespace StepsPage {
inline constexpr int kWidth = 51, kTotalHeight = 52, kLeftHandrail = 60, kRightHandrail = 61;
}  // namespace StepsPage

HWND CreateStepsPropertyPage();
void FillStepsPropertyPage(HWND page, ObjectRecord* steps, bool first);
INT_PTR StepsPropertyPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
