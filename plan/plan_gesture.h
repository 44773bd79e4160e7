// The record of the plan gesture under way: what the plan's press handler, the tools' drag
// protocol, the snap engine and the tools share from one press to the next.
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
