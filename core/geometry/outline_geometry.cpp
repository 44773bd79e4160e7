/*
 * Adapts outline points to the curve and patch routines that work on plain triples: the functions
 * check their pointers, then pass positions and handles on. An outline's length is the sum of its
 * edges' lengths, while the distance left beyond a curved edge goes to a shared variable.
 */
#include "core/geometry/outline_geometry.h"

void EvaluateCurveEdge(const OutlinePoint* p, const OutlinePoint* q, float t, float* x, float* y, float* z) {
  if (!p || !q || !x || !y) return;
  float v[3];
  EvaluateHermiteEdge(p->position, p->outHandle, q->position, q->inHandle, t, v);
  *x = v[0];
  *y = v[1];
  if (z) *z = v[2];
}

float CurveSegmentLength(const ObjectRecord* object, const OutlinePoint* p, const OutlinePoint* q) {
  // The object is only tested for null; the length comes from the two points alone.
  if (!object || !p || !q) return 0.0f;
  return HermiteEdgeLength(p->position, p->outHandle, q->position, q->inHandle);
}

float OutlineLength(const ObjectRecord* object) {
  if (!object || object->rows != 1 || !object->firstPoint) return 0.0f;
  switch (object->kind) {
    case 12: case 21: case 22: case 24: case 25: case 26: case 27: case 38: case 45: break;
    default: return 0.0f;
  }
  float length = 0.0f;
  const OutlinePoint* p = object->firstPoint;
  for (; p->next; p = p->next) length += CurveSegmentLength(object, p, p->next);
  // The loop stops on the last point, so p starts the closing edge; a single point has none.
  if (object->closed && p != object->firstPoint) length += CurveSegmentLength(object, p, object->firstPoint);
  return length;
}

bool PointAtDistanceOnEdge(const OutlinePoint* p, const OutlinePoint* q, float out[2], float distance) {
  if (!p || !q || !out) return false;
  return HermitePointAtDistance(p->position, p->outHandle, q->position, q->inHandle, distance, out,
                                &EdgeLeftoverDistance);
}

namespace {

// Carries both handles and the fourth triple, since the flag that picks between them is applied
// later.
PatchCorner CornerOf(const OutlinePoint* p) { return {p->position, p->inHandle, p->outHandle, p->fourth}; }

}  // namespace

void BuildPatchCoefficients(float* gx, float* gy, float* gz, const float* m, const float* mt, float* scratch,
                            float* cx, float* cy, float* cz, const OutlinePoint* a, const OutlinePoint* b,
                            const OutlinePoint* c, const OutlinePoint* d, int flag) {
  if (!a || !b || !c || !d) return;
  BuildPatchCoefficientsFromCorners(gx, gy, gz, m, mt, scratch, cx, cy, cz, CornerOf(a), CornerOf(b), CornerOf(c),
                                    CornerOf(d), flag);
}
