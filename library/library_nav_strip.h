// The library navigation strip above the library panes. What is built of it so far: in the add-on
// tool group its first row names the add-on tool category, and a press on that row opens the
// category menu. The other libraries' rows are not shown yet.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Each row is 17 pixels high; the row's edge is drawn sunken while its menu is open.
inline constexpr int kNavigationRowHeight = 17;
extern uint8_t NavRowPressed[3];

// The text of the strip's first row: the add-on tool category in the add-on tool group, else empty.
const char* NavigationLibraryText();

LRESULT CALLBACK LibraryNavWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The press handler of the strip, at client point (x, y).
void HandleNavigationClick(HWND window, int x, int y);
