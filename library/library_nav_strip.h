// The library navigation strip above the library panes. What is built of it so far: in the add-on
// tool group its first row names the add-on tool category, and a press on that row opens the
// category menu; on the trim library's page its first row says whether the library gives base or
// crown trims, and its menu chooses (583, 584). The other libraries' rows are not shown yet.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Each row is 17 pixels high; the row's edge is drawn sunken while its menu is open.
inline constexpr int kNavigationRowHeight = 17;
extern uint8_t NavRowPressed[3];

// The text of the strip's first row: the add-on tool category in the add-on tool group, "Base Trim
// Library" or "Crown Trim Library" on the trim page, else empty.
const char* NavigationLibraryText();

LRESULT CALLBACK LibraryNavWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The press handler of the strip, at client point (x, y).
void HandleNavigationClick(HWND window, int x, int y);
// Commands 583 (base trims) and 584 (crown trims): the trim library gives that kind, with the
// moulding group of its standard trims (100, 400), and the bar is filled again.
void ChooseTrimLibrary(int32_t command);
