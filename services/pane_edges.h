// The one-pixel edges the panes draw around their buttons and areas: raised, sunken and flat.
// Each does nothing when the window, the device context or the rectangle is missing; the
// rectangle's right and bottom lines are part of the edge.
#pragma once

#include "platform/wintypes.h"

void DrawRaisedEdge(HWND window, HDC dc, const RECT* rect);
void DrawSunkenEdge(HWND window, HDC dc, const RECT* rect);
// All four lines in the button-face colour, wiping a raised or sunken edge.
void DrawFlatEdge(HWND window, HDC dc, const RECT* rect);
// The etched dividers of the strips and groups.
// A shadow line at x = right - 1 and a highlight line at x = right, from top + 2 to bottom - 3.
void DrawVerticalDivider(HWND window, HDC dc, const RECT* rect);
// A shadow line at y = bottom - 1 and a highlight line at y = bottom, from left + 1 to right + 1.
void DrawHorizontalDivider(HWND window, HDC dc, const RECT* rect);

// The whole bitmap at (x, y) through a memory context of the same mapping mode, its size
// converted from device to logical units. Nothing without a context or a bitmap.
void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y);
// The same for a bitmap resource of the program (from the localised resources when they are
// loaded), loaded for the call and freed after it; false when the resource is missing.
bool DrawBitmapResourceAt(HDC dc, int id, int x, int y);
