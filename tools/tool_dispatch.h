// The one door through which the drag protocol reaches the plan tools: each phase goes to the
// handler of the active tool.
#pragma once

#include <cstdint>

// One phase as a handler receives it: the window point (canvas logical units), the snapped
// design point, the phase (1 down, 2 drag, 3 up) and the tool as dispatched.
struct ToolEvent {
  int32_t windowX, windowY;
  float x, y, z;
  int16_t phase;
  int32_t tool;
};

// Hands the phase to the active tool's handler; nothing without an active design or tool.
// The point tools are the dispatcher's own: on the press, 7900 inserts a point on the hit edge
// and 7901 removes the hit point, each recording one undo step ("Insert Point", "Remove Point")
// and marking the design modified only when the object changed.
void DispatchToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);

// The handler every dispatched phase goes to until the tools' own handlers are wired; null by
// default. Tests install a recording one.
extern void (*ToolEventHandler)(const ToolEvent& event);
