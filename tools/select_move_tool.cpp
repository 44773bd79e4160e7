#include "tools/select_move_tool.h"

#include "builders/structure_builders.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_geometry.h"
#include "core/program/command_ids.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/custom_model.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/tools.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "core/program/tool_state.h"
#include "core/geometry/transforms.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "plan/plan_redraw.h"
#include "plan/plan_view.h"
#include "plan/selection_marks.h"
#include "platform/ui/ui.h"
#include "core/text/units.h"
#include "services/status_readouts.h"
#include "tools/drag_tool.h"
#include "tools/attachment_slides.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

SelectDragState TheSelectDragState;

namespace {

constexpr int16_t kKindDoor = 16, kKindWindow = 17, kKindDeckSteps = 53, kKindWallFixture = 56;
constexpr int16_t kKindRoofDirection = 58, kKindWallAccessory = 157, kKindText = 144;
constexpr int16_t kKindImagePanel = 130, kKindFence = 25, kKindExcavation = 134;
constexpr int32_t kSwitchConnector = 112;

bool Shift() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }
bool Ctrl() { return (PlanConstraintKeys & kCtrlKeyBit) != 0; }

bool InList(int16_t kind, std::initializer_list<int16_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The program's own point-edited kind (0: none).
int16_t OwnPointKind() { return CurrentToolsProfile().selectPointKind; }
// The rules of a program that works on a design it was handed (ProgramProfile).
bool HandedDesignRules() { return CurrentToolsProfile().selectHandedDesignRules; }

bool IsPointEditKind(int16_t k) {
  return InList(k, {8, 12, 13, 21, 22, 24, 25, 26, 27, 29, 30, 38, 45, 48, 50, 51, 57, 62, 108, 114, 116, 117, 129,
                    130, 133, 134, 137, 141, 142, 143, 144}) ||
         (OwnPointKind() && k == OwnPointKind());
}

bool IsLiveRedrawKind(int16_t k) {
  return k == 14 || (k == 166 && !OwnPointKind()) || (IsPointEditKind(k) && k != 8);
}

// A detail object whose level of editing is kept: subtypes 1 to 5 and 7 to 9.
bool HasEditLevel(const ObjectRecord* o) {
  return o->kind == ObjectKind::Detail && ((o->subtype >= 1 && o->subtype <= 5) || (o->subtype >= 7 && o->subtype <= 9));
}
bool EditsPoints(const ObjectRecord* o) { return o->kindValue != 0; }

bool InCustomModel(ObjectRecord* o) {
  ObjectRecord* outer = FindOutermostGroup(o);
  return IsCustomModelObject(outer ? outer : o);
}

// The client area in logical units.
RECT ClientLogical(HDC dc) {
  RECT r{};
  GetClientRect(ActivePlanCanvas, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  DPtoLP(dc, corners, 2);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void RepaintNow() {
  if (!ActivePlanCanvas) return;
  InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
  UpdateWindow(ActivePlanCanvas);
}

void RebuildWallFully(ObjectRecord* wall) {
  if (!wall) return;
  RebuildWall(wall);
  FitWallAttachments(wall);
  UpdateObject3D(wall);
}

// The kinds whose press runs a routine of their own; true when the object is one of them. A
// program that works on a design it was handed has none of these slides: such objects are picked
// and moved as any other.
bool RouteByKind(ObjectRecord* o, int16_t phase) {
  if (HandedDesignRules()) return false;
  const int16_t k = o->kind;
  if (k != kKindDoor && k != kKindWindow && k != kKindWallFixture && k != kKindWallAccessory &&
      k != kKindRoofDirection && k != kKindDeckSteps)
    return false;
  if (phase != 1) {
    PlanToolDragging = 0;
    return true;
  }
  if (k == kKindDoor || k == kKindWindow) SlideOpeningAlongWall();
  else if (k == kKindWallFixture || k == kKindWallAccessory) SlideFixtureAlongWall();
  else if (k == kKindRoofDirection) DragFreehandRoofDirection();
  else SlideDeckStepAlongEdge();
  if (k == kKindDeckSteps && o->parent) {
    RebuildDeck(o->parent);
    UpdateObject3D(o->parent);
  }
  EndToolDrag();
  if (k == kKindDeckSteps) InvalidatePlanView();
  return true;
}

// The dimension points around a hit point or segment, wrapping on a closed outline.
void SetDimensionPoints(SelectDragState& st, ObjectRecord* o, OutlinePoint* first, OutlinePoint* second) {
  st.dimFirst = first;
  st.dimSecond = second;
  st.dimPrev = first->prev;
  st.dimNext = (second ? second : first)->next;
  st.ringWrap = 0;
  const bool wraps = o->closed && (second || o->pointCount > 2);
  if (!wraps) return;
  if (!st.dimPrev) {
    st.dimPrev = LastPoint(o);
    st.ringWrap = -1;
  } else if (!st.dimNext) {
    st.dimNext = o->firstPoint;
    st.ringWrap = 1;
  }
}

void StartPointDrag(SelectDragState& st, ObjectRecord* o, OutlinePoint* k) {
  DesignRecord* design = ActiveDesign;
  if (o->kind == ObjectKind::Wall) ShowAngleInStatusBar(kNoAngle);
  st.prevPoint = k->prev;
  if (!st.prevPoint && o->closed) st.prevPoint = LastPoint(o) == k ? nullptr : LastPoint(o);
  st.nextPoint = k->next;
  if (!st.nextPoint && o->closed) st.nextPoint = o->firstPoint == k ? nullptr : o->firstPoint;
  st.prevWasSelected = st.prevPoint && st.prevPoint->selected;
  st.nextWasSelected = st.nextPoint && st.nextPoint->selected;
  SetListSelection(design->firstFloor, 2, false);
  k->selected = 1;
  st.pointDrag = 1;
  if (!k->prev || !k->next) {
    st.endObject = o;
    st.draggedEnd = k;
    if (k->prev) st.endNeighbour = k->prev, st.endNeighbourIsNext = 0;
    else st.endNeighbour = k->next, st.endNeighbourIsNext = 1;
    st.endDrag = 1;
    if (o->kind == ObjectKind::Wall && st.endNeighbour) {
      std::copy(st.endNeighbour->position, st.endNeighbour->position + 3, st.savedNeighbourPosition);
      std::copy(k->position, k->position + 3, st.savedEndPosition);
    }
  }
  st.dimFirst = k;
  st.dimSecond = nullptr;
  st.dimPrev = k->prev;
  st.dimNext = k->next;
  st.ringWrap = 0;
  if (o->pointCount > 2 && o->closed) {
    if (!st.dimPrev) st.dimPrev = LastPoint(o), st.ringWrap = -1;
    else if (!st.dimNext) st.dimNext = o->firstPoint, st.ringWrap = 1;
  }
}

// The selection a press on a segment makes, by the object's kind.
// The same under the rules of a program that works on a design it was handed.
void SelectForSegmentOfHandedDesign(SelectDragState& st, ObjectRecord* o, const ToolDragState& drag) {
  const int16_t k = o->kind;
  const bool both = drag.firstPoint && drag.secondPoint;
  if (k == kKindFence && both && drag.firstPoint->kind == 6) {
    SetListSelection(ActiveDesign->firstFloor, 2, true);
    SetPointSelection(drag.firstPoint, 1, true);
    SetPointSelection(drag.secondPoint, 1, true);
  } else if (InList(k, {13, 57, kKindExcavation}) || (OwnPointKind() && k == OwnPointKind())) {
  } else if (k == ObjectKind::Wall) {
    if (!IsObjectFullySelected(o) || o->pointCount == 2) st.segmentDragMode = 1;
  } else if (InList(k, {108, 141, 142, 143})) {
  } else if (k == ObjectKind::Detail) {
    if ((o->subtype == 2 || o->subtype == 4 || o->subtype == 5) && !EditsPoints(o)) SelectPlanObject(o, 1, true);
  } else {
    SelectPlanObject(o, 1, true);
  }
}

void SelectForSegment(SelectDragState& st, ObjectRecord* o, const ToolDragState& drag) {
  if (HandedDesignRules()) {
    SelectForSegmentOfHandedDesign(st, o, drag);
    return;
  }
  const int16_t k = o->kind;
  const bool both = drag.firstPoint && drag.secondPoint;
  DesignRecord* design = ActiveDesign;
  if (k == kKindFence && both && drag.firstPoint->kind == 6) {
    SetListSelection(design->firstFloor, 2, true);
    SetPointSelection(drag.firstPoint, 1, true);
    SetPointSelection(drag.secondPoint, 1, true);
  } else if (k == kKindFence && both) {
  } else if ((InList(k, {13, 21, 22, 24, 26, 27, 30, 45, 48, 51, 57, 134}) || (OwnPointKind() && k == OwnPointKind())) && both) {
  } else if (k == ObjectKind::Wall || k == kKindExcavation) {
    if (!IsObjectFullySelected(o) || o->pointCount == 2) st.segmentDragMode = IsSegmentDragWanted(o) ? 1 : 0;
  } else if (InList(k, {108, 141, 142, 143})) {
  } else if (k == ObjectKind::Detail) {
    if ((o->subtype == 2 || o->subtype == 4 || o->subtype == 5) && !EditsPoints(o)) SelectPlanObject(o, 1, true);
  } else {
    SelectPlanObject(o, 1, true);
  }
}

void Press(SelectDragState& st, ObjectRecord* o, ToolDragState& drag, float x, float z) {
  DesignSettings* s = ActiveSettings();
  st.pointDrag = st.endDrag = st.endNeighbourIsNext = 0;
  st.endNeighbour = st.draggedEnd = nullptr;
  st.endObject = nullptr;
  st.dimPrev = st.dimFirst = st.dimNext = st.dimSecond = nullptr;
  st.ringWrap = 0;
  st.orientationForced = 0;
  if (Ctrl() && GetCurrentViewCommand() != kCmdViewPlan) {
    st.savedViewOrientation = s->viewOrientation;
    st.orientationForced = 1;
    s->viewOrientation = 1;
  }
  if (IsPointEditKind(o->kind)) {
    bool editable = true;
    if (o->kind == ObjectKind::Detail) {
      if (HasEditLevel(o) && !EditsPoints(o)) editable = false;
      if (InCustomModel(o) && !HandedDesignRules()) editable = false;
    }
    OutlinePoint* k = drag.firstPoint;
    const bool hitPointSelected = drag.pointHit && k && k->selected;
    const bool allSelected = o->kind != ObjectKind::Wall && AllPointsSelected(o);
    if (drag.pointHit && k && editable && (allSelected || hitPointSelected) && o->kind != kKindText) {
      StartPointDrag(st, o, k);
    } else if (drag.edgeHit) {
      SelectForSegment(st, o, drag);
      if (drag.firstPoint && drag.secondPoint) {
        SetDimensionPoints(st, o, drag.firstPoint, drag.secondPoint);
        if (o->kind == ObjectKind::Wall && !HandedDesignRules()) SetUpCrossingProbe(st, drag, x, z);
      }
    } else if (o->kind != ObjectKind::Wall) {
      SelectPlanObject(o, 1, true);
    }
  }
  st.isWall = o->kind == ObjectKind::Wall;
}

// The view's two axes (x 0, y 1, z 2) of the orientation.
bool Axes(int16_t orientation, int* first, int* second) {
  switch (orientation) {
    case 1: *first = 0, *second = 1; return true;
    case 2: *first = 0, *second = 2; return true;
    case 3: *first = 2, *second = 1; return true;
    default: return false;
  }
}

int BoxLow(int axis) { return axis == 0 ? 1 : axis == 1 ? 0 : 2; }
int16_t Whole(float v) { return static_cast<int16_t>(static_cast<int32_t>(v)); }

// The correction that keeps the moved box within the drawing limits and from crossing a
// switched-on guide, on one axis.
float Correction(const DesignSettings* s, const float* before, const float* moved, int axis, bool limitOnly) {
  const float low = moved[BoxLow(axis)], high = moved[BoxLow(axis) + 3];
  float c = 0.0f;
  if (axis == 0) {
    if (low < s->planLeft) c = s->planLeft - low;
    else if (high > s->planRight) c = s->planRight - high;
  } else if (axis == 2) {
    if (low < s->planTop) c = s->planTop - low;
    else if (high > s->planBottom) c = s->planBottom - high;
  } else if (low < s->planTop) {
    c = s->planTop - low;
  }
  if (limitOnly) return c;
  const int flag = axis == 1 ? 0 : axis == 2 ? 1 : 2;
  if (!s->referenceLineFlags[flag]) return c;
  const float g = s->viewReference[axis];
  const int16_t gi = Whole(g);
  const float l = low + c, h = high + c;
  if (Whole(before[BoxLow(axis)]) >= gi && Whole(l) < gi) c += g - l;
  else if (Whole(before[BoxLow(axis) + 3]) <= gi && Whole(h) > gi) c += g - h;
  return c;
}

// The drag's offset on x, y and z and the drag record it is drawn with, clamped.
void DragOffset(SelectDragState& st, ObjectRecord* o, const DesignSettings* s, float x, float y, float z,
                float* offset, float* track) {
  std::copy(TheDragContext.dragTrack, TheDragContext.dragTrack + 11, track);
  const float* a = TheDragContext.anchorPoint;
  const float p[3] = {x, y, z};
  offset[0] = offset[1] = offset[2] = 0.0f;
  int axes[2];
  if (!Axes(s->viewOrientation, &axes[0], &axes[1])) return;
  const bool vertical = Ctrl() && GetCurrentViewCommand() != kCmdViewPlan;
  for (int i = 0; i < 2; ++i) offset[axes[i]] = p[axes[i]] - a[axes[i]];
  if (vertical) offset[axes[0]] = 0.0f, track[3 + axes[0]] = a[axes[0]];
  if (st.pointDrag) return;
  if (s->viewOrientation == 2 && o->kind == kKindImagePanel && !HandedDesignRules()) return;
  float moved[6];
  std::copy(st.selectionBox, st.selectionBox + 6, moved);
  for (int axis = 0; axis < 3; ++axis) moved[BoxLow(axis)] += offset[axis], moved[BoxLow(axis) + 3] += offset[axis];
  for (int i = 0; i < 2; ++i) {
    const int axis = axes[i];
    if (vertical && i == 0) continue;
    const float c = Correction(s, st.selectionBox, moved, axis, false);
    offset[axis] += c;
    track[3 + axis] += c;
  }
}

// One live dimension line from `from` moved by the offset to `to`, after the wall segment has
// gone to the face it is measured at.
void LiveLine(HDC dc, ObjectRecord* o, OutlinePoint* from, OutlinePoint* to, bool fromStarts, const float* offset,
              float distance) {
  float fx = from->position[0], fz = from->position[2], tx = to->position[0], tz = to->position[2];
  if (fromStarts) OffsetWallSegmentToFace(o, from, to, &fx, &fz, &tx, &tz);
  else OffsetWallSegmentToFace(o, to, from, &tx, &tz, &fx, &fz);
  const float start[2] = {fx + offset[0], fz + offset[2]}, end[2] = {tx, tz};
  LiveDimensionFlag = 1;
  const auto line = CurrentToolsProfile().selectDimensionLine;
  (line ? line : DrawMeasuredSegment)(dc, start, end, start, end, true, distance, true, false, 0.0f, false, nullptr);
  LiveDimensionFlag = 0;
}

void ShowReadout(const SelectDragState& st, ObjectRecord* o, float x, float z, bool wallEnd) {
  if (!PlanDragMoveDone) return;
  // A point of the program's own kind dragged alone reads as the segment it makes with the point
  // before it (after it, for the first): its length and its direction.
  if (OwnPointKind() && o->kind == OwnPointKind() && st.pointDrag && (st.dimPrev || st.dimNext)) {
    const OutlinePoint* from = st.dimPrev ? st.dimPrev : st.dimNext;
    float length = 0.0f;
    const float angle = PolarFromPoints(from->position[0], from->position[2], x, z, &length);
    ShowLengthAndAngleInStatusBar(PlanPointsToDesign(length, ActiveSettings(), 0),
                                  angle * 180.0f / 3.14159265358979f);
    return;
  }
  if (!Shift()) {
    ShowAngleInStatusBar(TheSnapContext.lastSnapAngle * 180.0f / 3.14159265358979f);
    return;
  }
  if (!wallEnd || o->closed) {
    ShowAngleInStatusBar(kNoAngle);
    return;
  }
  const OutlinePoint* from = st.dimPrev ? st.dimPrev : st.dimNext;
  float length = 0.0f;
  ShowAngleInStatusBar(PolarFromPoints(from->position[0], from->position[2], x, z, &length) * 180.0f /
                       3.14159265358979f);
}

void Feedback(HDC dc, SelectDragState& st, ObjectRecord* o, const ToolDragState& drag, const float* offset,
              const float* track, float x, float z) {
  const float* a = TheDragContext.anchorPoint;
  const bool moved = x != a[0] || z != a[2];
  const bool dimsOn = o->subtype != kSwitchConnector;
  const bool lines = st.isWall || drag.pointHit;
  const float toPrev = st.dimPrev && st.dimNext && st.ringWrap == -1 ? -15.0f : 30.0f;
  const float toNext = st.dimPrev && st.dimNext && st.ringWrap == 1 ? -15.0f : 30.0f;
  DesignRecord* design = ActiveDesign;
  if (!st.segmentDragMode) {
    if (o->kind == ObjectKind::Wall && st.endDrag && dimsOn && moved) {
      if (lines && st.dimPrev && st.dimFirst) LiveLine(dc, o, st.dimFirst, st.dimPrev, false, offset, toPrev);
      if (st.dimPrev || st.dimNext) ShowReadout(st, o, x, z, true);
      if (lines && st.dimNext && st.dimFirst) LiveLine(dc, o, st.dimFirst, st.dimNext, true, offset, toNext);
    } else if (st.pointDrag && drag.pointHit && dimsOn && moved) {
      if (lines && st.dimPrev && st.dimFirst) LiveLine(dc, o, st.dimFirst, st.dimPrev, false, offset, toPrev);
      ShowReadout(st, o, x, z, false);
      if (lines && st.dimNext && st.dimFirst) LiveLine(dc, o, st.dimFirst, st.dimNext, true, offset, toNext);
    } else if (moved && o->pointCount > 2 && st.dimPrev && st.dimFirst && st.dimSecond && st.dimNext && dimsOn) {
      if (lines) LiveLine(dc, o, st.dimFirst, st.dimPrev, false, offset, toPrev);
      ShowReadout(st, o, x, z, false);
      if (lines) LiveLine(dc, o, st.dimSecond, st.dimNext, true, offset, toNext);
    }
  }
  if (!moved && !HandedDesignRules()) return;
  const RECT clip = ClientLogical(dc);
  if (st.segmentDragMode) {
    DrawSegmentDragFeedback(dc, st, drag, &clip, track, x, z);
    return;
  }
  if (GetCurrentViewCommand() == kCmdViewPlan) {
    float box[6];
    std::copy(st.selectionBox, st.selectionBox + 6, box);
    for (int axis = 0; axis < 3; ++axis) box[BoxLow(axis)] += offset[axis], box[BoxLow(axis) + 3] += offset[axis];
    bool boxOnce = !IsLiveRedrawKind(o->kind);
    if (o->kind == ObjectKind::Detail && ((HasEditLevel(o) && !EditsPoints(o)) || InCustomModel(o))) boxOnce = true;
    if (boxOnce) DrawExtentsBoxXor(dc, box);
  }
  if (IsLiveRedrawKind(o->kind)) {
    const uint32_t flags = kDrawSelectedOnly | kDrawXorFeedback | kDrawApplyMove | kDrawMoveSelectedPoints;
    RedrawPlanObjects(dc, design->firstFloor, &clip, flags, reinterpret_cast<const PlanDragTransform*>(track));
  }
}

// True when the release moved what the drag took.
bool Release(SelectDragState& st, ObjectRecord* o, ToolDragState& drag, const float* track) {
  const float* a = TheDragContext.anchorPoint;
  const float* up = TheDragContext.upPoint;
  if (up[0] == a[0] && up[1] == a[1] && up[2] == a[2]) {
    if (HandedDesignRules() && st.segmentDragMode && o->kind == ObjectKind::Wall) {
      // A wall segment clicked without moving is moved by nothing: the wall is rebuilt and
      // refitted where it is.
      MoveDraggedSegment(st, drag);
      RebuildWallFully(o);
      return false;
    }
    if (o->kind == ObjectKind::Detail && o->subtype >= 1 && o->subtype <= 9) {
      if (st.segmentDragMode) RepaintNow();
      else InvalidatePlanView();
    }
    return false;
  }
  float current[3] = {track[3], track[4], track[5]};
  if (st.endDrag && st.endNeighbour &&
      Distance2D(current[0], current[2], st.endNeighbour->position[0], st.endNeighbour->position[2]) < 2.0f)
    current[0] = a[0], current[2] = a[2];
  TransformParams move{};
  for (int i = 0; i < 3; ++i) move.offset[i] = current[i] - a[i], move.scale[i] = 1.0f;
  if (Ctrl() && GetCurrentViewCommand() != kCmdViewPlan) move.offset[0] = move.offset[2] = 0.0f;
  HCURSOR cursor = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (st.segmentDragMode) MoveDraggedSegment(st, drag);
  else ApplyOperationToLayers(ActiveDesign->firstFloor, true, kOperationMove, &move);
  if (o->kind == ObjectKind::Wall) RebuildWallFully(o);
  SetCursor(cursor);
  return true;
}

void EndOfDrag(SelectDragState& st, ToolDragState& drag) {
  DesignSettings* s = ActiveSettings();
  ObjectRecord* o = drag.hit ? drag.object : nullptr;
  // Every gesture ends the dragging state, a rubber band on nothing as well: the plan leaves out
  // its edge dimensions while it is set.
  PlanToolDragging = 0;
  if (o) {
    EndToolDrag();
    if (o->kind == ObjectKind::Detail && o->subtype == kSwitchConnector) ComputeCurveHandles(o);
    if (SnapTemporarySelect) {
      ActiveToolId = SnapRememberedTool;
      SnapTemporarySelect = 0;
    }
    if (st.orientationForced) {
      s->viewOrientation = st.savedViewOrientation;
      st.orientationForced = 0;
    }
    if (st.endDrag && st.endNeighbour) {
      CompleteWallEndDrag(st, drag);
      st.endDrag = 0;
      st.endNeighbour = nullptr;
    }
    if (st.crossings) FreeCrossingList(st.crossings);
    st.crossings = nullptr;
    st.crossingCount = 0;
    st.crossingsValid = 0;
    if (st.prevPoint && st.prevWasSelected) SetPointSelection(st.prevPoint, 1, false);
    if (st.nextPoint && st.nextWasSelected) SetPointSelection(st.nextPoint, 1, false);
    RepaintNow();
  }
  ShowAngleInStatusBar(kNoAngle);
  if (st.segmentDragMode && drag.hit && drag.object && drag.firstPoint && drag.secondPoint && !HandedDesignRules()) {
    DrawWallPositionDimensions(drag.object, drag.firstPoint, drag.secondPoint, TheDragContext.downWindowPoint[0],
                               TheDragContext.downWindowPoint[1]);
    if (ActivePlanCanvas) ValidateRect(ActivePlanCanvas, nullptr);
  }
  if (SnapTemporarySelect) {
    ActiveToolId = SnapRememberedTool;
    SnapTemporarySelect = 0;
  }
}

}  // namespace

int32_t SelectedNonWallCount() {
  int32_t n = 0;
  if (!ActiveDesign) return 0;
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if (o->kind != ObjectKind::Wall && IsObjectSelected(o)) ++n;
  return n;
}

void SelectMoveTool(float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s) return;
  PlanToolDragging = 1;
  SelectDragState& st = TheSelectDragState;
  ToolDragState& drag = PlanToolDrag;
  ObjectRecord* o = drag.hit ? drag.object : nullptr;
  if (phase == 1) {
    st.positionDimsShown = 0;
    st.segmentDragMode = 0;
    if (st.crossings) FreeCrossingList(st.crossings);
    st.crossings = nullptr;
    st.crossingCount = 0;
    st.crossingsValid = 0;
    st.prevPoint = st.nextPoint = nullptr;
    st.prevWasSelected = st.nextWasSelected = 0;
    for (int i = 0; i < 3; ++i) st.selectionBox[i] = 32000.0f, st.selectionBox[i + 3] = -32000.0f;
    AccumulateLevelExtents(design->workingFloor, true, st.selectionBox, false);
    if (o && drag.firstPoint && drag.secondPoint && !HandedDesignRules()) {
      if (o->kind == ObjectKind::Wall) DrawWallPositionDimensions(o, drag.firstPoint, drag.secondPoint, drag.clickX, drag.clickY);
      st.positionDimsShown = 1;
    }
  }
  const float* a = TheDragContext.anchorPoint;
  if (st.positionDimsShown && (x != a[0] || z != a[2] || phase == 3)) {
    st.positionDimsShown = 0;
    EraseWallPositionDimensions();
  }
  if (!o) {
    if (phase == 3) EndOfDrag(st, drag);
    return;
  }
  if (RouteByKind(o, phase)) return;
  if (phase == 1) Press(st, o, drag, x, z);
  float offset[3], track[11];
  DragOffset(st, o, s, x, y, z, offset, track);
  {
    PlanCanvasDC canvas;
    if (canvas.dc) Feedback(canvas.dc, st, o, drag, offset, track, track[3], track[5]);
    if (auto step = CurrentToolsProfile().selectDragStep; step && phase != 1)
      step(o, st.pointDrag && drag.pointHit ? drag.firstPoint : nullptr, offset, phase);
  }
  if (phase != 3) return;
  OutlinePoint* pressed = drag.pointHit ? drag.firstPoint : nullptr;
  const bool moved = Release(st, o, drag, track);
  EndOfDrag(st, drag);
  // Last, as the program's step may free the object (joined into another).
  if (auto step = CurrentToolsProfile().selectReleaseStep) step(o, pressed, moved);
}
