/*
 * Joins walls end to end and closes a wall on itself. JoinCurvedWallEnd hit-tests the walls near
 * an end point, brings the two ends together and then either closes the wall or hands over to
 * JoinWallsAtEnds, which sorts the case by which ends meet. A point holds the values of the
 * segment that starts at it, so a wall that is turned round needs its values shifted by one point
 * and mirrored. JoinWallsAtEnds changes the attachments' references first, then moves the points
 * over, and Finish deletes the emptied wall and rebuilds the other.
 */
#include "builders/wall_join.h"

#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "builders/wall_segment.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/plan_hits.h"
#include "core/geometry/plan_zoom.h"
#include "core/program/profile/builders.h"
#include "core/records/selection.h"
#include "core/program/tool_state.h"
#include "core/geometry/view_transform.h"

#include <cmath>

#include <utility>
#include <vector>

namespace {

OpeningData* OpeningOf(const ObjectRecord* o) {
  return o && IsOpeningKind(o->kind) ? static_cast<OpeningData*>(o->kindData) : nullptr;
}

bool IsWall(const ObjectRecord* o) { return o && o->kind == ObjectKind::Wall; }

// The values a wall point keeps for the segment that starts at it (not its side records).
void CopySegmentValues(OutlinePoint* to, const OutlinePoint* from) {
  to->materials[0] = from->materials[0];
  to->materials[1] = from->materials[1];
  to->colourA = from->colourA;
  to->colourB = from->colourB;
  to->elevation = from->elevation;
  to->value = from->value;
  to->shortValues[0] = from->shortValues[0];
  to->shortValues[1] = from->shortValues[1];
  to->flags = from->flags;
  for (int i = 0; i < 5; ++i) to->values[i] = from->values[i];
  to->valuePairs[0] = from->valuePairs[0];
  to->valuePairs[1] = from->valuePairs[1];
}

// The same segment seen from its other end.
void MirrorSegmentValues(OutlinePoint* p) {
  std::swap(p->materials[0], p->materials[1]);
  std::swap(p->colourA, p->colourB);
  std::swap(p->valuePairs[0], p->valuePairs[1]);
  const int32_t style = WallStyleOf(p);
  if (style == 1 || (style >= 4 && style <= 7)) {
    std::swap(p->values[kWallBaseHeight], p->values[kWallHeightC]);
    std::swap(p->values[kWallPitchA], p->values[kWallPitchB]);
  }
  switch (style) {
    case 2: SetWallStyle(p, 3); break;
    case 3: SetWallStyle(p, 2); break;
    case 5: SetWallStyle(p, 6); break;
    case 6: SetWallStyle(p, 5); break;
    case 8: SetWallStyle(p, 10); break;
    case 10: SetWallStyle(p, 8); break;
    case 9: SetWallStyle(p, 11); break;
    case 11: SetWallStyle(p, 9); break;
    default: break;
  }
}

}  // namespace

void SetWallSegmentDefaults(OutlinePoint* p) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !p) return;
  p->materials[0] = p->materials[1] = 0;
  p->colourA = p->colourB = s->wallColour;
  p->flags = s->wallDimensionFlags;
  SetWallStyle(p, s->wallStyle);
  p->shortValues[0] = s->wallDimensionSurfaces;
  p->shortValues[1] = 0;
  p->elevation = s->workingElevation;
  SetWallSegmentFloat(p, kWallBaseHeight, s->wallHeight);
  SetWallSegmentFloat(p, kWallPitchA, s->wallPitchA);
  SetWallSegmentFloat(p, kWallPitchB, s->wallPitchB);
  SetWallSegmentFloat(p, kWallHeightC, s->wallHeightC);
  SetWallSegmentFloat(p, kWallHeightD, s->wallHeightD);
  p->valuePairs[0] = p->valuePairs[1] = {100, 100};
}

