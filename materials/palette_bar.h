// The palette bar beside the 3D view, and the palette name button above it that opens the
// palette menu.
#pragma once

#include "platform/wintypes.h"

// Lays out the children of the 3D view window; with 0 the palette bar is left out.
void LayoutPaletteBar(int show);
// Lays out the swatches of the active palette in the palette bar.
void LayoutPaletteEntries();

// The palette name button's rectangle in the client of the 3D view's frame (top 29, or 1 in
// palette edit mode; 16 high), and its hit rectangle, which starts one pixel further right.
RECT PaletteNameButtonRect(HWND frame);
RECT PaletteNameButtonHitRect(HWND frame);
// Draws the name button into the frame: state 1 raised, 2 pressed (sunken), 0 flat. Only while
// the palette bar is shown and a palette is active. The name is shortened with "..." to fit.
void DrawPaletteNameButton(HDC dc, HWND frame, int state);
// Opens the palette menu under the name button (the design's palettes, the active one checked,
// then the palette commands) and carries out the choice.
void ShowPaletteMenu();

// Menu ids of the palette menu: the palettes from kPaletteMenuFirst in list order, then the
// commands.
inline constexpr UINT kPaletteMenuFirst = 10000;
inline constexpr UINT kPaletteMenuSaveAs = 15001;
inline constexpr UINT kPaletteMenuImport = 15002;
inline constexpr UINT kPaletteMenuExport = 15003;
inline constexpr UINT kPaletteMenuOrganize = 15004;
