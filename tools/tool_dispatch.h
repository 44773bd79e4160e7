// The one door through which the drag protocol reaches the plan tools: each phase goes to the
// handler of the tool to dispatch, as the dispatch table names it.
#pragma once

#include "tools/tool_handlers.h"

#include <cstdint>

// The argument list a handler takes (tools/tool_handlers.h).
enum class ToolArgs : uint8_t { None, W, D, DT, WT, XY, XZ };

// A table handler: its name, argument list and function (the member of that list).
struct ToolHandlerRef {
  const char* name;
  ToolArgs args;
  void (*w)(int32_t, int32_t, float, float, float, int16_t);
  void (*d)(float, float, float, int16_t);
  void (*dt)(float, float, float, int16_t, int32_t);
  void (*wt)(int32_t, int32_t, float, float, float, int16_t, int32_t);
  void (*xy)(float, float, int16_t);  // XY and XZ alike
};

// When the undo step after a tool's gesture is recorded.
enum class ToolUndoRule {
  Never,        // no step
  WhenHit,      // only when something was hit at the press
  WhenApplied,  // only when the fillet or chamfer changed an object
  WhenPlaced,   // only when the press placed its opening or skylight
  Always,
};

// One row of the dispatch table: the tools first to last, their handler (none: the canvas or
// the dispatcher acts itself), whether the handler needs an object hit at the press (without
// one the selection marquee runs), the undo step the canvas records after the gesture
// (English label, looked up before use; " " not looked up) and the roof style the roof tool
// draws (0 none).
struct ToolDispatchRow {
  int32_t first, last;
  ToolHandlerRef handler;
  bool hitNeeded;
  ToolUndoRule undoRule;
  const char* undoLabel;
  int16_t roofStyle;
};

// The row of the tool; null for a tool no handler takes (214, 7066, 7513, 7514, unknown ids).
const ToolDispatchRow* FindToolDispatchRow(int32_t tool);

// One phase as a handler receives it: the window point (canvas logical units), the snapped
// design point, the phase (1 down, 2 drag, 3 up), the tool as dispatched and the handler the
// table chose for it (the marquee when a needed hit is missing; none for a tool without one).
struct ToolEvent {
  int32_t windowX, windowY;
  float x, y, z;
  int16_t phase;
  int32_t tool;
  const char* handler;
  ToolArgs args;
};

// Hands the phase to the handler of the tool to dispatch; nothing without an active design or
// tool. The select tool turns into the stretch tool (215) on a roof's point and on a box
// handle of an object it may not reshape, unless the object belongs to a numbered, cabinet or
// mesh group or is a plant, pier, sprinkler, kind 6 or subtype 89. The roof tools store their
// roof style in the settings first; the fillet tools set `FilletInverted` for 7911. The point
// tools are the dispatcher's own: on the press, 7900 inserts a point on the hit edge and 7901
// removes the hit point, each recording one undo step ("Insert Point", "Remove Point") and
// marking the design modified only when the object changed. A tool without a handler gives up
// the mouse on the release.
void DispatchToolEvent(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase);

// Set while the fillet tool makes an inverted (concave) fillet: 7911 sets it, 7910 clears it.
extern uint8_t FilletInverted;

// Takes every dispatched phase in place of the table's handler when set; null by default.
// Tests install a recording one.
extern void (*ToolEventHandler)(const ToolEvent& event);
