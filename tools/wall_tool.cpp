// The straight wall tools. One drag draws one segment: a new two-point wall, the continuation of
// an open wall from one of its ends, the closing of an open wall, or the merge of two open walls
// into one. A drag that starts or ends on the side of a wall stops at that wall's face; a click
// selects the wall segment or point under it instead.
#include "tools/wall_tool.h"

#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_geometry.h"
#include "builders/wall_join.h"
#include "builders/wall_links.h"
#include "builders/wall_segment.h"
#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/kind_conversion.h"
#include "core/records/object.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "core/records/selection.h"
#include "core/records/selection_marks.h"
#include "core/appearance/shared_attributes.h"
#include "core/program/tool_state.h"
#include "core/text/units.h"
#include "pages/properties_pane.h"
#include "pages/segment_length_dialogs.h"
#include "plan/object_context_menu.h"
#include "plan/plan_canvas.h"
#include "plan/plan_dimensions.h"
#include "plan/plan_fills.h"
#include "plan/plan_labels.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "services/status_readouts.h"
#include "services/shell_requests.h"
#include "tools/drag_tool.h"
#include "tools/plan_drag_protocol.h"
#include "plan/snap.h"
#include "tools/tool_cleanup.h"
#include "tools/tool_handlers.h"
#include "view3d/render_items.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr float kQuarterTurn = 1.5707964f;
constexpr float kProbeOffset = 50.0f;
constexpr float kProbeLength = 100.0f;
constexpr float kAlignRay = 100.0f;
constexpr float kNoCrossing = 30000.0f;
constexpr int32_t kLandscapePlan = 128;
constexpr int32_t kFloorPlan = 2;
constexpr int32_t kInteriorSideFlags = 3;
constexpr ValuePair kNeutralPair = {100, 100};

bool IsInteriorTool(int32_t tool) { return tool == kToolWallInterior || tool == kToolWallInteriorLength; }
bool IsCustomLengthTool(int32_t tool) { return tool == kToolWallExteriorLength || tool == kToolWallInteriorLength; }
bool Shift() { return (PlanConstraintKeys & kShiftKeyBit) != 0; }

bool IsEnd(const OutlinePoint* p) { return p && (!p->prev || !p->next); }
bool IsWall(const ObjectRecord* o) { return o && o->kind == ObjectKind::Wall; }
bool Crosses(float x, float z) { return x < kNoCrossing && z < kNoCrossing; }

// What a hit record names: an outline point's handle, or an edge with both its points.
OutlinePoint* PointOf(const ToolDragState& d) {
  return d.hit && IsWall(d.object) && d.pointHit && !d.edgeHit ? d.firstPoint : nullptr;
}
bool EdgeOf(const ToolDragState& d) { return d.hit && IsWall(d.object) && d.edgeHit && d.firstPoint && d.secondPoint; }

struct WallEnd {
  ObjectRecord* wall = nullptr;
  OutlinePoint* point = nullptr;
};
struct Face {
  ObjectRecord* wall = nullptr;
  OutlinePoint* a = nullptr;
  OutlinePoint* b = nullptr;
};
struct Probe {
  float start[2] = {0, 0};
  float end[2] = {0, 0};
  float* crossings = nullptr;
  int32_t count = 0;
};

// What one drag of the tool keeps from its press to the end of its release.
struct WallToolState {
  WallEnd continued, joined;
  Face startFace, endFace;
  float feedbackThickness = 0;
  bool faceStart = false;
  float faceAngle = 0;
  Probe probes[2];
  ToolDragState atDown{}, atUp{};
  HCURSOR savedCursor = nullptr;
  bool cursorSaved = false;
};
WallToolState TheWallTool;

void FreeProbes(WallToolState& st) {
  for (Probe& p : st.probes) {
    FreeCrossingList(p.crossings);
    p.crossings = nullptr;
    p.count = 0;
  }
}

void Offset(const float* from, float angle, float length, float* out) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, length, &dx, &dz);
  out[0] = from[0] + dx, out[1] = from[1] + dz;
}