namespace {

void GiveBothExteriorWhenEither(ObjectRecord* a, ObjectRecord* b) {
  if (a->subtype == kSubtypeExteriorWall || b->subtype == kSubtypeExteriorWall)
    a->subtype = b->subtype = kSubtypeExteriorWall;
}

// The points after `after`, detached from the wall (which keeps `after` as its last point).
std::vector<OutlinePoint*> DetachPointsAfter(ObjectRecord* wall, OutlinePoint* after) {
  // Collected before the links are cleared, so the caller gets loose points in their old order, to
  // be inserted elsewhere. A wall of 4 points detached after its first is left with 1.
  std::vector<OutlinePoint*> points;
  for (OutlinePoint* q = after->next; q; q = q->next) points.push_back(q);
  after->next = nullptr;
  wall->pointsEnd = {};
  wall->pointCount -= static_cast<int32_t>(points.size());
  for (OutlinePoint* q : points) q->prev = q->next = nullptr;
  return points;
}

// By now `gone` holds just its point at the junction, and its attachments have moved to
// `remaining`. The profile chooses between freeing it outright and deleting it as a selected
// object. The rebuild comes before the refit, and the event last, when the wall is complete.
ObjectRecord* Finish(ObjectRecord* gone, ObjectRecord* remaining) {
  if (CurrentBuildersProfile().wallJoinFreesAbsorbed) {
    FreeObject(gone);
  } else {
    SelectPlanObject(gone, 1, false);
    DeleteObjectOrSegments(gone);
  }
  RebuildWall(remaining);
  FitWallAttachments(remaining);
  RaiseObjectsChanged(remaining, kChangeUpdate3D | kChangeRepaintPlan);
  return remaining;
}

}  // namespace

// The wall `from` continues `to` beyond to's last point `last`, which takes the place of from's
// first point `first`; `from` is deleted.
static ObjectRecord* AppendWallAtItsFirstPoint(ObjectRecord* from, OutlinePoint* first, ObjectRecord* to,
                                               OutlinePoint* last) {
  MoveWallAttachmentRefs(from, first, last, to);
  MoveAllAttachmentsToWall(from, to);
  // `last` ended its wall and now starts a segment, so it needs the values `first` held for it.
  // Joining A, B, C onto X, Y gives X, Y, B, C, with Y carrying A's values.
  CopySegmentValues(last, first);
  for (OutlinePoint* q : DetachPointsAfter(from, first)) AppendOutlinePoint(q, to);
  GiveBothExteriorWhenEither(from, to);
  return Finish(from, to);
}


void ShiftSegmentValuesForReversal(OutlinePoint* const* points, size_t count) {
  if (!points || count == 0) return;
  // Saved now because the loop overwrites the last point's records. Each side record ends up on
  // exactly one point, so none is lost or held twice.
  void* leftover[2] = {points[count - 1]->sides[0], points[count - 1]->sides[1]};
  // Runs from the back so that `before` still has its old values when they are read. With points
  // 1, 2, 3, point 3 takes the values of 2, point 2 those of 1, and point 1, which will start no
  // segment, takes the defaults.
  for (size_t k = count - 1; k > 0; --k) {
    OutlinePoint* p = points[k];
    const OutlinePoint* before = points[k - 1];
    CopySegmentValues(p, before);
    p->sides[0] = before->sides[1];
    p->sides[1] = before->sides[0];
    MirrorSegmentValues(p);
  }
  SetWallSegmentDefaults(points[0]);
  points[0]->sides[0] = leftover[0];
  points[0]->sides[1] = leftover[1];
}

void MoveWallAttachmentRefs(ObjectRecord* fromWall, const OutlinePoint* oldPoint, OutlinePoint* newPoint,
                            ObjectRecord* toWall) {
  if (!IsWall(fromWall) || !IsWall(toWall) || !oldPoint || !newPoint) return;
  for (ObjectRecord* c = fromWall->firstChild; c; c = c->next) {
    c->parent = toWall;
    OpeningData* d = OpeningOf(c);
    if (!d) continue;
    if (d->hostPointA == oldPoint) d->hostPointA = newPoint;
    if (d->hostPointB == oldPoint) d->hostPointB = newPoint;
  }
}

