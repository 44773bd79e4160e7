/*
 * Works out where lines meet walls in plan, and edits wall points to suit. Both crossing searches
 * take their segments from ForEachWallSegment: CollectSegmentCrossings keeps the points near a
 * segment's box in a list that the caller frees, while ExtendSegmentToNearestWall keeps one best
 * hit and moves the segment's end to it. NearestCandidatesAroundPoint works on such a list and
 * needs no design. RemoveCollinearWallPoints changes the point list first, then rebuilds the wall,
 * refits its attachments and raises the change event.
 */
#include "builders/wall_geometry.h"

#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "core/program/model_events.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/text/units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr float kUnset = 32000.0f;
constexpr float kFar = 30000.0f;
constexpr float kBoxWidening = 1.0f;
constexpr float kReferenceOffset = 5.0f;
constexpr float kReachBeyondEnd = 20.0f;
constexpr float kLeastShortening = 24.0f;
constexpr float kLeastLength = 10.0f;
constexpr float kAxialTolerance = 1.0f;

// Calls visit(c, d) for every segment of every wall of the floor.
template <typename Visit>
void ForEachWallSegment(LayerRecord* floor, Visit visit) {
  for (ObjectRecord* w = floor ? floor->firstObject : nullptr; w; w = w->next) {
    if (w->kind != ObjectKind::Wall) continue;
    for (OutlinePoint* c = w->firstPoint; c; c = c->next) {
      // The last point pairs with the first only on a closed wall, and a wall of one point yields
      // no segment, closed or not.
      OutlinePoint* d = c->next ? c->next : (w->closed && c != w->firstPoint ? w->firstPoint : nullptr);
      if (d) visit(w, c, d);
    }
  }
}

// A growing array of (x, z) pairs kept in malloc'd memory, so that FreeCrossingList frees it.
struct PairList {
  float* data = nullptr;
  int32_t count = 0;
  int32_t capacity = 0;
  bool failed = false;
  void push(float x, float z) {
    if (failed) return;
    if (count == capacity) {
      const int32_t grown = capacity ? capacity * 2 : 1000;
      auto* more = static_cast<float*>(std::realloc(data, sizeof(float) * 2 * static_cast<size_t>(grown)));
      // A failed realloc leaves the old block in place, so data still owns it and the caller can
      // free it; later pushes do nothing.
      if (!more) {
        failed = true;
        return;
      }
      data = more;
      capacity = grown;
    }
    data[count * 2] = x;
    data[count * 2 + 1] = z;
    ++count;
  }
};

float DistanceTo(const float* p, float x, float z) { return Distance2D(p[0], p[1], x, z); }

}  // namespace

float* CollectSegmentCrossings(const float* start, const float* end, const OutlinePoint* skipStart,
                               const OutlinePoint* skipEnd, int32_t* count) {
  if (count) *count = 0;
  if (!start || !end || !count || !ActiveDesign || !ActiveDesign->workingFloor) return nullptr;
  PairList list;
  // A line that crosses nothing still gets its (empty) list: only a missing design, floor or
  // memory gives none.
  list.push(0, 0);
  // The pair pushed above forces the first allocation; dropping it keeps the block, so an empty
  // result is still a non-null pointer.
  list.count = 0;
  ForEachWallSegment(ActiveDesign->workingFloor, [&](ObjectRecord*, const OutlinePoint* c, const OutlinePoint* d) {
    // Points are compared by identity and in list order: a closing segment is skipped as (last
    // point, first point).
    if ((skipStart || skipEnd) && c == skipStart && d == skipEnd) return;
    float x, z;
    IntersectLines(start[0], start[1], end[0], end[1], c->position[0], c->position[2], d->position[0],
                   d->position[2], &x, &z);
    if (!(x < kFar && z < kFar)) return;
    // Without the widening a wall parallel to an axis would have a box of no width, and the strict
    // comparisons below would reject its crossings. A wall from (0, -50) to (0, 50) accepts x
    // between -1 and 1 and z between -51 and 51.
    const float left = std::fmin(c->position[0], d->position[0]) - kBoxWidening;
    const float right = std::fmax(c->position[0], d->position[0]) + kBoxWidening;
    const float top = std::fmin(c->position[2], d->position[2]) - kBoxWidening;
    const float bottom = std::fmax(c->position[2], d->position[2]) + kBoxWidening;
    if (x > left && x < right && z > top && z < bottom) list.push(x, z);
  });
  if (list.failed) {
    std::free(list.data);
    return nullptr;
  }
  *count = list.count;
  return list.data;
}