// The new wall's start on the start face's near side for the point (x, z), and the two probe
// lines parallel to the face through points 50 to either side of it.
void PlaceOnStartFace(WallToolState& st, const DesignSettings* s, float x, float z) {
  const Face& f = st.startFace;
  const float t = DesignToPlanPoints(f.wall->width, s, 0);
  float fx = 0, fz = 0;
  ProjectPointOnLine(f.a->position[0], f.a->position[2], f.b->position[0], f.b->position[2], x, z, &fx, &fz);
  float d = 0;
  const float phi = PolarFromPoints(x, z, fx, fz, &d);
  const float p[2] = {x, z};
  float anchor[2];
  Offset(p, phi, d - t / 2, anchor);
  TheDragContext.anchorPoint[0] = anchor[0];
  TheDragContext.anchorPoint[2] = anchor[1];
  float length = 0;
  st.faceAngle = PolarFromPoints(f.a->position[0], f.a->position[2], f.b->position[0], f.b->position[2], &length);
  Offset(anchor, st.faceAngle + kQuarterTurn, kProbeOffset, st.probes[0].start);
  Offset(anchor, st.faceAngle + kQuarterTurn, -kProbeOffset, st.probes[1].start);
  for (Probe& probe : st.probes) Offset(probe.start, st.faceAngle, kProbeLength, probe.end);
}

bool ValidCrossing(const float* p) {
  return p[0] > -kNoCrossing && p[0] < kNoCrossing && p[1] > -kNoCrossing && p[1] < kNoCrossing;
}

// The distances along the face to the nearest walls on either side of the new wall's start.
void DrawSpacingDimensions(HDC dc, const WallToolState& st, float x, float z) {
  const float d0 = Distance2D(st.probes[0].start[0], st.probes[0].start[1], x, z);
  const float d1 = Distance2D(st.probes[1].start[0], st.probes[1].start[1], x, z);
  const Probe& probe = d0 < d1 ? st.probes[0] : st.probes[1];
  if (!probe.crossings) return;
  float ahead[2], behind[2];
  NearestCandidatesAroundPoint(probe.crossings, probe.start, probe.end, ahead, behind, probe.count);
  LiveDimensionFlag = 1;
  for (const float* c : {ahead, behind})
    if (ValidCrossing(c))
      DrawDimensionLineFeedback(dc, probe.start, c, probe.start, c, true, 0.0f, true, false, 0.0f, false, nullptr);
  LiveDimensionFlag = 0;
}

void DrawFeedback(WallToolState& st, const DesignSettings* s, float x, float z) {
  if (st.startFace.wall) PlaceOnStartFace(st, s, x, z);
  const float* a = TheDragContext.anchorPoint;
  PlanCanvasDC canvas;
  if (canvas.dc && st.faceStart) DrawSpacingDimensions(canvas.dc, st, x, z);
  if (PlanDragMoveDone) {
    float length = 0;
    ShowAngleInStatusBar(PolarFromPoints(a[0], a[2], x, z, &length) * 180.0f / 3.14159265f);
  }
  if (!canvas.dc) return;
  const float end[3] = {x, a[1], z};
  const bool flipped = st.continued.point && st.continued.point->shortValues[1] != 0;
  DrawSegmentHighlightBand(canvas.dc, a, end, st.feedbackThickness, !flipped);
}

// ----- button down and the start of the release -----

void Press(WallToolState& st, const DesignSettings* s, float x, float z) {
  FreeProbes(st);
  st = WallToolState{};
  st.savedCursor = SetCursor(LoadCursor(nullptr, IDC_CROSS));
  st.cursorSaved = true;
  ShowAngleInStatusBar(kNoAngle);
  st.feedbackThickness = DesignToPlanPoints(s->wallThickness, s, 0);
  st.atDown = PlanToolDrag;
  const ToolDragState& d = st.atDown;
  float* anchor = TheDragContext.anchorPoint;
  if (OutlinePoint* p = PointOf(d); p && !d.object->closed) {
    if (IsEnd(p)) st.continued = {d.object, p};
    std::memcpy(anchor, p->position, sizeof p->position);
  } else if (EdgeOf(d)) {
    st.startFace = {d.object, d.firstPoint, d.secondPoint};
    st.feedbackThickness = DesignToPlanPoints(d.object->width, s, 0);
    PlaceOnStartFace(st, s, x, z);
    TheSnapContext.directionSnapSuspended = 1;
    st.faceStart = true;
    for (Probe& probe : st.probes)
      probe.crossings = CollectSegmentCrossings(probe.start, probe.end, nullptr, nullptr, &probe.count);
  } else if (OutlinePoint* q = PointOf(d)) {
    std::memcpy(anchor, q->position, sizeof q->position);
  }
}

