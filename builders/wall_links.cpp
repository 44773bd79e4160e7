#include "builders/wall_links.h"

#include "builders/door_window_model.h"
#include "builders/wall_attachments.h"
#include "builders/wall_segment.h"
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/profile/builders.h"
#include "core/text/units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// The wall segments of one floor filed in a grid, so that a ray meets the segments near it and
// not every segment of the floor. The answer is the one the plain walk gives: a segment is tested
// with the same arithmetic, and among crossings at the same distance the segment that comes first
// on the floor wins, as it does in the walk.
class WallSegmentIndex {
 public:
  explicit WallSegmentIndex(LayerRecord* floor);
  LayerRecord* floor() const { return floor_; }
  template <typename Test>
  void Visit(const float* start, const float* end, float reach, const float& best, Test test) const;

 private:
  struct Segment {
    float a[2], b[2];  // the plan coordinates of p and q, kept beside each other for the search
    const ObjectRecord* wall;
    const OutlinePoint* p;
    const OutlinePoint* q;
  };
  bool CellOf(float x, float z, int* col, int* row) const;

  LayerRecord* floor_;
  std::vector<Segment> segments_;   // in the order of the plain walk
  std::vector<uint32_t> anywhere_;  // segments too long or too odd to file: always tested
  std::vector<uint32_t> start_;     // cell c holds filed_[start_[c] .. start_[c + 1])
  std::vector<uint32_t> filed_;
  mutable std::vector<uint32_t> seen_;  // the query that last tested a segment
  mutable uint32_t query_ = 0;
  float minX_ = 0, minZ_ = 0, cell_ = 1;
  int cols_ = 0, rows_ = 0;
};

namespace {

// A crossing found by the slope arithmetic lies within a few units of both lines; each segment is
// filed wider than that and the ray looks at the cells beside its path as well.
constexpr float kFilingMargin = 4.0f;
constexpr int kMostCellsOfOneSegment = 256;
constexpr int kMostCellsAcross = 2048;
WallSegmentIndex* g_index = nullptr;

template <typename Each>
void ForEachSegmentOfFloor(const LayerRecord* floor, Each each) {
  for (const ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Wall || !o->firstPoint) continue;
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      const OutlinePoint* q = p->next ? p->next : (o->closed ? o->firstPoint : nullptr);
      if (!q || q == p) break;
      each(o, p, q);
    }
  }
}

bool Finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e7f; }

// Whether the crossing of the ray start -> end with the segment p -> q counts, and how far from
// start it lies; written so that a NaN anywhere refuses the crossing.
bool Crossing(const float* start, const float* end, float ray, float reach, const float* a, const float* b,
              float* fromStart, float* x, float* z) {
  IntersectLines(start[0], start[2], end[0], end[2], a[0], a[1], b[0], b[1], x, z);
  if (*x == kNoIntersection && *z == kNoIntersection) return false;  // parallel
  *fromStart = Distance2D(start[0], start[2], *x, *z);
  const float inside = Distance2D(a[0], a[1], b[0], b[1]) - kSegmentEndClearance;
  return *fromStart <= reach && Distance2D(end[0], end[2], *x, *z) <= ray && Distance2D(a[0], a[1], *x, *z) < inside &&
         Distance2D(b[0], b[1], *x, *z) < inside;
}

}  // namespace

