// The small numeric toolkit shared by the model, the plan tools, the builders and the
// renderers: cubic Hermite curves, plan angles and polar offsets, distances, lines and
// their intersections, compass bearings, circular arcs as Hermite curves and bicubic
// Hermite surface patches. Single precision unless said otherwise.
//
// Plan coordinates are x and z, z growing downwards on screen; y is vertical. Plan angles
// are radians counter-clockwise as seen on screen from +x: a vector of length d at angle a
// is (d cos a, -d sin a).
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/wintypes.h"

// The slope of a vertical line, and the point a failed intersection gives.
inline constexpr float kVerticalSlope = 1234567.0f;
inline constexpr float kNoIntersection = 32000.0f;

// ----- curves -----

// Coefficients of the cubic A t^3 + B t^2 + C t + D from p0 to p1 with tangents m0, m1. This and
// EvaluateCubic are defined here, to be inlined: the walks that sample or measure every curved
// edge of a large mesh call them a few hundred thousand times.
// Both are templates over the number type too, for a caller that works the three axes at once in
// the lanes of a vector (the same float operations in each lane).
template <typename Number>
void HermiteCoefficientsOf(Number p0, Number m0, Number p1, Number m1, Number* a, Number* b, Number* c, Number* d) {
  if (!a || !b || !c || !d) return;
  *a = 2.0f * p0 - 2.0f * p1 + m0 + m1;
  *b = -3.0f * p0 + 3.0f * p1 - 2.0f * m0 - m1;
  *c = m0;
  *d = p0;
}
template <typename Number>
Number EvaluateCubicOf(Number a, Number b, Number c, Number d, Number t, Number t2, Number t3) {
  return a * t3 + b * t2 + c * t + d;
}
inline void HermiteCoefficients(float p0, float m0, float p1, float m1, float* a, float* b, float* c, float* d) {
  HermiteCoefficientsOf(p0, m0, p1, m1, a, b, c, d);
}
void HermiteCoefficientsByEnds(float p0, float p1, float m0, float m1, float* a, float* b, float* c, float* d);
inline float EvaluateCubic(float a, float b, float c, float d, float t, float t2, float t3) {
  return EvaluateCubicOf(a, b, c, d, t, t2, t3);
}
float CubicDerivative(float a, float b, float c, float t, float t2);
// out = (b - a) c
void ScaledDifference(float a, float b, float c, float* out);

// The Hermite edge from p (with its out-handle) to q (with its in-handle) at t; each
// argument is three floats x, y, z.
void EvaluateHermiteEdge(const float* p, const float* pOut, const float* q, const float* qIn, float t, float* out);

// True when both handles of an edge are zero in all three components.
bool IsStraightEdge(const float* pOut, const float* qIn);

// Plan length (x and z) of the edge: the distance of the ends for a straight edge, else the
// sum of the chords of CurveStepCount() samples.
float HermiteEdgeLength(const float* p, const float* pOut, const float* q, const float* qIn);

// The plan point at distance d along the edge, as PointAtDistanceOnEdge finds it. On a
// curved edge that is shorter than d, out stays as it was, *leftover gets d minus the
// sampled length and the result is false.
bool HermitePointAtDistance(const float* p, const float* pOut, const float* q, const float* qIn, float d,
                            float* out, float* leftover);

// The remaining distance of the last PointAtDistanceOnEdge that ran out of edge.
extern float EdgeLeftoverDistance;

// Screen rectangle of an edge's control polygon P, P + out-handle, Q - in-handle, Q in the
// current view (with zoom, and perspective when the view has it).
void EdgeControlRect(float px, float pOutX, float qInX, float qx, float py, float pOutY, float qInY, float qy,
                     float pz, float pOutZ, float qInZ, float qz, RECT* rect);

// End points and Hermite tangents of a circular arc of the angle about the origin,
// symmetric about +x.
void ArcHandleValues(float angle, float radius, float* x0, float* mx0, float* mx1, float* x1, float* y0,
                     float* my0, float* my1, float* y1);

// ----- plane geometry -----

float Distance2D(float x1, float z1, float x2, float z2);
// Inlined for the same walks as the curves above.
inline float Distance3D(float x1, float y1, float z1, float x2, float y2, float z2) {
  const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
// The direction from the first point to the second, 0 to 2 pi; the distance to *length.
float PolarFromPoints(float x1, float z1, float x2, float z2, float* length);
void OffsetByPolar(float angle, float length, float* dx, float* dz);
// Compass degrees (0 north, 90 east) of a plan angle, rounded to a whole degree.
int32_t RadiansToBearingDegrees(float angle, int16_t* out);
// The thresholds of the line maths: a line whose dx lies strictly between the two vertical
// bounds is vertical (kVerticalSlope); two slopes closer than `parallel` are parallel, and parallel
// lines meet nowhere (kNoIntersection) or, with `parallelAtSecondPoint`, at the first line's second
// point.
struct LineTolerances {
  float verticalLow = -1.5f, verticalHigh = 0.5f;
  float parallel = 0.001f;
  bool parallelAtSecondPoint = false;
};
inline constexpr LineTolerances kPlanLineTolerances{};
// Slope dz/dx; kVerticalSlope for nearly vertical lines (-1.5 < dx < 0.5, or the tolerances').
float LineSlope(float x1, float z1, float x2, float z2);
float LineSlope(float x1, float z1, float x2, float z2, const LineTolerances& tolerances);
// Slope dz/dx; kVerticalSlope only when dx is exactly 0.
float LineSlopeExact(float x1, float z1, float x2, float z2);
float LineIntercept(float x, float z, float slope);
void IntersectLines(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float* x,
                    float* z);
void IntersectLines(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float* x,
                    float* z, const LineTolerances& tolerances);
void IntersectLinesExact(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float* x,
                         float* z);
void ProjectPointOnLine(float x1, float z1, float x2, float z2, float px, float pz, float* x, float* z);
void ProjectPointOnLineExact(float x1, float z1, float x2, float z2, float px, float pz, float* x, float* z);

// ----- surface patches -----

// 4 x 4 float matrices in row order.
float* InitHermiteBasis(float* m);
float* InitHermiteBasisTransposed(float* m);

// The values of one patch corner: position, in-handle, out-handle and fourth triple, three
// floats each.
struct PatchCorner {
  const float* position;
  const float* inHandle;
  const float* outHandle;
  const float* fourth;
};

// Fills the geometry matrices of the three coordinates from the corners by the flag (0
// handles, 1 fourth triples), then C = M G M^T for each. Nothing when a pointer is null.
void BuildPatchCoefficientsFromCorners(float* gx, float* gy, float* gz, const float* m, const float* mt,
                                       float* scratch, float* cx, float* cy, float* cz, const PatchCorner& a,
                                       const PatchCorner& b, const PatchCorner& c, const PatchCorner& d, int flag);

// A bicubic Hermite patch through four corners (the flag as above), sampled at any (u, v): the
// coefficient matrices made once, every sample through ApplyPatchBasis.
class HermitePatch {
 public:
  HermitePatch(const PatchCorner& a, const PatchCorner& b, const PatchCorner& c, const PatchCorner& d, int flag);
  void At(float u, float v, float point[3]);

 private:
  float cx_[16] = {}, cy_[16] = {}, cz_[16] = {}, uRow_[4] = {}, vRow_[4] = {};
};

// U = (u^3, u^2, u, 1), V likewise; x = U Cx V^T, y and z likewise.
void ApplyPatchBasis(const float* cx, const float* cy, const float* cz, float* uRow, float* vRow, float u, float v,
                     float* x, float* y, float* z);
