#include "builders/wall_links.h"

#include "builders/door_window_model.h"
#include "builders/wall_attachments.h"
#include "builders/wall_segment.h"
#include "core/builder_steps.h"
#include "core/design.h"
#include "core/geometry.h"
#include "core/group.h"
#include "core/object.h"
#include "core/opening_data.h"
#include "core/outline.h"
#include "core/units.h"

#include <cmath>

namespace {

constexpr int32_t kSubtypeWallDimension = 138;
constexpr float kHalfPi = 1.5707964f;
constexpr float kRayLength = 32000.0f;
constexpr float kMetWithin = 30000.0f;  // a ray end nearer than this met a wall
constexpr float kReachBeyondEnd = 20.0f;
constexpr float kSegmentEndClearance = 1.0f;
constexpr float kLeastLength = 10.0f;

OpeningData* DimensionData(const ObjectRecord* d) {
  return d && d->subtype == kSubtypeWallDimension && IsOpeningKind(d->kind) ? static_cast<OpeningData*>(d->kindData)
                                                                            : nullptr;
}

void Along(const float* from, float angle, float distance, float* x, float* z) {
  float dx, dz;
  OffsetByPolar(angle, distance, &dx, &dz);
  *x = from[0] + dx;
  *z = from[2] + dz;
}

float PlanDistance(const float* a, const float* b) { return Distance2D(a[0], a[2], b[0], b[2]); }

bool SurfacesFlag(const ObjectRecord* d) { return d->firstPoint && d->firstPoint->shortValues[0] != 0; }

}  // namespace

void UpdateWallLinksOfLevel(LayerRecord* floor) {
  // A reader re-fits every wall it reads; the floor's links are measured once, when it is whole.
  if (PutOffWholeFloorWork(UpdateWallLinksOfLevel, floor)) return;
  ForEachObjectOfShownFloor(floor, [](ObjectRecord* o) {
    if (o->kind == ObjectKind::Wall) UpdateWallLinksOfWall(o);
  });
}

void UpdateWallLinksOfWall(ObjectRecord* wall) {
  if (!wall || wall->kind != ObjectKind::Wall) return;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next)
    if (c->subtype == kSubtypeWallDimension) RepositionWallLinkedObject(c, wall);
}

float FindNearestWallSegment(const float* start, float* end, LayerRecord* floor, const OutlinePoint* skipA,
                             const OutlinePoint* skipB) {
  if (!start || !end || !floor) return 0.0f;
  const float ray = PlanDistance(start, end);
  const float reach = ray + kReachBeyondEnd;
  float best = kRayLength;
  const ObjectRecord* met = nullptr;
  float metX = 0.0f, metZ = 0.0f;
  for (const ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Wall || !o->firstPoint) continue;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      const OutlinePoint* q = p->next ? p->next : (o->closed ? o->firstPoint : nullptr);
      if (!q || q == p) break;
      if (p == skipA && q == skipB) continue;
      float x, z;
      IntersectLines(start[0], start[2], end[0], end[2], p->position[0], p->position[2], q->position[0],
                     q->position[2], &x, &z);
      if (x == kNoIntersection && z == kNoIntersection) continue;  // parallel
      const float fromStart = Distance2D(start[0], start[2], x, z);
      const float inside = Distance2D(p->position[0], p->position[2], q->position[0], q->position[2]) -
                           kSegmentEndClearance;
      // Written so that a NaN anywhere refuses the crossing.
      if (fromStart <= reach && Distance2D(end[0], end[2], x, z) <= ray && fromStart < best &&
          Distance2D(p->position[0], p->position[2], x, z) < inside &&
          Distance2D(q->position[0], q->position[2], x, z) < inside) {
        best = fromStart;
        met = o;
        metX = x;
        metZ = z;
      }
    }
  }
  if (!met || !(best <= reach)) return 0.0f;
  float distance;
  const float angle = PolarFromPoints(start[0], start[2], metX, metZ, &distance);
  if (distance < kLeastLength) distance = kLeastLength;
  float x, z;
  Along(start, angle, distance, &x, &z);
  end[0] = std::fabs(x - start[0]) < 1.0f ? start[0] : x;
  end[2] = std::fabs(z - start[2]) < 1.0f ? start[2] : z;
  return met->width;
}

void RepositionWallLinkedObject(ObjectRecord* dimension, ObjectRecord* wall) {
  const DesignSettings* s = ActiveSettings();
  OpeningData* d = DimensionData(dimension);
  if (!ActiveDesign || !s || !wall || wall->kind != ObjectKind::Wall || !wall->layer || !d || !d->hostPointA ||
      !d->hostPointB)
    return;
  const OutlinePoint* a = d->hostPointA;
  const OutlinePoint* b = d->hostPointB;
  const bool surfaces = SurfacesFlag(dimension);
  const float own = surfaces ? DesignToPlanPoints(wall->width, s, 0) / 2 : 0.0f;
  float side;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &side);
  float foot[3] = {0.0f, 0.0f, 0.0f};
  Along(a->position, angle, d->centreFromA, &foot[0], &foot[2]);
  const float towards = d->flip ? angle + kHalfPi : angle - kHalfPi;
  float end[3] = {0.0f, 0.0f, 0.0f};
  Along(foot, towards, own + kRayLength, &end[0], &end[2]);
  // The dimension measures on its own wall's floor, whichever floor is being worked on.
  const float thickness = FindNearestWallSegment(foot, end, wall->layer, a, b);
  const float other = DesignToPlanPoints(thickness, s, 0) / 2;
  const float length = PlanDistance(foot, end);
  if (length < kMetWithin) {
    // Between the surfaces both walls' half thicknesses come off the centre-line distance.
    float h = surfaces ? length - own - other : length;
    if (h < kLeastLength) h = kLeastLength;
    d->height = h;
  }
  RepositionWallDimension(dimension);
}

void RepositionWallDimension(ObjectRecord* dimension) {
  const DesignSettings* s = ActiveSettings();
  OpeningData* d = DimensionData(dimension);
  ObjectRecord* wall = dimension ? dimension->parent : nullptr;
  if (!s || !wall || !wall->layer || !d || !d->hostPointA || !d->hostPointB) return;
  const OutlinePoint* a = d->hostPointA;
  const OutlinePoint* b = d->hostPointB;
  float zero, side;
  const float limit = SegmentLengthWithMargin(a, b, &zero, &side);
  const float w = d->width;
  if (!(limit > w)) return;
  const float angle = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &side);
  const float c = d->centreFromA;
  if (w / 2 > c || limit < c + w / 2) return;
  d->centreFromA = c;
  d->centreToB = side - c;
  OutlinePoint* first = dimension->firstPoint;
  OutlinePoint* second = first ? first->next : nullptr;
  if (!first || !second) return;
  auto place = [](OutlinePoint* p, float x, float z) {
    p->position[0] = x;
    p->position[1] = 0.0f;
    p->position[2] = z;
  };
  float x, z;
  Along(a->position, angle, c - w / 2, &x, &z);
  place(first, x, z);
  Along(a->position, angle, c + w / 2, &x, &z);
  place(second, x, z);
  if (OutlinePoint* third = second->next) {
    float foot[3] = {0.0f, 0.0f, 0.0f};
    Along(a->position, angle, c, &foot[0], &foot[2]);
    Along(foot, d->flip ? angle + kHalfPi : angle - kHalfPi, d->height, &x, &z);
    place(third, x, z);
    dimension->pointCount = 3;
  } else {
    dimension->pointCount = 2;
  }
  RecomputeObjectExtents(dimension);
  BuildDoorWindowModel(dimension);
}