void SwapWallAttachmentEnds(ObjectRecord* wall) {
  if (!IsWall(wall)) return;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    OpeningData* d = OpeningOf(c);
    if (!d) continue;
    // An opening 20 from A and 80 from B becomes one 80 from its new A and 20 from its new B.
    std::swap(d->hostPointA, d->hostPointB);
    std::swap(d->centreFromA, d->centreToB);
    d->flip = d->flip == 0 ? 1 : 0;
  }
}

void ShiftAttachmentsOnSegment(ObjectRecord* wall, const OutlinePoint* point, float distance) {
  if (!IsWall(wall)) return;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    OpeningData* d = OpeningOf(c);
    if (d && d->hostPointA == point) d->centreFromA += distance;
  }
}

ObjectRecord* JoinWallsAtEnds(ObjectRecord* w, OutlinePoint* d, ObjectRecord* v, OutlinePoint* p) {
  if (!IsWall(w) || !IsWall(v) || !d || !p || w == v) return v;
  const bool dFirst = !d->prev, dLast = !d->next;
  const bool pFirst = !p->prev, pLast = !p->next;
  if (dFirst == dLast || pFirst == pLast) return v;  // a middle point, or a wall of one point
  // Both walls end here, so W is turned round and hung on after P. With W as a, b, d and V as x,
  // y, p, a and then b go in directly after p, which gives x, y, p, b, a.
  if (dLast && pLast) {
    MoveWallAttachmentRefs(w, d, p, v);
    SwapWallAttachmentEnds(w);
    MoveAllAttachmentsToWall(w, v);
    std::vector<OutlinePoint*> run;
    for (OutlinePoint* q = w->firstPoint; q && q != d; q = q->next) run.push_back(q);
    // P stands in for D, because it is P that will start the segment back to b, with b's values
    // mirrored. It leaves the list again after the shift, since it is already in V.
    run.push_back(p);
    ShiftSegmentValuesForReversal(run.data(), run.size());
    run.pop_back();
    // W is cut down to D alone before the others are relinked, so that deleting W cannot reach
    // points that now belong to V.
    w->firstPoint = d;
    d->prev = nullptr;
    w->pointsEnd = {};
    w->pointCount = 1;
    for (OutlinePoint* q : run) {
      q->prev = q->next = nullptr;
      InsertOutlinePoint(q, v, p);
    }
    GiveBothExteriorWhenEither(w, v);
    return Finish(w, v);
  }
  if (dLast && pFirst) return AppendWallAtItsFirstPoint(v, p, w, d);
  if (dFirst && pFirst) {
    MoveWallAttachmentRefs(w, d, p, v);
    SwapWallAttachmentEnds(w);
    MoveAllAttachmentsToWall(w, v);
    // D is in the run here and P is not: P goes on starting its own segment and keeps its values.
    // With W as d, b, c and V as p, y, putting b and then c at the front gives c, b, p, y.
    std::vector<OutlinePoint*> all;
    for (OutlinePoint* q = w->firstPoint; q; q = q->next) all.push_back(q);
    ShiftSegmentValuesForReversal(all.data(), all.size());
    for (OutlinePoint* q : DetachPointsAfter(w, d)) InsertOutlinePoint(q, v, nullptr);
    GiveBothExteriorWhenEither(w, v);
    return Finish(w, v);
  }
  return AppendWallAtItsFirstPoint(w, d, v, p);  // D first, P last
}

namespace {

constexpr float kNoCrossing = 30000.0f;
constexpr int kEndPickTolerance = 20;

bool IsEndPoint(const OutlinePoint* p) { return p && (!p->prev || !p->next); }
OutlinePoint* EndNeighbour(OutlinePoint* p) { return p->prev ? p->prev : p->next; }

// The point whose handle a hit record names (an edge hit names its first point too).
OutlinePoint* HitPoint(const ToolDragState& d) { return d.pointHit && !d.edgeHit ? d.firstPoint : nullptr; }

}  // namespace

