// The design windows ("DocumentClass"): each open design lives in one MDI child window that
// holds its plan canvas, two scroll bars and the readout strip, paints two corner buttons and a
// compass, makes its design the active design when it is activated and offers to save on close.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/tool_state.h"
#include "services/shell_requests.h"

// Window value 0 of a design window holds its plan canvas; window value 0 of the canvas holds
// the DesignRecord. The canvas's destruction frees the record with its settings; the close
// tear-down (or, when a window goes without one, its WM_DESTROY) frees everything else.
LRESULT DocumentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The selected segment of the working floor as FindSelectedSegment found it last: hit and
// edgeHit are 1 when found, firstPoint and secondPoint the segment, object the part holding it.
extern ToolDragState SelectedSegment;
// 1 while FreeDesignFloors frees the layers of a design.
extern uint8_t FreeingDesignLayers;

// Paints the two corner buttons at the top of the vertical scroll-bar column; nothing without
// a window, a device context or an active design.
void DrawCornerButtons(HWND window, HDC dc);
// The same for the active design window (the parent of the active plan canvas); the frame's
// answer to RedrawCornerButtons.
void RedrawDesignCornerButtons();
// Looks for a selected segment and repaints the corner buttons to show whether there is one
// (the answer to UpdateSegmentIndicator).
void UpdateDesignSegmentIndicator();
// Rebuilds SelectedSegment from the working floor of the active design: the first object (in
// list order) whose selected part has two selected neighbouring points, or, for a closed
// part, its selected last and first points.
void FindSelectedSegment();
// Destroys the active design's readout strip and scroll bars and clears their fields.
void DestroyDesignChildWindows();
// Frees every layer of the active design with its objects, then its topography layer.
void FreeDesignFloors();

// Asks every design window to close; false when one refused.
bool CloseAllDesignWindows();
BOOL CloseDesignWindowEnum(HWND child, LPARAM);
// The New command: a maximised design window with an empty design, cascaded, titled
// "Untitled" and the next number, made active; false when no window or design could be made.
bool CreateNewDesignWindow();
int DesignWindowCount();