void FreeCrossingList(float* crossings) { std::free(crossings); }

void NearestCandidatesAroundPoint(const float* crossings, const float* start, const float* end, float* ahead,
                                  float* behind, int32_t count) {
  if (ahead) ahead[0] = ahead[1] = kUnset;
  if (behind) behind[0] = behind[1] = kUnset;
  if (!crossings || !start || !end || !ahead || !behind) return;
  float length;
  const float angle = PolarFromPoints(start[0], start[1], end[0], end[1], &length);
  float dx, dz;
  OffsetByPolar(angle, kReferenceOffset, &dx, &dz);
  // For start (0, 0) and end (100, 0) these are (5, 0) and (-5, 0). A crossing at (2, 0) is 3 from
  // the front and 7 from the back, so it competes for ahead.
  const float front[2] = {start[0] + dx, start[1] + dz};
  const float back[2] = {start[0] - dx, start[1] - dz};
  float bestAhead = kUnset, bestBehind = kUnset;
  for (int32_t i = 0; i < count; ++i) {
    const float x = crossings[i * 2], z = crossings[i * 2 + 1];
    const float toFront = DistanceTo(front, x, z), toBack = DistanceTo(back, x, z);
    if (toFront < toBack) {
      if (toFront < bestAhead) {
        bestAhead = toFront;
        ahead[0] = x;
        ahead[1] = z;
      }
    } else if (toBack < bestBehind) {
      bestBehind = toBack;
      behind[0] = x;
      behind[1] = z;
    }
  }
}

void ExtendSegmentToNearestWall(ObjectRecord*, const OutlinePoint* a, OutlinePoint* b, LayerRecord* floor) {
  const DesignSettings* s = ActiveSettings();
  if (!a || !b || !floor || !s) return;
  const float ax = a->position[0], az = a->position[2];
  const float bx = b->position[0], bz = b->position[2];
  const float length = Distance2D(ax, az, bx, bz);
  const float limit = length + kReachBeyondEnd;
  float best = kUnset, hitX = 0, hitZ = 0;
  const ObjectRecord* hit = nullptr;
  ForEachWallSegment(floor, [&](ObjectRecord* w, const OutlinePoint* c, const OutlinePoint* d) {
    float x, z;
    IntersectLines(ax, az, bx, bz, c->position[0], c->position[2], d->position[0], d->position[2], &x, &z);
    if (x == kUnset && z == kUnset) return;
    const float toA = Distance2D(ax, az, x, z);
    const float side = Distance2D(c->position[0], c->position[2], d->position[0], d->position[2]);
    // The limit on the distance to B shuts out crossings behind A, which lie farther from B than
    // the segment is long. The last two tests want the crossing more than 1 inside either end of
    // the wall segment: on a side of 100 both distances must be under 99. A wall that merely
    // shares the corner A is therefore no hit.
    if (toA <= limit && Distance2D(bx, bz, x, z) <= length && toA < best &&
        Distance2D(c->position[0], c->position[2], x, z) < side - 1 &&
        Distance2D(d->position[0], d->position[2], x, z) < side - 1) {
      best = toA;
      hitX = x;
      hitZ = z;
      hit = w;
    }
  });
  // The nearest wall alone decides: when it is closer than 24, B stays put even if another wall
  // lies farther on. The distance is measured before the half width comes off, so a wall 10 thick
  // at exactly 24 still shortens the segment, to 19.
  if (!hit || best < kLeastShortening) return;
  float reach = best - DesignToPlanPoints(hit->width, s, 0) / 2;
  if (reach < kLeastLength) reach = kLeastLength;
  float dummy, dx, dz;
  OffsetByPolar(PolarFromPoints(ax, az, hitX, hitZ, &dummy), reach, &dx, &dz);
  const float nx = ax + dx, nz = az + dz;
  // With B at (100, 0.8) and a wall 10 thick at x 60, the new z is about 0.44, so it becomes A's z
  // exactly and the segment runs along the axis.
  b->position[0] = std::fabs(nx - ax) >= kAxialTolerance ? nx : ax;
  b->position[2] = std::fabs(nz - az) >= kAxialTolerance ? nz : az;
}

