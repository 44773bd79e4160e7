// What a button press on the plan canvas does once the canvas has let it through.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Entry for WM_LBUTTONDOWN, WM_LBUTTONDBLCLK and WM_RBUTTONDOWN. Hit tests, selection, menus and
// tool gestures are not built yet: the call is recorded with the ToolId current at the call.
void HandlePlanMouseDown(HDC dc, HWND window, UINT message, LPARAM lParam);
struct PlanMouseDownCall {
  int count = 0;
  bool hadDC = false;
  HWND window = nullptr;
  UINT message = 0;
  LPARAM lParam = 0;
  int32_t toolId = -1;
};
extern PlanMouseDownCall LastPlanMouseDown;

// Makes the select tool (200) current again: always with force, otherwise only for one-shot
// tools. Leaving the resize tool (201) repaints the plan.
void RevertToSelectTool(int32_t force);
// True for the tools that stay active after a press (no revert without force).
bool ToolStaysActive(int32_t toolId);
