// The loop of a tool's second stage after the drag's release (the sweep of a circular arc, the
// dimension line of a dimension, the second leg of a leader): the pointer is followed until a
// left click confirms the stage or Escape cancels it.
#pragma once

#include "platform/wintypes.h"

#include <functional>

// What the stage does on each pass that has something to show: `track` gets the pointer in the
// canvas's logical units whenever it moved, the Shift or Ctrl key changed or a redraw is forced.
struct PointerStage {
  std::function<void(POINT at)> track;
  // Tab cycles the snap mode and forces a redraw.
  bool tabCyclesSnap = false;
};

// Runs the stage. A left press on the canvas ends it, after the pointer was tracked to the
// press's point (true); Escape, or a press on another window (a menu, a pane, the 3D view), ends
// it with nothing confirmed (false), and that press goes on to its window. Keys the stage does
// not handle, and every other message, are left for the program: those it had to take off the
// queue are posted again when it ends.
bool RunPointerStage(const PointerStage& stage);
