// The readout strip at the bottom of every design window ("MiscClass"): four picture buttons
// (on-screen ruler, options menu, floor menu, selection filter) and a text area.
#pragma once

#include "core/records/design.h"
#include "platform/wintypes.h"

// Client x where the editor's strip's text area begins (a program's own: its profile's
// readoutTextLeft).
inline constexpr int kReadoutTextLeft = 114;
// The bitmaps of the strip's buttons.
inline constexpr int kRulerHiddenBitmap = 5000, kRulerShownBitmap = 5001, kOptionsBitmap = 5005,
                     kFirstFloorBitmap = 5006, kSelectionFilterBitmap = 5009;

LRESULT MiscWindowProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam);

// A press on the strip at client (x, y): button 1 (x up to 24) toggles the ruler, button 2
// (25-51) opens the options menu, whose commands go to the frame, button 3 (52-78) the floor
// menu and button 4 (79-103) the Selection Filter dialog.
void ShowReadoutStripMenu(HWND strip, int x, int y);
// Paints the button pictures and separators; with no active design with settings the strip is
// only validated.
void PaintReadoutStrip(HWND strip);
// The strip of a program that keeps only the floor cell, at its left (x 0 to 24): a press there
// opens the floor menu with the cell shown pressed (a press right of it does nothing), and the
// paint draws the working floor's picture and the cell's divider.
inline constexpr int kFloorCellRight = 24;
void ShowFloorMenuFromFloorCell(HWND strip, int x);
void PaintFloorCellStrip(HWND strip);
// The client rectangle with its left edge moved to the text area; nothing when either argument
// is missing.
void GetReadoutTextRect(HWND strip, RECT* rect);
// Clears the text area of the active design's strip and writes the text there.
void ShowReadoutStripText(const char* text);
// The clearing alone.
void ClearReadoutStrip();
// Redraws the active design's strip at once (its floor button follows the working floor).
void RedrawReadoutStrip();
