// The palette bar beside the 3D view: the active palette as 15 section headers, each followed by
// its group's 10 swatches in two columns, with a vertical scroll bar; the palette name button
// above it that opens the palette menu; showing and hiding the bar inside the 3D view's frame,
// and the palette edit mode, in which the frame shrinks to the bar alone.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

// ----- sizes (pixels) -----
inline constexpr int kSwatchSize = 50;
inline constexpr int kSwatchRowStep = 49;
inline constexpr int kSectionHeaderWidth = 100;
inline constexpr int kSectionHeaderHeight = 15;
// One expanded group: 5 rows of swatches.
inline constexpr int kExpandedGroupHeight = 5 * kSwatchRowStep;
// A click on a header at this x or further right is on its arrow.
inline constexpr int kSectionArrowX = 85;
// The palette bar's control id in the 3D view's frame.
inline constexpr int kPaletteBarId = 134;

// The menu of a section header.
inline constexpr UINT kSectionMenuRename = 10001;
inline constexpr UINT kSectionMenuToggle = 10002;
inline constexpr UINT kSectionMenuExpandAll = 10003;
inline constexpr UINT kSectionMenuCollapseAll = 10004;

// The palette edit mode and the pressed look of the name button.
extern uint8_t PaletteEditModeOn;
extern uint8_t PaletteNameButtonPressed;

// The window procedures of "PaletteBarClass" and "PaletteDividerClass" (a section header).
LRESULT PaletteBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PaletteDividerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows (1) or hides (0) the palette bar inside the 3D view's frame and gives the render window
// the rest of the width.
void LayoutPaletteBar(int show);
// Rebuilds the section headers and swatches of the bar from the active palette (the bar is
// hidden during the rebuild) and sets the scroll range, keeping the scroll position where it
// still fits. Without an active design or plan window the bar is left empty.
void LayoutPaletteEntries();
// Makes the header when `ordinal` starts a group, then the swatch at row offset `y` in column 1
// or 2 with a copy of the entry as its window data, and sets its tool tip. The swatch, or null.
HWND CreatePaletteChildWindows(HWND bar, int32_t material, const char* itemName, const char* paintFile,
                               const int16_t colour[3], int y, int column, int ordinal, int16_t kind,
                               const int16_t valuePair[2]);
// Brings swatch `id` into view: its group is expanded and scrolled to when the swatch is not
// wholly inside the bar, then the bar is redrawn.
void ScrollToPaletteEntry(int32_t id);
// The swatch window of entry `id`, or null (id -1, no bar, no such swatch).
HWND FindPaletteEntryWindow(int32_t id);
// False when the entry's group is collapsed; true otherwise, also without an active palette.
bool IsPaletteEntryShown(int ordinal);
// The click handler of a section header (client coordinates): on the arrow it opens or closes
// the section, elsewhere it opens the section menu.
void ShowPaletteSectionMenu(HWND header, int x, int y);
// The "Palette Section Name" dialog for group 0..14 of the active palette: 1 when the name was
// changed.
int ShowPaletteSectionNameDialog(HWND owner, DesignSettings* settings, int group);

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

// Turns the palette edit mode on (1): the frame shows the bar alone, titled "Palette Edit", at
// the right edge of the frame's work area; or off (0): the frame is hidden with its title
// "Tarvo Vivascope" and all its children back, ready to be shown normally.
void SetPaletteEditMode(int on);

// Menu ids of the palette menu: the palettes from kPaletteMenuFirst in list order, then the
// commands.
inline constexpr UINT kPaletteMenuFirst = 10000;
inline constexpr UINT kPaletteMenuSaveAs = 15001;
inline constexpr UINT kPaletteMenuImport = 15002;
inline constexpr UINT kPaletteMenuExport = 15003;
inline constexpr UINT kPaletteMenuOrganize = 15004;
