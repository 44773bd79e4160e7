#include "core/geometry/plan_hits.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/point_list.h"
#include "core/program/profile/model.h"
#include "core/records/selection.h"
#include "core/records/selection_filter.h"
#include "core/geometry/view_transform.h"
#include "core/records/object_visibility.h"
#include "core/program/tool_state.h"
#include "core/geometry/point_in_polygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

int16_t HitOrdinal = 1;
FloorHitCandidates PlanFloorHitCandidates = nullptr;
bool PlanClickPastFloorPicks = false;
bool PlanClickTakesRoofInsides = false;

namespace {

// The program's rules (core/program/program_profile.h): the tool of the round point markers, which
// tests only straight edges and hits edges, never points or children; and the editor's own kinds.
bool IsPointMarkerTool() { return ActiveToolId == CurrentModelProfile().pointMarkerTool; }
bool KindRules() { return CurrentModelProfile().pickKindRules; }

float ClampToCanvas(float value) {
  if (!(value >= -32767.0f)) return -32767.0f;  // NaN clamps low as well
  return value > 32767.0f ? 32767.0f : value;
}

LONG Whole(float value) { return static_cast<LONG>(std::floor(ClampToCanvas(value) + 0.5f)); }

// The design point in the canvas: zoomed, turned and, in perspective views, divided by depth.
void ProjectToCanvas(const float* p, float* view) {
  const ViewTransformState& v = ViewTransform;
  float x = p[0], y = p[1], z = p[2];
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  if (v.perspective) ApplyPerspective(&x, &y, &z, v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
  view[0] = ClampToCanvas(x);
  view[1] = ClampToCanvas(y);
  view[2] = ClampToCanvas(z);
}

POINT CanvasPoint(const float* p) {
  float v[3];
  ProjectToCanvas(p, v);
  return POINT{Whole(v[0]), Whole(v[1])};
}

int32_t PickTolerance() {
  const DesignSettings* s = ActiveSettings();
  return s ? s->pickTolerance : 5;
}
int32_t HandleGrowth() { return std::max(PickTolerance(), 2); }
int32_t BoxGrowth() { return std::max(PickTolerance() - 1, 1); }

RECT Adjusted(RECT r, int32_t grow, int32_t shrinkX, int32_t shrinkY) {
  r.left -= grow - shrinkX;
  r.right += grow - shrinkX;
  r.top -= grow - shrinkY;
  r.bottom += grow - shrinkY;
  return r;
}

bool Contains(const RECT& r, const ToolDragState* drag) {
  return drag->clickX >= r.left && drag->clickX < r.right && drag->clickY >= r.top && drag->clickY < r.bottom;
}

// Whether the pointer misses the view rectangle (top, left, bottom, right) rounded to whole
// pixels and grown as Contains(Adjusted(...)) tests it, without the rounding: for a whole number
// k, k < floor(y + 0.5) exactly when k + 0.5 <= y, and k >= floor(y + 0.5) when y < k + 0.5.
bool OutsideGrownRect(const float* rect, int32_t grow, const ToolDragState* drag) {
  const float x = float(drag->clickX), y = float(drag->clickY), g = float(grow);
  return x + g + 0.5f <= ClampToCanvas(rect[1]) || ClampToCanvas(rect[3]) < x - g + 0.5f ||
         y + g + 0.5f <= ClampToCanvas(rect[0]) || ClampToCanvas(rect[2]) < y - g + 0.5f;
}

bool KindListed(int16_t kind, const int16_t* kinds, int32_t count) {
  if (!kinds || count <= 0) return true;
  return std::find(kinds, kinds + count, kind) != kinds + count;
}

// Objects that any click inside their rectangle takes whole.
bool TakenWhole(const ObjectRecord* o) {
  switch (o->kind) {
    case 200: case 201: case 301: case 302: case 15: case 31: case 28: case 115: case 145: case 56: case 136:
      return true;
    case ObjectKind::WallAccessory: case ObjectKind::Skylight:
      return KindRules();
    default:
      return o->subtype == 89;
  }
}

void RecordPointHit(ToolDragState* drag, ObjectRecord* object, OutlinePoint* point) {
  drag->pointHit = 1;
  drag->firstPoint = point;
  drag->object = object;
  std::copy(point->position, point->position + 3, drag->handlePosition);
}

void RecordEdgeHit(ToolDragState* drag, ObjectRecord* object, OutlinePoint* a, OutlinePoint* b) {
  drag->edgeHit = 1;
  drag->firstPoint = a;
  drag->secondPoint = b;
  drag->object = object;
}

bool IsAddOnToolGroup(const ObjectRecord* o) { return o && o->kind == ObjectKind::Group && o->groupId != 0; }

// A whole-object hit of subtype 138 that is not on one of its first three handles also counts
// as an edge hit.
bool ThreeHandlesMissed(const ObjectRecord* o, const ToolDragState* drag) {
  const OutlinePoint* p = o->firstPoint;
  for (int i = 0; i < 3; ++i, p = p->next)
    if (!p || HitTestPointHandle(p, drag, 0, 0)) return false;
  return true;
}

bool OwnTest(ObjectRecord* object, ToolDragState* drag, bool selectedOnly) {
  float v[4];
  // Most objects lie far from the pointer: a bound of the box's view rectangle turns them away
  // before its corners are projected.
  if (BoundBoxViewExtents(object, v) && OutsideGrownRect(v, BoxGrowth(), drag)) return false;
  ResetViewRect(v);
  AccumulateBoxViewExtents(object, false, v);
  const RECT bounds = NormalizeRect(Whole(v[1]), Whole(v[0]), Whole(v[3]), Whole(v[2]));
  if (!Contains(Adjusted(bounds, BoxGrowth(), 0, 0), drag)) return false;
  if (!IsPointMarkerTool() && TakenWhole(object)) {
    drag->pointHit = 1;
    drag->firstPoint = object->firstPoint;
    drag->object = object;
    if (object->subtype == 138 && ThreeHandlesMissed(object, drag)) drag->edgeHit = 1;
    return true;
  }
  if (HitTestObjectEdges(object, drag)) return true;
  if (object->kind == ObjectKind::Detail && object->subtype >= 1 && object->subtype <= 9 && object->buffer &&
      !selectedOnly) {
    const int32_t corners = object->bufferSize > 0 ? object->bufferSize / static_cast<int32_t>(2 * sizeof(int32_t)) : 0;
    if (PointInIntPolygon(drag->clickX, drag->clickY, static_cast<const int32_t*>(object->buffer), corners) == 1) {
      drag->shapePartHit = 1;
      drag->object = object;
      return true;
    }
  }
  return false;
}

// The eight corners of the stored box: (min x, min y, min z), (max x, min y, min z), ...
bool HitBoxCorners(ObjectRecord* object, ToolDragState* drag) {
  const float* b = object->box;  // min y, min x, min z, max y, max x, max z
  const float xs[8] = {b[1], b[4], b[4], b[1], b[1], b[4], b[4], b[1]};
  const float ys[8] = {b[0], b[0], b[3], b[3], b[0], b[0], b[3], b[3]};
  const float zs[8] = {b[2], b[2], b[2], b[2], b[5], b[5], b[5], b[5]};
  for (int i = 0; i < 8; ++i) {
    if (!HitTestPointSquare(xs[i], ys[i], zs[i], drag)) continue;
    drag->boxHandleHit = 1;
    drag->boxHandle = static_cast<int16_t>(i + 1);
    drag->object = object;
    drag->handlePosition[0] = xs[i];
    drag->handlePosition[1] = ys[i];
    drag->handlePosition[2] = zs[i];
    return true;
  }
  return false;
}

// On the tab the user works on roofs in, a roof is taken by a click anywhere over it, on its hip
// and ridge lines and its pitch arrows as well, once nothing on it (a skylight, a dormer cut-out)
// took the click: by its edges alone a reopened roof could be picked only at its eaves. On another
// tab that shows roofs for reference a click inside a room still reaches what is drawn there. A
// program without the editor's roof rules has no tabs: there a roof is taken so wherever the plan
// shows it, by a press's last round (nothing else under the click). Its outline as the canvas
// shows it.
bool HitInsideRoof(ObjectRecord* roof, ToolDragState* drag) {
  const DesignSettings* s = ActiveSettings();
  if (roof->kind != ObjectKind::Roof || IsPointMarkerTool() || !s) return false;
  if (KindRules() ? !(static_cast<uint32_t>(roof->planCategories) & s->currentPlan) : !PlanClickTakesRoofInsides)
    return false;
  std::vector<int32_t> corners;
  for (const OutlinePoint* p = roof->firstPoint; p; p = p->next) {
    const POINT c = CanvasPoint(p->position);
    corners.push_back(c.x);
    corners.push_back(c.y);
  }
  const int32_t count = static_cast<int32_t>(corners.size() / 2);
  if (count < 3 || PointInIntPolygon(drag->clickX, drag->clickY, corners.data(), count) == 0) return false;
  drag->shapePartHit = 1;
  drag->object = roof;
  return true;
}

bool HitLayerObject(ObjectRecord* o, ToolDragState* drag, bool selectedOnly, const int16_t* kinds, int32_t count) {
  if (!IsObjectSelected(o) || ToolAcceptsObject(ActiveToolId, o)) return HitTestObject(o, drag, selectedOnly, kinds, count);
  return HitBoxCorners(o, drag) || HitTestObject(o, drag, selectedOnly, kinds, count);
}

}  // namespace

int32_t PlanHitBoxGrowth() { return BoxGrowth(); }

void DiscardHit(ToolDragState* drag) {
  if (!drag) return;
  drag->hit = 0;
  drag->pointHit = drag->edgeHit = drag->shapePartHit = drag->boxHandleHit = 0;
  drag->boxHandle = 0;
  drag->firstPoint = drag->secondPoint = nullptr;
  drag->object = nullptr;
  drag->handlePosition[0] = drag->handlePosition[1] = drag->handlePosition[2] = 0.0f;
}

bool HitTestObjectsOnLayers(LayerRecord* firstLayer, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount) {
  if (!firstLayer || !drag) return false;
  LayerRecord* layer = firstLayer;
  while (layer->next) layer = layer->next;
  const auto floorStep = CurrentModelProfile().hitTestFloorStep;
  for (;; layer = layer->prev) {
    if ((floorStep ? floorStep : HitTestLayerObjects)(layer, drag, selectedOnly, kinds, kindCount)) return true;
    if (layer == firstLayer || !layer->prev) return false;
  }
}

bool HitTestLayerObjects(LayerRecord* layer, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                         int32_t kindCount) {
  const DesignSettings* s = ActiveSettings();
  const ModelProfile& profile = CurrentModelProfile();
  if (!s || !layer || !drag || !layer->firstObject) return false;
  // A floor the plan does not show is never hit.
  if (!layer->shown || (profile.pickHonoursFloorFlags && !layer->active)) return false;
  SelectionFilterWalk filterWalk;
  // A click of the tools that place onto walls reaches every shown object, whatever the plan's
  // reach (a select-all or band under them does not).
  struct PlacingToolReach {
    bool before = PlanReachAllObjects;
    explicit PlacingToolReach(const SnapRules* rules) {
      if (rules && ToolInRanges(ActiveToolId, rules->wallSegmentTools, rules->wallSegmentToolCount))
        PlanReachAllObjects = true;
    }
    ~PlacingToolReach() { PlanReachAllObjects = before; }
  } placingToolReach(profile.snapRules);
  int32_t counted = 0;
  const int16_t ordinal = profile.hitsCycle ? HitOrdinal : int16_t{1};
  // True when the object takes the click as the hit the walk reports.
  auto reports = [&](ObjectRecord* o) {
    const bool picks = profile.floorPicks && !PlanClickPastFloorPicks;
    if (picks ? !profile.floorPicks(o) : !IsObjectShown(o, s->visiblePlans)) return false;
    bool hit;
    if (o->kind == ObjectKind::Topography) {
      const float width = o->width;
      o->width = 1.0f;
      hit = HitLayerObject(o, drag, selectedOnly, kinds, kindCount);
      o->width = width;
    } else {
      hit = HitLayerObject(o, drag, selectedOnly, kinds, kindCount);
    }
    if (!hit) return false;
    if (++counted < ordinal || !ObjectPassesSelectionFilter(drag->object)) {
      DiscardHit(drag);
      return false;
    }
    return true;
  };
  if (const std::vector<ObjectRecord*>* candidates =
          PlanFloorHitCandidates ? PlanFloorHitCandidates(layer, drag, BoxGrowth()) : nullptr) {
    for (ObjectRecord* o : *candidates)
      if (reports(o)) return true;
    return false;
  }
  ObjectRecord* o = layer->firstObject;
  while (o->next) o = o->next;
  for (; o; o = o->prev)
    if (reports(o)) return true;
  return false;
}

bool HitTestObject(ObjectRecord* object, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                   int32_t kindCount) {
  if (!object || !drag || !ActiveDesign) return false;
  const bool markerTool = IsPointMarkerTool();
  const bool testSelf = KindListed(object->kind, kinds, kindCount) &&
                        !(KindRules() && object->kind == ObjectKind::Roof && markerTool) &&
                        (!selectedOnly || IsObjectSelected(object));
  if (testSelf && OwnTest(object, drag, selectedOnly)) return true;
  if (markerTool) return false;
  const DesignSettings* s = ActiveSettings();
  const uint32_t mask = s ? s->visiblePlans : 0;
  for (ObjectRecord* c = object->firstChild; c; c = c->next) {
    const bool attachment = c->kind == ObjectKind::Door || c->kind == ObjectKind::Window ||
                            c->kind == ObjectKind::WallFixture ||
                            (KindRules() && c->kind == ObjectKind::WallAccessory);
    if (attachment && !IsObjectShown(c, mask)) continue;
    if (!HitTestObject(c, drag, selectedOnly, kinds, kindCount)) continue;
    if (ObjectPassesSelectionFilter(drag->object)) return true;
    DiscardHit(drag);
  }
  return testSelf && HitInsideRoof(object, drag);
}

bool HitTestObjectEdges(ObjectRecord* object, ToolDragState* drag) {
  if (!object || !drag) return false;
  int32_t sx = 0, sy = 0;
  HalvePenWidthOffset(GetObjectPenWidth(object, true), &sx, &sy);
  const std::vector<OutlinePoint*> pts = OutlinePointsOf(object);
  const size_t m = pts.size();
  auto edge = [&](OutlinePoint* a, OutlinePoint* b) { return HitTestEdge(object, a, b, drag, sx, sy); };
  if (object->rows <= 1) {
    for (size_t i = 0; i + 1 < m; ++i)
      if (edge(pts[i], pts[i + 1])) return true;
    return object->closed && m > 1 && edge(pts[m - 1], pts[0]);
  }
  // Rows are consecutive runs of equally many points, counted from the list itself.
  const size_t rows = static_cast<size_t>(object->rows);
  const size_t n = m / rows;
  if (n == 0) return false;
  for (size_t r = 0; r + 1 < rows; ++r) {
    OutlinePoint* const* a = &pts[r * n];
    OutlinePoint* const* b = &pts[(r + 1) * n];
    for (size_t j = 0; j + 1 < n; ++j) {
      if (r == 0 && edge(a[j], a[j + 1])) return true;
      if (edge(b[j], b[j + 1]) || edge(a[j], b[j])) return true;
    }
    if (object->closed && n > 1) {
      if (r == 0 && edge(a[n - 1], a[0])) return true;
      if (edge(b[n - 1], b[0])) return true;
    }
    if (edge(a[n - 1], b[n - 1])) return true;
  }
  return false;
}

bool HitTestEdge(ObjectRecord* object, OutlinePoint* point1, OutlinePoint* point2, ToolDragState* drag,
                 int32_t shrinkX, int32_t shrinkY) {
  if (!object || !point1 || !point2 || !drag) return false;
  if (!HitTestEdgeCurve(point1, point2, drag, shrinkX, shrinkY)) return false;
  const bool anySelectable = point1->selectable || point2->selectable;
  bool hit = false;
  if (IsPointMarkerTool()) {
    if (!anySelectable) return false;
    RecordEdgeHit(drag, object, point1, point2);
    hit = true;
  } else {
    for (OutlinePoint* p : {point1, point2}) {
      if (!HitTestPointHandle(p, drag, shrinkX, shrinkY)) continue;
      if (!p->selectable) return false;
      RecordPointHit(drag, object, p);
      hit = true;
      break;
    }
    if (!hit) {
      if (!anySelectable) return false;
      RecordEdgeHit(drag, object, point1, point2);
      hit = true;
    }
  }
  // Groups made by add-on tools are picked by their edges only.
  if (KindRules() && IsAddOnToolGroup(FindOutermostGroup(object))) {
    drag->pointHit = 0;
    RecordEdgeHit(drag, object, point1, point2);
  }
  return hit;
}

bool HitTestEdgeCurve(OutlinePoint* point1, OutlinePoint* point2, ToolDragState* drag, int32_t shrinkX,
                      int32_t shrinkY) {
  if (!point1 || !point2 || !drag) return false;
  const int32_t n = 2 * CurveStepCount();
  const int32_t margin = BoxGrowth();
  const float* p = point1->position;
  const float* pOut = point1->outHandle;
  const float* q = point2->position;
  const float* qIn = point2->inHandle;
  if (IsPointMarkerTool() && !IsStraightEdge(pOut, qIn)) return false;
  RECT span;
  EdgeControlRect(p[0], pOut[0], qIn[0], q[0], p[1], pOut[1], qIn[1], q[1], p[2], pOut[2], qIn[2], q[2], &span);
  if (!Contains(Adjusted(span, margin, shrinkX, shrinkY), drag)) return false;
  float prevView[3] = {}, prevT = 0.0f;
  POINT prev{};
  for (int32_t i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(n);
    float sample[3], view[3];
    EvaluateHermiteEdge(p, pOut, q, qIn, t, sample);
    ProjectToCanvas(sample, view);
    const POINT cur{Whole(view[0]), Whole(view[1])};
    if (i > 0) {
      const RECT r = NormalizeRect(prev.x, prev.y, cur.x, cur.y);
      if (Contains(Adjusted(r, margin, shrinkX, shrinkY), drag)) {
        std::copy(prevView, prevView + 3, drag->hitPiece);
        std::copy(view, view + 3, drag->hitPiece + 3);
        drag->hitPiece[6] = prevT;
        drag->hitPiece[7] = t;
        std::copy(sample, sample + 3, drag->handlePosition);
        return true;
      }
    }
    prev = cur;
    prevT = t;
    std::copy(view, view + 3, prevView);
  }
  return false;
}

bool HitTestPointHandle(const OutlinePoint* point, const ToolDragState* drag, int32_t shrinkX, int32_t shrinkY) {
  if (!point || !drag) return false;
  const POINT c = CanvasPoint(point->position);
  return Contains(Adjusted(RECT{c.x, c.y, c.x, c.y}, HandleGrowth(), shrinkX, shrinkY), drag);
}

bool HitTestPointSquare(float x, float y, float z, const ToolDragState* drag) {
  if (!drag) return false;
  const float p[3] = {x, y, z};
  const POINT c = CanvasPoint(p);
  return Contains(RECT{c.x - 5, c.y - 5, c.x + 5, c.y + 5}, drag);
}
