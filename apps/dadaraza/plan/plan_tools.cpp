/*
 * Puts the animator's profile in force around single calls into the engine's plan canvas, tools
 * and snapping. Each function opens a ScopedProgramProfile and forwards its arguments unchanged,
 * so the engine's code stays shared and only the profile differs. When the call returns the
 * earlier profile is back, so nothing here carries over from one event to the next.
 */
#include "apps/dadaraza/plan/plan_tools.h"

#include "core/grid_snap.h"
#include "core/program_profile.h"
#include "plan/plan_buttons.h"
#include "plan/plan_canvas.h"
#include "plan/plan_tool_drag.h"
#include "tools/plan_drag_protocol.h"
#include "tools/snap.h"
#include "tools/tool_dispatch.h"
#include "tools/tool_handlers.h"

const ProgramProfile& DadarazaProfile();

LRESULT MainWindowProcForDadaraza(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam) {
  // The scope needs a name: an unnamed temporary would end at the semicolon, before the call.
  // Window procedures can be entered again while one is running, and each entry then opens a scope
  // of its own.
  ScopedProgramProfile animator(DadarazaProfile());
  return MainWindowProc(canvas, message, wParam, lParam);
}

void HandlePlanMouseDownForDadaraza(HDC dc, HWND canvas, UINT message, LPARAM lParam) {
  ScopedProgramProfile animator(DadarazaProfile());
  HandlePlanMouseDown(dc, canvas, message, lParam);
}

void RunPlanToolDragForDadaraza(HDC dc, HWND canvas, int32_t x, int32_t y) {
  ScopedProgramProfile animator(DadarazaProfile());
  RunPlanToolDrag(dc, canvas, x, y);
}

bool ReturnToSelectToolForDadaraza(int32_t force) {
  ScopedProgramProfile animator(DadarazaProfile());
  // The result is worked out before the scope ends, so the whole call runs under the animator's
  // profile.
  return RevertToSelectTool(force);
}

void DispatchToolEventForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  DispatchToolEvent(windowX, windowY, x, y, z, phase);
}

void SnapPointForDadaraza(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                          const ToolDragState* dragState, int zoomed) {
  ScopedProgramProfile animator(DadarazaProfile());
  SnapPoint(windowX, windowY, x, y, z, allowSnap, dragState, zoomed);
}

// No argument tells SnapToGrid which way to round; that comes from the profile, so calling it
// outside this scope could snap differently.
bool SnapToGridForAddOns(const DesignSettings* settings, float* x, float* y, float* z) {
  ScopedProgramProfile animator(DadarazaProfile());
  return SnapToGrid(settings, x, y, z);
}

void SelectionMarqueeToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  ScopedProgramProfile animator(DadarazaProfile());
  SelectionMarqueeTool(windowX, windowY, x, y, z, phase);
}

// Press, move and release each open their own scope, because a drag is spread over separate events
// and the profile does not stay in force between them.
void PlanMouseDownForDadaraza(int32_t x, int32_t y) {
  ScopedProgramProfile animator(DadarazaProfile());
  PlanMouseDown(x, y);
}

void PlanMouseMoveForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  ScopedProgramProfile animator(DadarazaProfile());
  PlanMouseMove(x, y, px, py, ax, ay);
}

void PlanMouseUpForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay) {
  ScopedProgramProfile animator(DadarazaProfile());
  PlanMouseUp(x, y, px, py, ax, ay);
}
