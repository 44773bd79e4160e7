/*
 * Evaluates the cubic curve between two key points of a path and derives the key points' headings
 * from it. The heading functions all end in SetHeading, which looks along the curve to the next
 * point or, at the last point, along the arrival from the previous one. Curved headings are taken
 * from short chords between samples, so they depend on PathSampleSteps and through it on
 * FrameLoopRunning.
 */
#include "apps/animator/model/path_curves.h"

#include <algorithm>

#include "apps/animator/model/path_records.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/outline.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/view_transform.h"

uint8_t FrameLoopRunning = 0;

// Searches from the start of the path, as the points are followed through next. The first point
// has no predecessor and gives null; a null point gives the last point of the path.
OutlinePoint* PreviousKeyPoint(const ObjectRecord* path, const OutlinePoint* point) {
  for (OutlinePoint* p = path ? path->firstPoint : nullptr; p; p = p->next)
    if (p->next == point) return p;
  return nullptr;
}

namespace {

bool HasTwoKeyPoints(const ObjectRecord* path) { return path && path->firstPoint && path->firstPoint->next; }

float Angle(const PathSample& a, const PathSample& b) { return PathPlanAngle(a.x, a.z, b.x, b.z); }
PathSample At(const OutlinePoint* p) { return {p->position[0], p->position[1], p->position[2]}; }

// The arrival at the end of the curve from q: the angle of its last sample step, measured in the
// current plan view with `projected`.
float ArrivalAngle(const OutlinePoint* q, const OutlinePoint* p, bool projected) {
  const std::vector<PathSample> s = SamplePathSegment(q, p, PathSampleSteps());
  // Without a chord to measure, the straight line between the two key points stands in.
  if (s.size() < 2) return Angle(At(q), At(p));
  PathSample a = s[s.size() - 2], b = s.back();
  // Projects local copies, so the path keeps its plan coordinates.
  if (projected) ProjectSegmentToView(&a.x, &a.y, &a.z, &b.x, &b.y, &b.z, ViewTransform.perspective);
  return Angle(a, b);
}

// The heading of one key point by the path's rules.
void SetHeading(ObjectRecord* path, OutlinePoint* point, bool projectedArrival) {
  float heading = 0.0f;
  if (OutlinePoint* next = point->next) {
    if (IsStraightPathSegment(point, next)) {
      heading = Angle(At(point), At(next));
    } else {
      const float step = 1.0f / static_cast<float>(PathSampleSteps());
      // The departure is the chord from the key point to the first sample: with 10 steps, from t =
      // 0 to t = 0.1.
      heading = Angle(EvaluatePathSegment(point, next, 0.0f), EvaluatePathSegment(point, next, step));
    }
  } else if (OutlinePoint* previous = PreviousKeyPoint(path, point)) {
    // A straight arrival is measured in plan coordinates even when a projected one is asked for.
    heading = IsStraightPathSegment(previous, point) ? Angle(At(previous), At(point))
                                                     : ArrivalAngle(previous, point, projectedArrival);
  }
  SetKeyPointHeading(point, heading);
}

}  // namespace

bool IsStraightPathSegment(const OutlinePoint* a, const OutlinePoint* b) {
  // Only the two handles facing each other across the segment count; a handle on the far side of
  // either point does not bend it.
  for (int i = 0; i < 3; ++i)
    if (a->outHandle[i] != 0.0f || b->inHandle[i] != 0.0f) return false;
  return true;
}

PathSample EvaluatePathSegment(const OutlinePoint* a, const OutlinePoint* b, float t) {
  const float t2 = t * t, t3 = t2 * t;
  float v[3];
  for (int i = 0; i < 3; ++i) {
    float ca, cb, cc, cd;
    HermiteCoefficients(a->position[i], a->outHandle[i], b->position[i], b->inHandle[i], &ca, &cb, &cc, &cd);
    v[i] = EvaluateCubic(ca, cb, cc, cd, t, t2, t3);
  }
  return {v[0], v[1], v[2]};
}

int32_t PathSampleSteps() {
  const DesignSettings* s = ActiveSettings();
  int32_t n = s ? s->CurveSteps : 10;
  // Halved before scaling and clamping, so a running frame loop still gets at least 8 steps.
  if (FrameLoopRunning) n = std::max<int32_t>(1, n / 2);
  return std::clamp<int32_t>(ScaleToScreenInt(n), 8, 20);
}

std::vector<PathSample> SamplePathSegment(const OutlinePoint* a, const OutlinePoint* b, int32_t steps) {
  std::vector<PathSample> samples;
  if (!a || !b || steps < 1) return samples;
  const float step = 1.0f / static_cast<float>(steps);
  // The slack above 1 admits the end sample although the summed t may overshoot slightly. With 20
  // steps it yields 21 samples, the next t being 1.05.
  for (float t = 0.0f; t <= 1.01f; t += step) samples.push_back(EvaluatePathSegment(a, b, t));
  return samples;
}

float PathPlanAngle(float x1, float z1, float x2, float z2) {
  float length = 0.0f;
  return PolarFromPoints(x1, z1, x2, z2, &length);
}

// Without `all`, only points whose followPath is 1 are recomputed, and the other headings stay as
// they are.
void ComputePathViewHeadings(ObjectRecord* path, bool all) {
  if (!HasTwoKeyPoints(path)) return;
  for (OutlinePoint* p = path->firstPoint; p; p = p->next) {
    const KeyPointFields* f = KeyPointFieldsOf(p);
    if (all || (f && f->followPath == 1)) SetHeading(path, p, false);
  }
}

void ResetPathViewHeadings(ObjectRecord* path) {
  if (!HasTwoKeyPoints(path)) return;
  // The flags are cleared first, so a later call without `all` leaves these headings alone.
  for (OutlinePoint* p = path->firstPoint; p; p = p->next)
    if (KeyPointFields* f = EnsureKeyPointFields(p)) f->followPath = 0;
  ComputePathViewHeadings(path, true);
}

// Unlike the whole-path functions, this measures a curved arrival at the last point in the current
// view, so the result can change with the view.
void ComputeKeyPointViewHeadings(ObjectRecord* path, OutlinePoint* point, bool clear) {
  if (!HasTwoKeyPoints(path) || !point) return;
  if (clear)
    if (KeyPointFields* f = EnsureKeyPointFields(point)) f->followPath = 0;
  SetHeading(path, point, true);
}
