/*
 * Measures outlines by the shoelace sum over plan x and z and converts the result to the readout's
 * unit. SumObjectAreas walks a floor's list and chooses by kind between straight chords and
 * sampled curves. Each object's area is converted once, in its own function, so the total adds up
 * values already in the readout's unit.
 */
#include "core/geometry/area_measurement.h"

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_vertices.h"
#include "core/text/units.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kSubtypeRoom = 54;

struct PlanXZ {
  float x, z;
};

// S = sum of (x_i z_j - z_i x_j), j the next vertex (the last joins the first), in single
// precision.
template <typename Vertex>
float ShoelaceSum(const Vertex* v, int32_t n) {
  // The sum is twice the signed area. For the corners (0,0), (2,0), (2,3), (0,3) it is 0 + 6 + 6 +
  // 0 = 12, so the area is 6; the opposite order gives -12, which is why the area functions take
  // the absolute value.
  float sum = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t j = (i + 1) % n;
    sum += v[i].x * v[j].z - v[i].z * v[j].x;
  }
  return sum;
}

// The (x, z) of the object's points, at most its point count of them.
bool PointPositions(const ObjectRecord* object, std::vector<PlanXZ>* out) {
  // A count outside the limits is refused before it is used to reserve memory.
  if (object->pointCount < 0 || object->pointCount > kMaxOutlinePoints) return false;
  out->reserve(size_t(object->pointCount) + 1);
  int32_t i = 0;
  // Stops at the end of the list or at the point count, whichever comes first.
  for (const OutlinePoint* p = object->firstPoint; p && i < object->pointCount; p = p->next, ++i)
    out->push_back({p->position[0], p->position[2]});
  return true;
}

}  // namespace

float PlanAreaToReadout(float area) {
  const DesignSettings* s = ActiveSettings();
  // Without settings, or for an area of zero or less, the value comes back unconverted.
  if (!s || area <= 0.0f) return area;
  const float scale = IsValidPlanScale(s->planScale) ? s->planScale : kDefaultPlanScale;
  const float inchesPerPoint = scale / 72.0f;
  // The factor is squared because this is an area: at scale 144 a point is 2 inches, so 72 square
  // points are 288 square inches, or 2 square feet.
  area *= inchesPerPoint * inchesPerPoint;
  // InchesToMetres converts a length, so it is applied once for each dimension.
  if (s->readoutSystem == kReadoutMetric) return InchesToMetres(InchesToMetres(area));
  return area / 144.0f;
}

float ComputeStraightOutlineArea(const ObjectRecord* object) {
  if (!object || !ActiveSettings()) return 0.0f;
  std::vector<PlanXZ> points;
  if (!PointPositions(object, &points) || points.empty()) return 0.0f;
  const float area = std::fabs(ShoelaceSum(points.data(), int32_t(points.size())) / 2.0f);
  return PlanAreaToReadout(area);
}

float ComputeObjectArea(const ObjectRecord* object) {
  if (!object || !ActiveSettings()) return 0.0f;
  // Goes in as the number of points and is read afterwards as the number of vertices, which
  // sampled curves can make larger.
  int32_t count = object->pointCount;
  OutlineVertex* vertices = BuildCurveOutlineVertices(object->firstPoint, &count);
  if (!vertices) return 0.0f;
  float area = 0.0f;
  if (count > 2) area = std::fabs(ShoelaceSum(vertices, count) / 2.0f);
  // The vertex array is released here, after its last use, also when it held too few vertices to
  // measure.
  FreeIfSet(vertices);
  return PlanAreaToReadout(area);
}

float SumObjectAreas(LayerRecord* floor, int16_t kind, int32_t) {
  if (!floor || !ActiveSettings()) return 0.0f;
  BusyScope busy;
  float sum = 0.0f;
  for (const ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (o->kind != kind) continue;
    if (kind == ObjectKind::Wall) {
      // Walls of any other subtype add nothing to the sum.
      if (o->subtype == kSubtypeRoom) sum += ComputeStraightOutlineArea(o);
    } else if (kind == ObjectKind::Deck) {
      sum += ComputeStraightOutlineArea(o);
    } else {
      sum += ComputeObjectArea(o);
    }
  }
  return sum;
}

bool IsOutlineWindingPositive(const ObjectRecord* object) {
  if (!object) return false;
  std::vector<PlanXZ> points;
  if (!PointPositions(object, &points)) return false;
  // An outline without points counts as positive, while a null object or a refused point count
  // gives false.
  if (points.empty()) return true;
  return ShoelaceSum(points.data(), int32_t(points.size())) >= 0.0f;
}
