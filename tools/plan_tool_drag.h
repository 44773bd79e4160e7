// One gesture of the current plan tool: the press, every poll while a button is held and the
// release, handed to the tools' drag protocol, then one undo step labelled by the tool.
#pragma once

#include "platform/wintypes.h"
#include "tools/tool_dispatch.h"

#include <cstdint>

// Runs the gesture from the logical point (x, y) of the canvas. Nothing without a DC, a window,
// an active design or its settings.
void RunPlanToolDrag(HDC dc, HWND window, int32_t x, int32_t y);

// The drag class a tool keeps in the design while its gesture runs (-1 none).
int16_t GetToolDragClass(int32_t toolId);

// The undo step the canvas records after a gesture of the tool (the dispatch table's).
struct ToolUndoEntry {
  ToolUndoRule rule;
  const char* label;  // English, looked up before use; " " (not looked up) for a tool without one
};
ToolUndoEntry ToolUndoEntryOf(int32_t toolId);

// The label of the undo step after a gesture of the tool (English, before the lookup; " " for a
// handled tool without a name), or null when the gesture records none. `hit`: the press hit
// something.
const char* ToolUndoLabel(int32_t toolId, bool hit);
