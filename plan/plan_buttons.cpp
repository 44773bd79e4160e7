/*
 * Records each press the canvas lets through and moves the program back to the select tool when a
 * tool is finished. The press handler changes nothing but its record; the revert first asks
 * ToolStaysActive unless it is forced.
 */
#include "plan/plan_buttons.h"

#include "plan/plan_canvas.h"
#include "shell/tool_panes.h"
#include "core/tool_state.h"

PlanMouseDownCall LastPlanMouseDown;

namespace {
constexpr int32_t kSelectTool = 200;
constexpr int32_t kResizeTool = 201;
}  // namespace

void HandlePlanMouseDown(HDC dc, HWND window, UINT message, LPARAM lParam) {
  ++LastPlanMouseDown.count;
  LastPlanMouseDown.hadDC = dc != nullptr;
  LastPlanMouseDown.window = window;
  LastPlanMouseDown.message = message;
  LastPlanMouseDown.lParam = lParam;
  LastPlanMouseDown.toolId = ActiveToolId;
}

// Both ends of a range count: 203 and 205 stay active, 204 lies between two ranges and reverts.
bool ToolStaysActive(int32_t t) {
  static const int32_t kRanges[][2] = {
      {200, 203},   {205, 205},   {209, 213},   {400, 404},   {406, 406},   {7050, 7053}, {7056, 7058},
      {7065, 7065}, {7067, 7067}, {7100, 7115}, {7200, 7201}, {7203, 7207}, {7307, 7308}, {7310, 7310},
      {7400, 7403}, {7407, 7407}, {7505, 7506}, {7700, 7707}};
  for (const auto& r : kRanges)
    if (t >= r[0] && t <= r[1]) return true;
  return false;
}

// The tool panes' buttons are not built yet, so only the ToolId changes.
void RevertToSelectTool(int32_t force) {
  // Kept because ActiveToolId is overwritten before the old tool's button is repainted.
  const int32_t entry = ActiveToolId;
  if (!force && ToolStaysActive(entry)) return;
  ActiveToolId = kSelectTool;
  if (entry == kResizeTool) InvalidatePlanView();
  // The pane buttons show which tool is active.
  if (entry != kSelectTool) {
    RepaintToolButton(entry);
    RepaintToolButton(kSelectTool);
  }
}
