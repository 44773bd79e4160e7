// The cut-away slider: a narrow pane at the left edge of the Vivascope frame whose thumb sets how
// far the cut reaches into the design. Clicking the pane jumps the thumb there, dragging it redraws
// the 3D view live with the interactive frame, dragging it to the bottom switches the cut off, and
// the right-click menu removes it.
#pragma once

#include "platform/wintypes.h"

// The thumb's size and the margins its centre line keeps from the pane's top and bottom.
inline constexpr int kCutawayThumbWidth = 8;
inline constexpr int kCutawayThumbHeight = 13;
inline constexpr int kCutawayTopMargin = 6;
inline constexpr int kCutawayBottomMargin = 7;
inline constexpr int kCutawayThumbId = 1;
inline constexpr int kCutawayThumbPicture = 14060;

// The thumb window inside the pane; null while there is none. The pane is CutawaySliderWindow
// (services/view_services.h).
extern HWND CutawayThumbWindow;

// Where the thumb's centre line stands for a position over a range in a pane running from `top`
// to `bottom`: bottom - round(p x k), k = (bottom - top) / range, kept within the margins.
int CutawayThumbCentre(float position, float range, int top, int bottom);
// The position a centre line at y stands for: round((bottom - y) / k).
float CutawayPositionAt(int y, float range, int top, int bottom);

// Moves the thumb to the place of the active design's position.
void PositionCutawaySliderThumb();
// A press on the pane: the thumb jumps to the cursor, then follows it while the button is held.
void SetCutawayFromSliderPoint(HWND pane);
// The drag loop of the thumb: one interactive frame for each new position, the full render after
// the release.
void DragCutawaySlider();
// One step of the drag with the cursor at y in a pane from `top` to `bottom`: the position (the
// top margin at most, no cut below the bottom margin), the thumb, and one interactive frame.
// Returns where the thumb's centre line went.
int CutawayDragStep(int y, int top, int bottom);
// Switches the cut off ("Remove Cut-Away").
void RemoveCutaway();

LRESULT CutawayPaneWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CutawayTrackWindowProc(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam);