WallSegmentIndex::WallSegmentIndex(LayerRecord* floor) : floor_(floor) {
  ForEachSegmentOfFloor(floor, [&](const ObjectRecord* o, const OutlinePoint* p, const OutlinePoint* q) {
    segments_.push_back({{p->position[0], p->position[2]}, {q->position[0], q->position[2]}, o, p, q});
  });
  seen_.assign(segments_.size(), 0);
  float maxX = 0, maxZ = 0;
  bool any = false;
  for (const Segment& s : segments_) {
    const float* a = s.a;
    const float* b = s.b;
    if (!Finite(a[0]) || !Finite(a[1]) || !Finite(b[0]) || !Finite(b[1])) continue;
    const float lo[2] = {std::min(a[0], b[0]), std::min(a[1], b[1])};
    const float hi[2] = {std::max(a[0], b[0]), std::max(a[1], b[1])};
    if (!any) {
      minX_ = lo[0], minZ_ = lo[1], maxX = hi[0], maxZ = hi[1];
      any = true;
    }
    minX_ = std::min(minX_, lo[0]), minZ_ = std::min(minZ_, lo[1]);
    maxX = std::max(maxX, hi[0]), maxZ = std::max(maxZ, hi[1]);
  }
  minX_ -= 2 * kFilingMargin, minZ_ -= 2 * kFilingMargin;
  maxX += 2 * kFilingMargin, maxZ += 2 * kFilingMargin;
  // About one segment a cell, never finer than the filing margin allows.
  const double area = double(maxX - minX_) * double(maxZ - minZ_);
  cell_ = float(std::sqrt(area / double(std::max<size_t>(segments_.size(), 1))));
  cell_ = std::max({cell_, 4 * kFilingMargin, float(maxX - minX_) / kMostCellsAcross,
                    float(maxZ - minZ_) / kMostCellsAcross});
  cols_ = std::max(1, int((maxX - minX_) / cell_) + 1);
  rows_ = std::max(1, int((maxZ - minZ_) / cell_) + 1);
  if (!any) cols_ = rows_ = 0;
  std::vector<uint32_t> count(size_t(cols_) * rows_ + 1, 0);
  std::vector<int> box(segments_.size() * 4, -1);
  for (size_t i = 0; i < segments_.size(); ++i) {
    const float* a = segments_[i].a;
    const float* b = segments_[i].b;
    int c0, r0, c1, r1;
    if (!any || !CellOf(std::min(a[0], b[0]) - kFilingMargin, std::min(a[1], b[1]) - kFilingMargin, &c0, &r0) ||
        !CellOf(std::max(a[0], b[0]) + kFilingMargin, std::max(a[1], b[1]) + kFilingMargin, &c1, &r1) ||
        (c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsOfOneSegment) {
      anywhere_.push_back(uint32_t(i));
      continue;
    }
    box[i * 4] = c0, box[i * 4 + 1] = r0, box[i * 4 + 2] = c1, box[i * 4 + 3] = r1;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++count[size_t(r) * cols_ + c];
  }
  start_.assign(count.size(), 0);
  for (size_t c = 1; c < count.size(); ++c) start_[c] = start_[c - 1] + count[c - 1];
  filed_.resize(start_.back());
  std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < segments_.size(); ++i) {
    if (box[i * 4] < 0) continue;
    for (int r = box[i * 4 + 1]; r <= box[i * 4 + 3]; ++r)
      for (int c = box[i * 4]; c <= box[i * 4 + 2]; ++c) filed_[next[size_t(r) * cols_ + c]++] = uint32_t(i);
  }
}

bool WallSegmentIndex::CellOf(float x, float z, int* col, int* row) const {
  if (!Finite(x) || !Finite(z)) return false;
  *col = std::clamp(int(std::floor((x - minX_) / cell_)), 0, cols_ - 1);
  *row = std::clamp(int(std::floor((z - minZ_) / cell_)), 0, rows_ - 1);
  return true;
}

// Calls test(segment index, wall, p, q) for every segment a crossing of the ray could lie on, the
// cells nearest the start first, and stops once every cell left lies beyond `best`.
template <typename Test>
void WallSegmentIndex::Visit(const float* start, const float* end, float reach, const float& best,
                             Test test) const {
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    query_ = 1;
  }
  auto once = [&](uint32_t i) {
    if (seen_[i] == query_) return;
    seen_[i] = query_;
    const Segment& s = segments_[i];
    test(i, s.wall, s.p, s.q, s.a, s.b);
  };
  for (uint32_t i : anywhere_) once(i);
  if (!cols_) return;
  const float dx = end[0] - start[0], dz = end[2] - start[2];
  const float length = std::sqrt(dx * dx + dz * dz);
  if (!Finite(start[0]) || !Finite(start[2]) || !(length > 0) || !Finite(length)) {
    for (uint32_t i = 0; i < segments_.size(); ++i) once(i);
    return;
  }
  const float ux = dx / length, uz = dz / length;
  // The part of the ray inside the grid, sampled at half a cell; each sample looks at its cell and
  // the eight around it, which covers every point within a cell of the ray's line.
  float t0 = 0.0f, t1 = reach + kFilingMargin;
  const float lo[2] = {minX_, minZ_};
  const float hi[2] = {minX_ + cols_ * cell_, minZ_ + rows_ * cell_};
  const float from[2] = {start[0], start[2]};
  const float dir[2] = {ux, uz};
  for (int k = 0; k < 2; ++k) {
    if (dir[k] == 0.0f) {
      if (from[k] < lo[k] - cell_ || from[k] > hi[k] + cell_) return;
      continue;
    }
    float a = (lo[k] - cell_ - from[k]) / dir[k], b = (hi[k] + cell_ - from[k]) / dir[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a), t1 = std::min(t1, b);
  }
  if (!(t0 <= t1)) return;
  const float step = cell_ / 2;
  // A crossing lies within the filing margin of the ray's line, so the sample nearest it along the
  // ray (a quarter cell away at most) has it in its block of cells: a crossing not yet seen lies
  // beyond the sample before that one, and none nearer than `best` is left once that is past.
  const float slack = step + kFilingMargin;
  int lastC = -10, lastR = -10;
  const int samples = int((t1 - t0) / step) + 1;
  for (int n = 0; n <= samples; ++n) {
    const float t = std::min(t0 + n * step, t1);
    if (t - slack > best) return;
    int c, r;
    if (CellOf(from[0] + ux * t, from[1] + uz * t, &c, &r) && (c != lastC || r != lastR)) {
      lastC = c, lastR = r;
      for (int rr = std::max(r - 1, 0); rr <= std::min(r + 1, rows_ - 1); ++rr)
        for (int cc = std::max(c - 1, 0); cc <= std::min(c + 1, cols_ - 1); ++cc) {
          const size_t cell = size_t(rr) * cols_ + cc;
          for (uint32_t k = start_[cell]; k < start_[cell + 1]; ++k) once(filed_[k]);
        }
    }
  }
}

