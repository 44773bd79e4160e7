// The plan canvas's view: the window origin of its private DC, the two scroll bars of the
// design window and the scroll offsets, zoom to fit, the reset of the plan view, edge
// auto-scrolling, hand panning and the name of the current view.
#pragma once

#include "core/program/command_ids.h"
#include "platform/wintypes.h"

#include <cstdint>

struct DesignSettings;

// The memory DC that plan drawing goes to while a scrolling repaint runs; null otherwise.
extern HDC PlanOffscreenTarget;

// Moves the window origin to the zoomed plan point (x, z), or with `centre` so that the point
// lies at the client's centre; clamped to the zoomed plan bounds. Then syncs the scroll bars.
void SetViewOrigin(HWND window, DesignSettings* settings, float x, float y, bool centre);
// The same within the given bounds (top, left, bottom, right), for a view of a program's own design.
void SetViewOriginInBounds(HWND window, const float bounds[4], float x, float y, bool centre);
void ScrollViewToPoint(DesignSettings* settings, float x, float y, bool centre);
// Zooms and scrolls so that every shown object fits the window.
void ZoomViewToFit(HWND window);
// Ranges and positions of both bars from the bounds, the zoom and the window origin.
void SyncPlanScrollBars(HWND horizontalBar, HWND verticalBar);
// Scrolls one axis (0 horizontal, 1 vertical) by a signed amount, within the bar's range.
void ScrollPlanAxis(HWND bar, HWND canvas, int axis, int amount, int page, bool update);
// The same scroll, then an off-screen repaint of the whole client (no grid) with `repaint`.
void ScrollPlanAxisAndRepaint(HWND bar, HWND canvas, int axis, int amount, bool repaint);
// The quick plan of the live redraws, on a DC over `area` (logical units): the topography
// layer when it is shown, the plan boundary and the objects of every floor; no grid, no
// selection marks, no overlays. A program may leave the topography out and take the grid.
struct ReducedPlanParts {
  bool topography = true;
  bool grid = false;
};
void DrawReducedPlan(HDC dc, const RECT* area, ReducedPlanParts parts = {});
// During a tool drag: scrolls toward a logical point outside the client; true when it did.
bool AutoScrollPlanAtEdge(HWND canvas, POINT point);
// The hand-pan loop: the plan follows the cursor until every mouse button is up.
void PanPlanWhileDragging(HWND canvas);
void ResetPlanView();
void ResetViewReferencePointY();
// The working elevation from the working floor's base, the view reference height 0: the plan
// reset's step in the companions, which keep no floor heights of their own.
void SyncCurrentFloorElevation();
// The view command matching the current view angles (5149 for the plan view).
int16_t GetCurrentViewCommand();
// Adds to the scroll offset of one axis (0: x, 1: z).
void AddPlanScrollOffset(int axis, float delta);
