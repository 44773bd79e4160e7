// Text boxes of the plan: objects of kind 200 whose kind data is their in-place EDIT window, a
// child of the plan canvas; the box follows the lines typed into it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct SettingsFont;

// The first top-level text box of a shown floor of the active design whose EDIT window is
// `edit` (selected ones only when asked); null when none.
ObjectRecord* FindTextObjectByEditWindow(HWND edit, bool selectedOnly);
// The same search along the layer chain from `first`, and within one layer.
ObjectRecord* FindTextBoxInLayers(LayerRecord* first, HWND edit, bool selectedOnly);
ObjectRecord* FindTextBoxInLayer(LayerRecord* layer, HWND edit, bool selectedOnly);

// A new in-place EDIT window (child id 1, no text) of the given style and place; coordinates
// and sizes are cut to 16 bits.
HWND CreateTextEditWindow(DWORD style, int32_t x, int32_t y, int32_t width, int32_t height, HWND parent);
// The text box's EDIT window given the alignment of code 40 (left), 41 (centred) or 42 (right);
// another code leaves the alignment. Returns the same window (null stays null).
HWND RecreateTextEditWindow(HWND edit, int32_t alignmentCode, ObjectRecord* textBox);

// Refits a text box to the lines of its EDIT window: the formatting rectangle is set to the
// line count times the line height (plus 5) at the box's width and the box follows it; the
// canvas is invalidated over the old and new rectangles only when the rectangle changed.
void FitTextObjectToEditText(ObjectRecord* textBox);
// Takes the text of the box's EDIT window into the box, which the files write (the window lives
// only as long as this run of the program).
void KeepTextOfEditWindow(ObjectRecord* textBox);
// The font of a box's EDIT window: the box's font record (its height in plan units, negative as a
// LOGFONT's) at the plan's zoom, made once per look and height and shared by the windows, which
// never own it. Null when the font cannot be made.
HFONT TextBoxFontAtZoom(const SettingsFont& font);
// Puts every text box's EDIT window over its box, the box's rectangle in the view as it is now,
// shrunk by 3 and converted to window pixels on the canvas's device context, in the box's font at
// the zoom; a box that came without a window (read from an object file) gets one, disabled, with
// the text it keeps. A box moved,
// scrolled or zoomed shows its text where it stands. Windows already in place are left alone.
void PlaceTextBoxWindows(HWND canvas, HDC canvasDC);
// Rewrites the box's outline, 2D rectangle and 3D box from the formatting rectangle of its EDIT
// window (logical canvas units): top, left and right stay, the bottom follows the height.
void ResizeTextBoxToRect(ObjectRecord* textBox, const RECT* formatting);