namespace {

constexpr int16_t kInsertedPoint = 10;

// The direction from p to q in degrees, those above 180 taken below 0.
float SignedDirection(const OutlinePoint* p, const OutlinePoint* q) {
  float length = 0;
  float d = PolarFromPoints(p->position[0], p->position[2], q->position[0], q->position[2], &length) * 180.0f /
            3.14159265f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

int32_t WholeDegrees(float d) { return static_cast<int32_t>(std::floor(d + 0.5f)); }

// Takes q out of the wall: its segments become the one from p to r.
void RemoveWallCorner(ObjectRecord* wall, OutlinePoint* p, OutlinePoint* q, OutlinePoint* r) {
  // References move while q is still in the list, so that no attachment is left pointing at an
  // unlinked point.
  ReplaceAttachmentSegmentRef(wall, q, p, r);
  UnlinkOutlinePoint(wall, q);
}

}  // namespace

void RemoveCollinearWallPoints(ObjectRecord* wall) {
  if (!wall || wall->kind != ObjectKind::Wall || wall->pointCount <= 2) return;
  bool removed = false;
  OutlinePoint* p = wall->firstPoint;
  while (p && p->next && p->next->next) {
    OutlinePoint* q = p->next;
    OutlinePoint* r = q->next;
    if (q->kind != kInsertedPoint) {
      const int32_t turn = WholeDegrees(std::fabs(SignedDirection(p, q) - SignedDirection(q, r)));
      if (turn <= 1 || (turn >= 179 && turn <= 181)) {
        RemoveWallCorner(wall, p, q, r);
        removed = true;
        // p stays where it is, so the joined segment is measured against the next point. Points at
        // x 0, 30, 60 and 100 on one line lose 30, then 60, in two passes.
        continue;
      }
    }
    p = q;
  }
  if (wall->closed && wall->pointCount > 2) {
    OutlinePoint* last = LastPoint(wall);
    OutlinePoint* first = wall->firstPoint;
    if (last && last->prev && last->kind != kInsertedPoint &&
        WholeDegrees(SignedDirection(last->prev, last)) == WholeDegrees(SignedDirection(last, first))) {
      RemoveWallCorner(wall, last->prev, last, first);
      removed = true;
    }
  }
  // Both ends are fetched afresh, since the step above may have removed the last point. The count
  // is tested again so that at least two points remain.
  if (wall->closed && wall->pointCount > 2) {
    OutlinePoint* first = wall->firstPoint;
    OutlinePoint* last = LastPoint(wall);
    if (first->next && first->kind != kInsertedPoint &&
        WholeDegrees(SignedDirection(last, first)) == WholeDegrees(SignedDirection(first, first->next))) {
      RemoveWallCorner(wall, last, first, first->next);
      removed = true;
    }
  }
  if (!removed) return;
  RebuildWall(wall);
  FitWallAttachments(wall);
  RaiseObjectsChanged(wall, kChangeRepaintPlan);
}
