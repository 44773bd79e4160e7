// The animator's plan canvas, tool dispatcher, snapping and drag entries: the engine's routines
// run under the animator's profile (its own tools, its select tool, its grid snap that rounds
// down).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct ToolDragState;

LRESULT MainWindowProcForDadaraza(HWND canvas, UINT message, WPARAM wParam, LPARAM lParam);
void HandlePlanMouseDownForDadaraza(HDC dc, HWND canvas, UINT message, LPARAM lParam);
void RunPlanToolDragForDadaraza(HDC dc, HWND canvas, int32_t x, int32_t y);
bool ReturnToSelectToolForDadaraza(int32_t force);
void DispatchToolEventForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
void SnapPointForDadaraza(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
                          const ToolDragState* dragState, int zoomed);
// The grid snap of the add-on programs: to the grid line at or below the point.
bool SnapToGridForAddOns(const DesignSettings* settings, float* x, float* y, float* z);
void SelectionMarqueeToolForDadaraza(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);
void PlanMouseDownForDadaraza(int32_t x, int32_t y);
void PlanMouseMoveForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay);
void PlanMouseUpForDadaraza(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay);