WallSegmentIndexScope::WallSegmentIndexScope(LayerRecord* floor)
    : index_(floor ? new WallSegmentIndex(floor) : nullptr), outer_(g_index) {
  if (index_) g_index = index_;
}

WallSegmentIndexScope::~WallSegmentIndexScope() {
  if (index_) g_index = outer_;
  delete index_;
}

void UpdateWallLinksOfLevel(LayerRecord* floor) {
  // A reader re-fits every wall it reads; the floor's links are measured once, when it is whole.
  if (PutOffWholeFloorWork(UpdateWallLinksOfLevel, floor)) return;
  int dimensions = 0;
  ForEachObjectOfShownFloor(floor, [&](ObjectRecord* o) {
    if (o->kind == ObjectKind::Wall)
      for (const ObjectRecord* c = o->firstChild; c; c = c->next) dimensions += c->subtype == kSubtypeWallDimension;
  });
  if (!dimensions) return;
  // Measuring a dimension moves only the dimension, so the floor's walls stay as they were filed.
  constexpr int kFewDimensions = 8;
  WallSegmentIndexScope index(dimensions > kFewDimensions ? floor : nullptr);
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
  uint32_t metOrder = 0;
  auto consider = [&](uint32_t order, const ObjectRecord* o, const OutlinePoint* p, const OutlinePoint* q,
                      const float* a, const float* b) {
    if (p == skipA && q == skipB) return;
    float fromStart, x, z;
    if (!Crossing(start, end, ray, reach, a, b, &fromStart, &x, &z)) return;
    // The first segment on the floor wins among crossings at the same distance.
    if (fromStart < best || (met && fromStart == best && order < metOrder)) {
      best = fromStart;
      met = o;
      metX = x;
      metZ = z;
      metOrder = order;
    }
  };
  if (g_index && g_index->floor() == floor) {
    g_index->Visit(start, end, reach, best, consider);
  } else {
    uint32_t order = 0;
    ForEachSegmentOfFloor(floor, [&](const ObjectRecord* o, const OutlinePoint* p, const OutlinePoint* q) {
      const float a[2] = {p->position[0], p->position[2]}, b[2] = {q->position[0], q->position[2]};
      consider(order++, o, p, q, a, b);
    });
  }
  if (!met || !(best <= reach)) return 0.0f;
  float distance;
  const float angle = PolarFromPoints(start[0], start[2], metX, metZ, &distance);
  if (CurrentBuildersProfile().wallLinksToFacingSurface) {
    const DesignSettings* s = ActiveSettings();
    if (s) distance -= DesignToPlanPoints(met->width, s, 0) / 2;
  }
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
  const bool toFacingSurface = CurrentBuildersProfile().wallLinksToFacingSurface;
  const float half = DesignToPlanPoints(wall->width, s, 0) / 2;
  const float own = surfaces || toFacingSurface ? half : 0.0f;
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
    // Between the surfaces both walls' half thicknesses come off the centre-line distance. A
    // search that stopped at the facing surface took the other's off already: then the length
    // runs from this wall's centre line, or from its far surface without the surfaces flag.
    float h = surfaces ? length - own - other : length;
    if (toFacingSurface) h = surfaces || !dimension->firstPoint ? length : length + half;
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
