// "Grid Properties": the sheet of the plan grid's spacing, snap spacing, minor lines and style.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// The style chosen on the style page between its messages: 1 lines, 2 dots.
extern int16_t GridStyleChoice;

inline constexpr int kGridSpacingPageId = 1004;
inline constexpr int kGridStylePageId = 1060;

// Runs the sheet over the active design; positive after OK (the settings written), 0 after
// Cancel or without a design.
INT_PTR CALLBACK GridSpacingPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
// A program's own spacing page procedure may stand for the editor's (its thin entry over it).
INT_PTR ShowGridPropertiesSheet(DLGPROC spacingPage = GridSpacingPageProc);

INT_PTR CALLBACK GridStylePageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

// The style preview: white, framed black, lines (style 1) or dots (style 2) every 10 pixels.
void DrawGridStylePreview(HDC dc, const RECT& area, int16_t style);