void NoteRelease(WallToolState& st, float* x, float* y, float* z) {
  st.atUp = PlanToolDrag;
  const ToolDragState& d = st.atUp;
  OutlinePoint* p = PointOf(d);
  if (p && !d.object->closed && IsEnd(p) && p != st.continued.point) {
    st.joined = {d.object, p};
    std::memcpy(TheDragContext.upPoint, p->position, sizeof p->position);
    *x = p->position[0], *y = p->position[1], *z = p->position[2];
  } else if (!(p && !d.object->closed) && EdgeOf(d)) {
    st.endFace = {d.object, d.firstPoint, d.secondPoint};
  }
}

// ----- the click -----

void SelectClicked(const WallToolState& st, DesignRecord* design, DesignSettings* s) {
  SetListSelection(design->firstFloor, 2, true);
  ToolDragState d = st.atDown;
  if (EdgeOf(d)) {
    SetPointSelection(d.firstPoint, 1, true);
    SetPointSelection(d.secondPoint, 1, true);
    ElevationPaneState elevation{};
    GetWorkingElevationState(s, &elevation);
    s->elevationPane = elevation;
    ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
    elevation = s->elevationPane;
    ShowElevationState(&elevation);
    const POINT at{d.clickX, d.clickY};
    ShowObjectContextMenu(&d, &at, 1);
    DrawWallPositionDimensions(d.object, d.firstPoint, d.secondPoint, TheDragContext.downWindowPoint[0],
                               TheDragContext.downWindowPoint[1]);
  } else if (OutlinePoint* p = PointOf(d)) {
    SetPointSelection(p, 1, true);
  }
  if (!d.hit || !d.object) UpdatePropertiesPane(0);
  else if (Prefs().propertiesManualUpdate) UpdatePropertiesPane(1);
  else SwitchToolGroup(CurrentToolGroup, 0);
}

// ----- the drag's cases -----

enum class Made { Nothing, Continued, Merged, JoinedEnd, NewWall };

// The joined point turned onto the last snapped direction from `from`: it goes to the crossing
// of that ray with its own end segment. Without a usable crossing the axis rule may apply: a
// vertical or horizontal drag puts the joined point on from's x or z.
void AlignJoinedPoint(OutlinePoint* joined, const OutlinePoint* neighbour, const float* from, bool axisRule,
                      const float* a, const float* b) {
  if (ActiveSnapMode != kNoSnapMode || Shift()) return;
  if (neighbour) {
    float ray[2];
    Offset(from, TheSnapContext.lastSnapAngle, kAlignRay, ray);
    float x = 0, z = 0;
    IntersectLines(from[0], from[1], ray[0], ray[1], joined->position[0], joined->position[2], neighbour->position[0],
                   neighbour->position[2], &x, &z);
    if (Crosses(x, z)) {
      joined->position[0] = x, joined->position[2] = z;
      return;
    }
  }
  if (!axisRule) return;
  if (b[0] == a[0]) joined->position[0] = from[0];
  else if (b[2] == a[2]) joined->position[2] = from[1];
}

// A point that was never linked, with whatever side records it got.
void DiscardPoint(OutlinePoint* p) {
  FreeWallSideRecord(static_cast<WallSideRecord*>(p->sides[0]));
  FreeWallSideRecord(static_cast<WallSideRecord*>(p->sides[1]));
  FreeUnlinkedPoint(p);
}

// A new point at (x, y, z) with the defaults of a wall segment for this tool.
OutlinePoint* NewWallPoint(const float* at, int32_t tool, int16_t flip) {
  OutlinePoint* p = CreatePointAt(at[0], at[1], at[2]);
  if (!p) return nullptr;
  if (!GiveNewWallPointDefaults(p, IsInteriorTool(tool) ? kInteriorSideFlags : 0, flip)) {
    DiscardPoint(p);
    return nullptr;
  }
  return p;
}

