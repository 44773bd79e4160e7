// The plan drag protocol of the editing tools: the three entry points a plan gesture is handed
// to (press, each poll while a button is down, release); the gesture record they share with the
// plan's press handler is plan/plan_gesture.h.
#pragma once

#include "plan/plan_gesture.h"

#include <cstdint>

// Sets or clears the Shift (4) and Ctrl (8) bits of PlanConstraintKeys from the keys as they
// are at this moment.
void ReadConstraintKeys();
// True when Shift or Ctrl is held or up other than PlanConstraintKeys says; changes nothing.
bool ConstraintKeysChanged();
// Keeps a design point within the drawing limits of the view orientation, then, for each
// shown axis whose guide is on, stops it at the guide line when it would cross it from the
// anchor's side (and holds it on the line when the anchor lies on it). Points are x, y, z.
void ClampPointToPlanLimits(const float* anchor, float* point);

// Phase 1, the anchor; the move entry once per poll while a button is down, dispatching only
// when the snapped point or the Shift and Ctrl keys changed (first the previous point again, to
// take away what was drawn there in exclusive-or, then the new one); phase 3 after the release.
// (x, y) is the current point, (px, py) the one before, (ax, ay) the press, all in the canvas's
// logical units. Each phase reaches the active tool through DispatchToolEvent with the snapped
// design point.
void PlanMouseDown(int32_t x, int32_t y);
void PlanMouseMove(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay);
void PlanMouseUp(int32_t x, int32_t y, int32_t px, int32_t py, int32_t ax, int32_t ay);

// For the moves of one plan drag: while the active tool is the wall tool the drag began with
// (no select tool taking over), the floor walks of the hit tests go through a grid of each
// floor's walls, made at the first test and made again when the view or the floor's list ends
// change (tools/wall_hit_grid.h). Moves of a wall tool draw feedback only, so no object changes
// under the grid; the release, which may change the plan, is to walk it whole.
class WallDrawingHitIndex {
 public:
  WallDrawingHitIndex();
  ~WallDrawingHitIndex();
  WallDrawingHitIndex(const WallDrawingHitIndex&) = delete;
  WallDrawingHitIndex& operator=(const WallDrawingHitIndex&) = delete;
};

// Told of every entry call (1 down, 2 move, 3 up) with the points as passed, before anything
// else; null by default.
struct PlanDragCall {
  int phase;
  int32_t x, y, px, py, ax, ay;
};
extern void (*PlanDragObserver)(const PlanDragCall& call);
