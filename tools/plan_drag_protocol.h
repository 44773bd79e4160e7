// The plan drag protocol of the editing tools: the three entry points a plan gesture is handed
// to (press, each poll while a button is down, release) and the drag state they share with the
// plan's press handler.
#pragma once

#include "core/program/tool_state.h"

#include <cstdint>

struct ObjectRecord;

// What the three entries and the tools share during one drag.
struct PlanDragContext {
  int32_t downWindowPoint[2] = {0, 0};  // the press, canvas logical units
  int32_t upWindowPoint[2] = {0, 0};    // the release
  float anchorPoint[3] = {0, 0, 0};     // the press, snapped and clamped; tools may move it
  float upPoint[3] = {0, 0, 0};         // the release, snapped and clamped
  // The start point and the point being dispatched (x, y, z each), then a rotation centre and
  // a start and a current angle that only the rotate tool fills.
  float dragTrack[11] = {};
  uint8_t previousMoveScrolled = 0;     // the move before scrolled the plan
  uint8_t snapResetPending = 0;         // the first move puts the snap mode back
  float previousSnapAngle = -999999.0f; // the snap engine's last angle at the move before
};
// The state of the plan gesture under way, in one record: what the press handler, the three
// entries and the tools share from a press to the next. ResetPlanGesture puts it back as at
// start. The names below are the ones the tools use for its fields.
struct PlanGesture {
  // The drag record of the current gesture: the press handler copies its hit record in before
  // the gesture starts.
  ToolDragState drag{};
  // The selection's view rectangle (left, top, right, bottom) and 3D box (minimum y, x, z, then
  // maximum y, x, z) when the gesture started.
  float startViewRect[4] = {};
  float startBox[6] = {};
  // Set by the first move of a gesture, and once the move has been carried out.
  uint8_t moveDone = 0;
  // The constraint keys held at this poll and at the poll before.
  uint8_t constraintKeys = 0;
  uint8_t previousConstraintKeys = 0;
  // Set by PlanMouseDown when the press snapped onto an object pair.
  uint8_t snapPressLocked = 0;
  // Set when the snap engine turned a drawing tool's press into a select drag; the drawing tool
  // is remembered and becomes current again after the gesture.
  uint8_t snapTemporarySelect = 0;
  int32_t snapRememberedTool = -1;
  // A temporary object the current tool keeps from one press to the next (none: 0 and null).
  uint8_t pendingTempObject = 0;
  ObjectRecord* pendingTempObjectRef = nullptr;
  // The object a tool made last and the flag that one was made. The pointer only names the
  // object: it may since have been freed, so it is compared, never followed, once the design has
  // changed.
  ObjectRecord* toolCreatedObject = nullptr;
  uint8_t toolCreatedFlag = 0;
  // Set by the fillet and chamfer routines when their gesture changed an object.
  uint8_t filletApplied = 0;
  // Set by the door, window and skylight tools when their press placed one (cleared as each
  // gesture begins).
  uint8_t toolPlaced = 0;
  PlanDragContext context;
};
extern PlanGesture ThePlanGesture;
void ResetPlanGesture();

inline ToolDragState& PlanToolDrag = ThePlanGesture.drag;
inline float (&DragStartViewRect)[4] = ThePlanGesture.startViewRect;
inline float (&DragStartBox)[6] = ThePlanGesture.startBox;
inline uint8_t& PlanDragMoveDone = ThePlanGesture.moveDone;
inline uint8_t& PlanConstraintKeys = ThePlanGesture.constraintKeys;
inline uint8_t& PlanPreviousConstraintKeys = ThePlanGesture.previousConstraintKeys;
inline uint8_t& SnapPressLocked = ThePlanGesture.snapPressLocked;
inline uint8_t& SnapTemporarySelect = ThePlanGesture.snapTemporarySelect;
inline int32_t& SnapRememberedTool = ThePlanGesture.snapRememberedTool;
inline uint8_t& PendingTempObject = ThePlanGesture.pendingTempObject;
inline ObjectRecord*& PendingTempObjectRef = ThePlanGesture.pendingTempObjectRef;
inline ObjectRecord*& ToolCreatedObject = ThePlanGesture.toolCreatedObject;
inline uint8_t& ToolCreatedFlag = ThePlanGesture.toolCreatedFlag;
inline uint8_t& FilletApplied = ThePlanGesture.filletApplied;
inline uint8_t& ToolPlacedObject = ThePlanGesture.toolPlaced;
inline PlanDragContext& TheDragContext = ThePlanGesture.context;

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