// Case 3: the open wall grows by a point at B, before its first or after its last point.
OutlinePoint* ContinueWall(const WallToolState& st, int32_t tool, const float* b, LayerRecord* floor) {
  ObjectRecord* wall = st.continued.wall;
  OutlinePoint* end = st.continued.point;
  const float at[3] = {b[0], TheDragContext.anchorPoint[1], b[2]};
  OutlinePoint* p = NewWallPoint(at, tool, AlternateFlip(end));
  if (!p) return nullptr;
  p->selected = end->selected;
  p->mark = end->mark;
  std::memcpy(p->inHandle, end->inHandle, sizeof p->inHandle);
  std::memcpy(p->outHandle, end->outHandle, sizeof p->outHandle);
  const bool linked = !end->prev ? InsertOutlinePoint(p, wall, nullptr) : InsertOutlinePoint(p, wall, end);
  if (!linked) {
    DiscardPoint(p);
    return nullptr;
  }
  ExtendSegmentToNearestWall(wall, end, p, floor);
  RebuildWall(wall);
  InvalidatePlanView();
  return p;
}

std::vector<OutlinePoint*> PointsOf(const ObjectRecord* wall) {
  std::vector<OutlinePoint*> v;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next) v.push_back(p);
  return v;
}

// Links the points, in the order given, in front of the wall's first point or after its last.
void LinkPoints(ObjectRecord* wall, const std::vector<OutlinePoint*>& points, bool inFront) {
  OutlinePoint* after = inFront ? nullptr : LastPoint(wall);
  for (OutlinePoint* q : points) {
    q->prev = q->next = nullptr;
    InsertOutlinePoint(q, wall, after);
    after = q;
  }
}

// Case 4: the continued and the joined end meet. Closes the wall, or merges the two walls into
// the continued one; false for the combinations that only continue the wall.
bool CloseOrMerge(WallToolState& st, DesignSettings* s, const float* a, const float* b) {
  ObjectRecord* cw = st.continued.wall;
  ObjectRecord* jw = st.joined.wall;
  OutlinePoint* c = st.continued.point;
  OutlinePoint* j = st.joined.point;
  const float from[2] = {c->position[0], c->position[2]};
  if (cw == jw) {
    if (cw->closed || c == j) return false;
    AlignJoinedPoint(j, j->next ? j->next : j->prev, from, false, a, b);
    cw->closed = 1;
    RebuildWall(cw);
    FitWallAttachments(cw);
    InvalidatePlanView();
    return true;
  }
  const bool cFirst = !c->prev, jFirst = !j->prev;
  std::vector<OutlinePoint*> moved = PointsOf(jw);
  if (cFirst != jFirst) {
    AlignJoinedPoint(j, j->prev ? j->prev : j->next, from, true, a, b);
    LinkPoints(cw, moved, cFirst);
    (cFirst ? j : c)->elevation = s->workingElevation;
  } else {
    AlignJoinedPoint(j, cFirst ? j->next : j->prev, from, true, a, b);
    ShiftSegmentValuesForReversal(moved.data(), moved.size());
    std::vector<OutlinePoint*> reversed(moved.rbegin(), moved.rend());
    LinkPoints(cw, reversed, cFirst);
    (cFirst ? j : c)->elevation = s->workingElevation;
    SwapWallAttachmentEnds(jw);
  }
  jw->firstPoint = nullptr;
  jw->pointsEnd = {};
  jw->pointCount = 0;
  MoveAllAttachmentsToWall(jw, cw);
  if (cw->subtype == kSubtypeExteriorWall || jw->subtype == kSubtypeExteriorWall)
    cw->subtype = jw->subtype = kSubtypeExteriorWall;
  FreeObject(jw);
  RebuildWall(cw);
  FitWallAttachments(cw);
  InvalidatePlanView();
  return true;
}

// Case 5: a drag from elsewhere to an open wall's end lengthens that wall back to the press.
OutlinePoint* ExtendJoinedWall(const WallToolState& st, int32_t tool, const float* a, const float* b,
                               LayerRecord* floor) {
  ObjectRecord* wall = st.joined.wall;
  OutlinePoint* j = st.joined.point;
  const float from[2] = {a[0], a[2]};
  AlignJoinedPoint(j, j->next ? j->next : j->prev, from, false, a, b);
  OutlinePoint* p = NewWallPoint(a, tool, AlternateFlip(j));
  if (!p) return nullptr;
  if (!InsertOutlinePoint(p, wall, j->prev ? j : nullptr)) {
    DiscardPoint(p);
    return nullptr;
  }
  ExtendSegmentToNearestWall(wall, j, p, floor);
  RebuildWall(wall);
  InvalidatePlanView();
  return p;
}

