// What a button press on the plan canvas does once the canvas has let it through: the zoom and
// pan tools, the 3D camera marker, the ruler, the hit test and selection of the select tools,
// the take-over of existing openings by their placement tools, the menus, double clicks and
// finally the current tool's gesture. The canvas reaches it through PlanPressHandler
// (plan/plan_canvas.h), which the program sets to HandlePlanMouseDown when it starts.
#pragma once

#include "plan/tool_revert.h"
#include "platform/wintypes.h"

#include <cstdint>

struct ToolDragState;

// Entry for WM_LBUTTONDOWN, WM_LBUTTONDBLCLK and WM_RBUTTONDOWN. Takes the mouse capture once
// and releases it exactly once, whichever way the press ends.
void HandlePlanMouseDown(HDC dc, HWND window, UINT message, LPARAM lParam);
// The press on the plan proper at the logical point (x, y).
void HandlePlanButton(HDC dc, HWND window, int32_t x, int32_t y, UINT message);
// 2 on the camera point's square, 1 in the view-direction triangle, 0 elsewhere.
int16_t HitTestViewpointMarker(int32_t x, int32_t y);
// The drag of the camera's marker that a press on it starts (the marker as HitTestViewpointMarker
// names it), while the button is held. The 3D window's DragCameraMarkerInPlan, which the program
// sets when it starts; null, a press on the marker drags nothing.
extern void (*PlanCameraMarkerDrag)(HWND canvas, int16_t marker);

// The last call of HandlePlanMouseDown, with the ToolId current at the call.
struct PlanMouseDownCall {
  int count = 0;
  bool hadDC = false;
  HWND window = nullptr;
  UINT message = 0;
  LPARAM lParam = 0;
  int32_t toolId = -1;
};
extern PlanMouseDownCall LastPlanMouseDown;

// How often the plan released its mouse capture (each press releases it once).
extern int32_t PlanCaptureReleases;

// Releases the mouse capture when the press still holds it and clears the canvas's capture
// flag; the flag makes a second call harmless.
void ReleaseHeldCapture();
// Allocates the zero-filled hit record of a press (null when it cannot); replaceable so that a
// failing allocation can be shown.
extern ToolDragState* (*AllocatePlanHitRecord)();
