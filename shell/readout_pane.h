// The readout pane ("ReadoutPaneClass"): arrow buttons that nudge the selection and make it
// narrower, wider, shallower or deeper, and a value cell (shell/status_readouts.h).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "shell/tool_buttons.h"

// The pane's buttons, client rectangles tested in this order.
struct ReadoutPaneButton {
  RECT rect;
  int32_t nudge;        // nudge command, or 0 for a size button
  float widthStep;      // size buttons: -1 narrower, +1 wider, 0 width unchanged
  float depthStep;      // -1 shallower, +1 deeper
};
inline constexpr int kReadoutPaneButtonCount = 8;
extern const ReadoutPaneButton kReadoutPaneButtons[kReadoutPaneButtonCount];
// The pane's background colour.
inline constexpr COLORREF kReadoutPaneBackground = RGB(192, 192, 192);

LRESULT ReadoutPaneWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
// A pane whose ToolId is 101 is dragged by its outline; any other takes button presses.
void ReadoutPaneMouse(HDC dc, ToolButtonRecord* record, HWND pane, UINT message, LPARAM lParam);
void DrawReadoutButton(HDC dc, ToolButtonRecord* record, HWND pane);
// A press at client (x, y): the first button holding it is tracked and, when released inside,
// nudges or resizes the selection. Needs an active design with settings and the pane.
void HandleReadoutPaneClick(int x, int y);
// Tracks a press on the rectangle while any mouse button is held, inverted while the cursor is
// inside (when `invert` is set); true when the release is inside.
bool TrackReadoutButton(const RECT* rect, uint8_t invert);
