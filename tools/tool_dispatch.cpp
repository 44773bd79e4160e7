#include "tools/tool_dispatch.h"

#include "core/tool_state.h"

void (*ToolEventHandler)(const ToolEvent& event) = nullptr;

void DispatchToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase) {
  const int32_t tool = ActiveToolId;
  if (tool == -1) return;
  if (ToolEventHandler) ToolEventHandler({windowX, windowY, x, y, z, phase, tool});
}