// Case 6: a new two-point wall from A to B.
ObjectRecord* NewWall(int32_t tool, const DesignSettings* s, const float* a, const float* b, LayerRecord* floor) {
  const float positions[6] = {a[0], a[1], a[2], b[0], a[1], b[2]};
  const float zero[6] = {};
  ObjectRecord* wall = CreatePolylineObject(positions, nullptr, zero, zero, nullptr, nullptr, 2, floor, true);
  if (!wall) return nullptr;
  GiveNewWallFields(wall, tool, s);
  const int32_t sideFlags = IsInteriorTool(tool) ? kInteriorSideFlags : 0;
  int16_t flip = 0;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next, flip = flip ? 0 : 1) GiveNewWallPointDefaults(p, sideFlags, flip);
  RebuildWall(wall);
  InvalidatePlanView();
  return wall;
}

// The open wall end within reach of a wall started on a face: the first wall hit at A other
// than the new wall, when the hit is its first or last point.
WallEnd OpenEndAtFaceStart(ObjectRecord* newWall, const float* a, LayerRecord* floor) {
  WallEnd found;
  HitTestWallsNear(a, floor, [&](ToolDragState& d) {
    if (d.object == newWall) return false;
    d.hit = 1;
    OutlinePoint* p = PointOf(d);
    if (p && !d.object->closed && IsEnd(p)) found = {d.object, p};
    return true;
  });
  return found;
}

bool Contains(const ObjectRecord* wall, const OutlinePoint* p) {
  for (const OutlinePoint* q = wall ? wall->firstPoint : nullptr; q; q = q->next)
    if (q == p) return true;
  return false;
}

struct Result {
  ObjectRecord* wall = nullptr;
  Made made = Made::Nothing;
  OutlinePoint* segmentStart = nullptr;  // the segment the custom length is asked for
  OutlinePoint* segmentEnd = nullptr;
};

Result Drag(WallToolState& st, int32_t tool, DesignSettings* s, LayerRecord* floor, float* b) {
  const float* a = TheDragContext.anchorPoint;
  Result r;
  if (st.startFace.wall && st.endFace.wall) {
    const Face& f = st.endFace;
    const float t = DesignToPlanPoints(f.wall->width, s, 0);
    float x = 0, z = 0;
    IntersectLines(a[0], a[2], b[0], b[2], f.a->position[0], f.a->position[2], f.b->position[0], f.b->position[2], &x,
                   &z);
    if (Crosses(x, z)) {
      float d = 0;
      const float angle = PolarFromPoints(a[0], a[2], x, z, &d);
      const float from[2] = {a[0], a[2]};
      float to[2];
      Offset(from, angle, d - t / 2, to);
      b[0] = to[0], b[2] = to[1];
    }
  } else if (st.continued.point && !st.joined.point) {
    if (OutlinePoint* p = ContinueWall(st, tool, b, floor))
      return {st.continued.wall, Made::Continued, st.continued.point, p};
  } else if (st.continued.point && st.joined.point) {
    if (CloseOrMerge(st, s, a, b)) return {st.continued.wall, Made::Merged};
    if (OutlinePoint* p = ContinueWall(st, tool, b, floor))
      return {st.continued.wall, Made::Continued, st.continued.point, p};
  }
  if (st.joined.point && !st.continued.point) {
    if (OutlinePoint* p = ExtendJoinedWall(st, tool, a, b, floor))
      return {st.joined.wall, Made::JoinedEnd, st.joined.point, p};
  }
  ObjectRecord* wall = NewWall(tool, s, a, b, floor);
  if (!wall) return r;
  r = {wall, Made::NewWall, wall->firstPoint, wall->firstPoint->next};
  if (!st.faceStart) return r;
  const WallEnd end = OpenEndAtFaceStart(wall, a, floor);
  if (!end.point) return r;
  OutlinePoint* first = wall->firstPoint;
  OutlinePoint* second = first->next;
  ExtendSegmentToNearestWall(wall, first, second, floor);
  RebuildWall(wall);
  if (ActiveSnapMode == kNoSnapMode) MeetAtEndSegmentCrossing(first, end.point);
  r.wall = JoinWallsAtEnds(wall, first, end.wall, end.point);
  r.segmentStart = end.point;
  r.segmentEnd = second;
  return r;
}

