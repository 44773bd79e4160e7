// The pattern pane: eleven buttons (class "PatternPaneClass") with which the user sets the plan
// line weight, the dash pattern and the fill pattern of the selection. The line weight and dash
// buttons open a menu whose command the frame carries out; the fill buttons apply their style at
// once.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ToolButtonRecord;

inline constexpr int kPatternLineWeightButton = 900;
inline constexpr int kPatternDashButton = 901;
inline constexpr int kPatternFirstFillButton = 902;  // fill style = button id - 902
inline constexpr int kPatternLastFillButton = 910;

// The question asked when a button is pressed with no design window open.
inline constexpr const char* kPatternNoDesignQuestion =
    "No design windows are open.  To use this option, you must either open an existing design, or create a new "
    "design window.  Would you like to create a new design window?";

// Set while a menu of the pane is open; the last fill style chosen; the button made last.
extern uint8_t PatternMenuOpen;
extern int16_t LastPatternFillStyle;
extern HWND LastPatternButton;

// The fill style the pane highlights: the selection's common one when it has one, else solid
// background (1); -1 without a design.
int16_t CurrentPatternFillStyle();

// Draws a button; for the fill buttons true when it is the current style (framed).
bool DrawPatternButton(HDC dc, const ToolButtonRecord* record, HWND button);
// A press on a button: the menus of 900 and 901, the fill style of 902-910.
void PatternButtonClicked(HDC dc, ToolButtonRecord* record, HWND button);
LRESULT PatternPaneWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
