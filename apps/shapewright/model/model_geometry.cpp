/*
 * Plane geometry for the modeller: slopes and intersections of lines go to the engine's helpers,
 * while a triangle of model points is dropped onto the axis plane where it lies flattest. That
 * choice of plane feeds the winding test, and the winding in turn sets the sign of a scaled
 * normal. Nothing here keeps state.
 */
#include "apps/shapewright/model/model_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/geometry.h"
#include "view3d/tessellation.h"

namespace {

constexpr LineTolerances kModellerLines{-0.5f, 0.5f, 0.1f, true};

// The two coordinates a plane shows: 1 x and y, 2 x and z, 3 z and y.
void PlaneCoordinates(const ModelPoint* p, int plane, float* u, float* v) {
  *u = plane == 3 ? p->position[2] : p->position[0];
  *v = plane == 2 ? p->position[2] : p->position[1];
}

}  // namespace

float LineSlope2D(float x1, float y1, float x2, float y2) { return LineSlope(x1, y1, x2, y2, kModellerLines); }

// With a null point, x and y keep what the caller had in them.
void IntersectLines2D(const float p1[2], const float p2[2], const float p3[2], const float p4[2], float* x, float* y) {
  if (!p1 || !p2 || !p3 || !p4) return;
  IntersectLines(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], p4[0], p4[1], x, y, kModellerLines);
}

int16_t ChooseProjectionPlane(const ModelPoint* a, const ModelPoint* b, const ModelPoint* c) {
  if (!a || !b || !c) return 2;
  float range[3];
  for (int k = 0; k < 3; ++k) {
    // Coordinates past the limits count as the limits, so no range exceeds 64000.
    const float va = std::clamp(a->position[k], -32000.0f, 32000.0f);
    const float vb = std::clamp(b->position[k], -32000.0f, 32000.0f);
    const float vc = std::clamp(c->position[k], -32000.0f, 32000.0f);
    range[k] = std::max({va, vb, vc}) - std::min({va, vb, vc});
  }
  const float rx = range[0], ry = range[1], rz = range[2];
  // The axis of least extent is dropped, and ties go to y, then z: ranges 10, 0, 0 give plane 2.
  if (ry <= rx && ry <= rz) return 2;
  if (rz <= rx && rz <= ry) return 1;
  if (rx <= rz && rx <= ry) return 3;
  return 2;
}

bool IsCounterClockwiseInBestPlane(const ModelPoint* a, const ModelPoint* b, const ModelPoint* c) {
  if (!a || !b || !c) return false;
  const int plane = ChooseProjectionPlane(a, b, c);
  float u[3], v[3];
  PlaneCoordinates(a, plane, &u[0], &v[0]);
  PlaneCoordinates(b, plane, &u[1], &v[1]);
  PlaneCoordinates(c, plane, &u[2], &v[2]);
  // Twice the signed area of the triangle (the shoelace sum); points on one line have none and
  // count as counter-clockwise.
  float sum = 0;
  for (int i = 0; i < 3; ++i) sum += u[i] * v[(i + 1) % 3] - v[i] * u[(i + 1) % 3];
  return sum >= 0.0f;
}

// The largest component comes out as s in size, not the vector's length. Swapping p1 and p3 flips
// both the cross product and the winding, so the result stays: (10,0,0), (0,0,0), (0,0,20) gives
// (0,-s,0) either way round.
bool ScalePlaneNormal(float s, const ModelPoint* p1, const ModelPoint* p2, const ModelPoint* p3, float normal[3]) {
  if (!p1 || !p2 || !p3 || !normal) return false;
  float a[3], b[3];
  for (int k = 0; k < 3; ++k) a[k] = p1->position[k] - p2->position[k], b[k] = p3->position[k] - p2->position[k];
  const float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  // Points on one line leave `normal` untouched, and the division below never meets a zero.
  if (n[0] == 0.0f && n[1] == 0.0f && n[2] == 0.0f) return false;
  const float e = std::max({std::fabs(n[0]), std::fabs(n[1]), std::fabs(n[2])});
  const float k = IsCounterClockwiseInBestPlane(p1, p2, p3) ? -s : s;
  for (int i = 0; i < 3; ++i) normal[i] = n[i] * k / e;
  return true;
}

int32_t RoundToViewUnit(float value) {
  // NaN would pass through the clamp, and converting it to an integer is undefined.
  if (!(value == value)) return 0;
  return static_cast<int32_t>(std::clamp(value, -32767.0f, 32767.0f) + 0.5f);
}

bool IsPointInVertexPolygonForModeller(const OutlineVertex* v, int32_t count, float x, float y) {
  return v && count >= 3 && IsPointInVertexPolygon(x, y, v, count) == 1;
}