void FinishResult(Result& r, int32_t tool, LayerRecord* floor) {
  ObjectRecord* w = r.wall;
  if (!w) return;
  if (r.made == Made::NewWall && w->firstPoint && w->firstPoint->next) {
    ExtendSegmentToNearestWall(w, w->firstPoint, w->firstPoint->next, floor);
    RebuildWall(w);
  }
  RemoveCollinearWallPoints(w);
  const bool made = r.made == Made::Continued || r.made == Made::JoinedEnd || r.made == Made::NewWall;
  if (IsCustomLengthTool(tool) && made && Contains(w, r.segmentEnd)) {
    // A start that went as a straight-through point leaves the end's own neighbour.
    if (!Contains(w, r.segmentStart)) r.segmentStart = r.segmentEnd->prev ? r.segmentEnd->prev : r.segmentEnd->next;
    if (r.segmentStart && ShowCustomWallLengthDialog(r.segmentStart, r.segmentEnd, 1)) {
      RebuildWall(w);
      FitWallAttachments(w);
      InvalidatePlanView();
    }
  }
  w->facingFlag = 0;
  UpdateObject3D(w);
  SelectPlanObject(w, 2, false);
}

void EndRelease(WallToolState& st, LayerRecord* floor) {
  FreeProbes(st);
  if (st.faceStart) TheSnapContext.directionSnapSuspended = 0;
  UpdateWallLinksOfLevel(floor);
  EndToolDrag();
  if (st.cursorSaved) SetCursor(st.savedCursor);
  st.cursorSaved = false;
  ShowAngleInStatusBar(kNoAngle);
}

}  // namespace

int16_t AlternateFlip(const OutlinePoint* neighbour) { return neighbour && neighbour->shortValues[1] == 0 ? 1 : 0; }

bool GiveNewWallPointDefaults(OutlinePoint* p, int32_t sideFlags, int16_t flip) {
  if (!p) return false;
  SetWallSegmentDefaults(p);
  // A point of a drawn polyline holds no side records of its own yet.
  for (void*& side : p->sides) side = NewWallSide(sideFlags);
  p->shortValues[1] = flip;
  p->valuePairs[0] = p->valuePairs[1] = kNeutralPair;
  return p->sides[0] && p->sides[1];
}

void GiveNewWallFields(ObjectRecord* w, int32_t tool, const DesignSettings* s) {
  const bool exterior = tool == kToolWallExterior || tool == kToolWallExteriorLength;
  const bool retaining = tool == kToolLandRetainingWall;
  w->kind = ObjectKind::Wall;
  if (exterior) w->subtype = kSubtypeExteriorWall;
  w->alignment = 0;
  w->width = s->wallThickness;
  w->fillColour = s->wallColour;
  w->kindValues[1] = s->DefaultStudSpacing;
  w->interiorFlag = exterior ? s->autoFlooring : 1;
  w->kindValues[kWallAutoFlooringDepth] = exterior ? s->autoFlooringDepth : 0.0f;
  w->kindValues[kWallFootingWidth] = exterior || tool == kToolWallCurved ? s->footingWidth : 0.0f;
  w->planCategories = exterior ? s->wallFoundation : retaining ? kLandscapePlan : kFloorPlan;
  w->material1 = 1700;
  w->penColour = kNoColour;
  w->material2 = 2213;
  w->colour2 = kNoColour;
  for (ValuePair& v : w->valuePairs) v = kNeutralPair;
}

void WallTool(int32_t, int32_t, float x, float y, float z, int16_t phase) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  WallToolState& st = TheWallTool;
  if (!s || !design->workingFloor) {
    if (phase == 3) EndToolDrag();
    return;
  }
  LayerRecord* floor = design->workingFloor;
  const int32_t tool = ActiveToolId;
  if (phase == 1) Press(st, s, x, z);
  if (phase == 3) NoteRelease(st, &x, &y, &z);
  DrawFeedback(st, s, x, z);
  if (phase != 3) return;
  if (!DragPassedThreshold()) {
    SelectClicked(st, design, s);
  } else {
    float b[3] = {x, y, z};
    Result r = Drag(st, tool, s, floor, b);
    FinishResult(r, tool, floor);
  }
  EndRelease(st, floor);
}