void MeetAtEndSegmentCrossing(OutlinePoint* e, OutlinePoint* h) {
  if (!e || !h) return;
  OutlinePoint* en = EndNeighbour(e);
  OutlinePoint* hn = EndNeighbour(h);
  if (!en || !hn) return;
  float x = 0, z = 0;
  IntersectLines(e->position[0], e->position[2], en->position[0], en->position[2], h->position[0], h->position[2],
                 hn->position[0], hn->position[2], &x, &z);
  // Lines without a crossing leave both ends where they are. Otherwise an end at (95, 0) on the
  // line z = 0 and one at (100, 10) on the line x = 100 both go to (100, 0); the heights are not
  // touched.
  if (x >= kNoCrossing || z >= kNoCrossing) return;
  e->position[0] = h->position[0] = x;
  e->position[2] = h->position[2] = z;
}

void HitTestWallsNear(const float* position, LayerRecord* floor, const std::function<bool(ToolDragState&)>& visit) {
  DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s || !position || !floor) return;
  float x = position[0], y = position[1], z = position[2];
  const ViewTransformState& v = ViewTransform;
  ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                     v.origin[2], 1);
  ToolDragState click{};
  click.clickX = static_cast<int32_t>(std::lround(x));
  click.clickY = static_cast<int32_t>(std::lround(y));
  // The tolerance lives in the shared settings, so it is put back after the walk; `visit` runs
  // while the changed value is in force.
  const int16_t tolerance = s->pickTolerance;
  s->pickTolerance = static_cast<int16_t>(ScaleToScreenInt(kEndPickTolerance));
  static const int16_t kWalls[] = {ObjectKind::Wall};
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
    // A fresh copy for each object keeps one hit's details out of the next test. The loop reads
    // o->next after the visit, so a visitor that lets the walk go on must not delete the object.
    ToolDragState d = click;
    if (HitTestObject(o, &d, false, kWalls, 1) && visit(d)) break;
  }
  s->pickTolerance = tolerance;
}

ObjectRecord* JoinCurvedWallEnd(ObjectRecord* w, OutlinePoint* e) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* s = design ? ActiveSettings() : nullptr;
  if (!s || !IsWall(w) || !e || !design->workingFloor) return w;
  OutlinePoint* o = e == w->firstPoint ? LastPoint(w) : w->firstPoint;
  if (!o || o == e) return w;
  ObjectRecord* other = nullptr;
  OutlinePoint* otherPoint = nullptr;
  OutlinePoint* ownEnd = nullptr;
  HitTestWallsNear(e->position, design->workingFloor, [&](ToolDragState& d) {
    // Another wall stops the walk and takes precedence over an own end found earlier. The callback
    // just records what it finds; the walls are changed after the walk has ended.
    if (d.object != w) {
      other = d.object;
      otherPoint = HitPoint(d);
      return true;
    }
    OutlinePoint* p = HitPoint(d);
    if (!IsEndPoint(p) || w->closed || w->pointCount <= 2) return false;
    if (p == e && e == w->firstPoint) {
      // The first point covers the last one where the two meet: try the last one by itself.
      OutlinePoint* last = LastPoint(w);
      if (last && HitTestPointHandle(last, &d, 0, 0)) ownEnd = last;
    } else {
      ownEnd = p;
    }
    return false;
  });
  if (!other && ownEnd == o) {
    MeetAtEndSegmentCrossing(e, o);
    // Whichever end was given, the last point goes and the first stays. The copy below carries
    // over the height as well, which the crossing step leaves alone.
    OutlinePoint* gone = e == w->firstPoint ? o : e;
    OutlinePoint* stays = gone == o ? e : o;
    for (int i = 0; i < 3; ++i) stays->position[i] = gone->position[i];
    MoveWallAttachmentRefs(w, gone, stays, w);
    UnlinkOutlinePoint(w, gone);
    w->closed = 1;
    RebuildWall(w);
    FitWallAttachments(w);
    RaiseObjectsChanged(w, kChangeUpdate3D);
    return w;
  }
  // Another wall hit away from its end points, or one that is closed, leaves the given wall as it
  // was.
  if (other && otherPoint && IsWall(other) && !w->closed && !other->closed && IsEndPoint(otherPoint)) {
    MeetAtEndSegmentCrossing(e, otherPoint);
    return JoinWallsAtEnds(w, e, other, otherPoint);
  }
  return w;
}
