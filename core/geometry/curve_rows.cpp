#include "core/geometry/curve_rows.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/geometry/orientation_axes.h"
#include "core/records/outline.h"
#include "core/records/point_list.h"
#include "core/program/profile/model.h"
#include "core/records/selection.h"

#include <algorithm>
#include <initializer_list>
#include <cstdlib>
#include <vector>

uint8_t MarkFlattenedObjects = 0;

namespace {

void ComputeHandles(ObjectRecord* object, bool selectedOnly) {
  const DesignSettings* s = ActiveSettings();
  int a, b;
  if (!object || !s || !ViewAxes(&a, &b)) return;
  const std::vector<OutlinePoint*> pts = OutlinePointsOf(object);
  const size_t m = pts.size();
  if (m < 2) return;
  const float tension = static_cast<float>(s->curveTension) / 10.0f;
  for (size_t i = 0; i < m; ++i) {
    OutlinePoint* p = pts[i];
    if (selectedOnly && !p->selected) continue;
    const bool end = i == 0 || i + 1 == m;
    if (end && !object->closed) continue;
    const OutlinePoint* before = pts[i == 0 ? m - 1 : i - 1];
    const OutlinePoint* after = pts[i + 1 == m ? 0 : i + 1];
    for (int axis : {a, b}) {
      const float h = tension * (after->position[axis] - before->position[axis]);
      p->inHandle[axis] = p->outHandle[axis] = h;
    }
  }
}

void ClearHandles(ObjectRecord* object, bool selectedOnly) {
  if (!object) return;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    if (selectedOnly && !p->selected) continue;
    std::fill(p->inHandle, p->inHandle + 3, 0.0f);
    std::fill(p->outHandle, p->outHandle + 3, 0.0f);
  }
}

bool SmoothsAfterEdit(const ObjectRecord* o) {
  switch (o->kind) {
    case ObjectKind::PropertyLine: case ObjectKind::Edging: case ObjectKind::GroundFill: case ObjectKind::Area:
    case ObjectKind::Staircase: case ObjectKind::Railing:
      return true;
    default:
      return false;
  }
}

float EdgeLength(const OutlinePoint* p, const OutlinePoint* q) {
  if (!IsStraightEdge(p->outHandle, q->inHandle)) return PatchEdgeLength(p, q);
  return Distance3D(p->position[0], p->position[1], p->position[2], q->position[0], q->position[1], q->position[2]);
}

// The points of the measured row (the first, or the third of exactly three rows) and whether
// the rows are long enough to measure.
struct MeasuredRow {
  std::vector<OutlinePoint*> points;
  bool closed = false;
};

MeasuredRow RowOf(const ObjectRecord* object, bool thirdRow) {
  MeasuredRow row;
  if (!object || object->rows <= 1) return row;
  const std::vector<OutlinePoint*> pts = OutlinePointsOf(object);
  const size_t rows = static_cast<size_t>(object->rows);
  const size_t n = pts.size() / rows;
  if (n <= 1) return row;
  const size_t first = thirdRow && rows == 3 ? 2 * n : 0;
  row.points.assign(pts.begin() + static_cast<std::ptrdiff_t>(first),
                    pts.begin() + static_cast<std::ptrdiff_t>(first + n));
  row.closed = object->closed != 0;
  return row;
}

// Running distances of a row of n points (at least two) into d: entry k is the length of the
// row's first k edges; the closing edge, for a closed outline, is the last one (n + 1 entries).
// Returns the row's length.
float RunDistances(OutlinePoint* const* points, size_t n, bool closed, float* d) {
  d[0] = 0.0f;
  for (size_t i = 0; i + 1 < n; ++i) d[i + 1] = d[i] + EdgeLength(points[i], points[i + 1]);
  if (!closed) return d[n - 1];
  d[n] = d[n - 1] + EdgeLength(points[n - 1], points[0]);
  return d[n];
}

std::vector<float> RunningDistances(const MeasuredRow& row) {
  const size_t n = row.points.size();
  if (n < 2) return {};
  std::vector<float> d(row.closed ? n + 1 : n);
  RunDistances(row.points.data(), n, row.closed, d.data());
  return d;
}

// Every point's distance along its row and the row's length, n points a row: the first two rows
// take the first row's, the later ones the third's (d3, l3).
void AssignRowFactors(ObjectRecord* object, size_t n, const float* d1, float l1, const float* d3, float l3) {
  size_t j = 0;
  int32_t r = 1;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    const bool later = r > 2;
    p->rowFactors[1] = later ? l3 : l1;
    p->rowFactors[0] = later ? d3[j] : d1[j];
    if (++j == n) {
      j = 0;
      ++r;
    }
  }
}

}  // namespace

void ComputeCurveHandles(ObjectRecord* object) { ComputeHandles(object, false); }
void ComputeSelectedCurveHandles(ObjectRecord* object) { ComputeHandles(object, true); }
void ClearCurveHandles(ObjectRecord* object) { ClearHandles(object, false); }
void ClearSelectedPointHandles(ObjectRecord* object) { ClearHandles(object, true); }

void SmoothOrDeselectAfterEdit(ObjectRecord* object) {
  if (!object) return;
  if (SmoothsAfterEdit(object))
    ComputeCurveHandles(object);
  else
    SelectPlanObject(object, 2, true);
}

void StraightenOrDeselectAfterEdit(ObjectRecord* object) {
  if (!object) return;
  if (SmoothsAfterEdit(object))
    ClearCurveHandles(object);
  else
    SelectPlanObject(object, 2, true);
}

