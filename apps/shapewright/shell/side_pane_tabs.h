// The side pane's five tabs beside the right-hand column (object pane, layers pane, object
// library, colours, materials) and the activation button beside the current tab, which chooses
// whether taking a drawing tool brings the object pane forward.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

extern int16_t SidePaneTab;        // 0..4
// LibraryKind (library/library_state.h): 3000 custom materials, 3001 materials, 3002 colours,
// 3003 objects, 0 for the property tabs.
extern int16_t MaterialTabBuiltIn;  // 1: tab 4 shows the built-in materials, 0 the custom ones
extern int16_t ColorTabChoice;      // 1: the colour tab only moves the activation button
extern uint8_t ActivationMenuOpen;

// The window procedure of the two "ToolVTabClass" windows (window value 0: 1 the tab strip, 2 the
// activation button).
LRESULT CALLBACK ToolVTabWindowProcForModeller(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A press on either tab window at `position` (its client coordinates).
void HandleSidePaneTabClick(HWND window, UINT message, POINT position);
// The tab a press at height y of the strip hits; -1 below the fifth.
int SidePaneTabAt(int y);