void FlattenCurvedEdge(ObjectRecord* object, OutlinePoint* start, OutlinePoint* end) {
  if (!object || !start || !end || IsStraightEdge(start->outHandle, end->inHandle)) return;
  const ModelProfile& profile = CurrentModelProfile();
  if (MarkFlattenedObjects && profile.flattenMarksInterior) object->interiorFlag = 1;
  const bool deckKeepsFlags = profile.flattenKeepsDeckPointFlags && object->kind == ObjectKind::Deck;
  const int32_t n = std::max<int32_t>(2, CurveStepCount());
  if (object->pointCount > kMaxOutlinePoints - (n - 1)) return;
  float a[3], b[3], c[3], d[3];
  for (int k = 0; k < 3; ++k)
    HermiteCoefficients(start->position[k], start->outHandle[k], end->position[k], end->inHandle[k], &a[k], &b[k],
                        &c[k], &d[k]);
  // Every sample is made before any is linked, so that a failure leaves the edge as it was.
  std::vector<OutlinePoint*> samples;
  const float dt = 1.0f / static_cast<float>(n);
  float t = dt;
  for (int32_t i = 1; i < n; ++i, t += dt) {
    const float t2 = t * t, t3 = t2 * t;
    float pos[3];
    for (int k = 0; k < 3; ++k) pos[k] = EvaluateCubic(a[k], b[k], c[k], d[k], t, t2, t3);
    OutlinePoint* p = CreateOutlinePoint(9, 0, 0, nullptr, pos, nullptr, nullptr, object);
    if (!p) {
      for (OutlinePoint* q : samples) FreeUnlinkedPoint(q);
      return;
    }
    if (deckKeepsFlags) {
      p->flags = start->flags;
      p->values[0] = start->values[0];  // the deck's height at the point
    } else {
      p->flags |= 3;
    }
    samples.push_back(p);
  }
  OutlinePoint* after = start;
  for (OutlinePoint* p : samples) {
    InsertOutlinePoint(p, object, after);
    after = p;
  }
  start->kind = 9;
  if (!deckKeepsFlags) start->flags |= 3;
  std::fill(start->outHandle, start->outHandle + 3, 0.0f);
  std::fill(end->inHandle, end->inHandle + 3, 0.0f);
}

void FlattenObjectCurvesWithSteps(ObjectRecord* object, int16_t steps) {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  const int16_t saved = s->CurveSteps;
  s->CurveSteps = steps;
  FlattenObjectCurves(object);
  s->CurveSteps = saved;
}

void FlattenObjectCurves(ObjectRecord* object) {
  if (!object || !object->firstPoint) return;
  OutlinePoint* p = object->firstPoint;
  while (p->next) {
    OutlinePoint* next = p->next;  // taken before the samples are inserted after p
    FlattenCurvedEdge(object, p, next);
    p = next;
  }
  if (object->closed && p != object->firstPoint) FlattenCurvedEdge(object, p, object->firstPoint);
}

float PatchEdgeLength(const OutlinePoint* start, const OutlinePoint* end) {
  if (!start || !end) return 0.0f;
  const int32_t n = CurveStepCount();
  const float dt = 1.0f / static_cast<float>(n);
  float length = 0.0f, t = 0.0f;
  for (int32_t i = 0; i < n; ++i, t += dt) {
    float p[3], q[3];
    EvaluateHermiteEdge(start->position, start->outHandle, end->position, end->inHandle, t, p);
    EvaluateHermiteEdge(start->position, start->outHandle, end->position, end->inHandle, t + dt, q);
    length += Distance3D(p[0], p[1], p[2], q[0], q[1], q[2]);
  }
  return length;
}

float RowLength(const ObjectRecord* object, bool thirdRow) {
  const std::vector<float> d = RunningDistances(RowOf(object, thirdRow));
  return d.empty() ? 0.0f : d.back();
}

float DistanceAlongRow(const ObjectRecord* object, int32_t k, bool thirdRow) {
  if (k <= 0) return 0.0f;
  const std::vector<float> d = RunningDistances(RowOf(object, thirdRow));
  return static_cast<size_t>(k) < d.size() ? d[static_cast<size_t>(k)] : 0.0f;
}

void AssignRowValuesToPoints(ObjectRecord* object) {
  if (!object || object->rows <= 1) return;
  // An outline of a few points (an edge face's four, refitted whenever its floor is reshaped) is
  // measured in arrays of its own: the general way's lists cost more than the measuring. The same
  // edges are summed in the same order, so the values are the general way's to the bit.
  constexpr size_t kFew = 32;
  OutlinePoint* points[kFew];
  size_t count = 0;
  for (OutlinePoint* p = object->firstPoint; p && count <= kFew; p = p->next)
    if (count++ < kFew) points[count - 1] = p;
  if (count > kFew) {
    AssignRowValuesToManyPoints(object);
    return;
  }
  const size_t rows = static_cast<size_t>(object->rows), n = count / rows;
  if (n <= 1) return;
  const bool closed = object->closed != 0;
  float d1[kFew + 1], d3[kFew + 1];
  const float l1 = RunDistances(points, n, closed, d1);
  if (rows < 3) {
    AssignRowFactors(object, n, d1, l1, d1, l1);
    return;
  }
  const float l3 = RunDistances(points + (rows == 3 ? 2 * n : 0), n, closed, d3);
  AssignRowFactors(object, n, d1, l1, d3, l3);
}

void AssignRowValuesToManyPoints(ObjectRecord* object) {
  const MeasuredRow first = RowOf(object, false);
  if (first.points.empty()) return;
  const std::vector<float> d1 = RunningDistances(first);
  const std::vector<float> d3 = object->rows >= 3 ? RunningDistances(RowOf(object, true)) : d1;
  AssignRowFactors(object, first.points.size(), d1.data(), d1.back(), d3.data(), d3.back());
}
