/*
 * Samples and measures cubic Hermite edges, solves plan line problems and evaluates bicubic
 * patches. Edge functions turn ends and handles into one cubic per axis; the length and distance
 * queries walk the same kind of sampled chords. Line functions first reduce two points to a slope,
 * with kVerticalSlope as a marker that has to be tested before any slope-intercept arithmetic.
 * Patch coefficients are built once from four corners and then evaluated at any (u, v). Sampling
 * density and the screen rectangle also depend on the active settings and the current view.
 */
#include "core/geometry/geometry.h"

#include <cmath>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/geometry/view_transform.h"

float EdgeLeftoverDistance = 0.0f;

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kRadiansToDegrees = static_cast<float>(57.29577951308232);

}  // namespace

// ----- curves -----

void HermiteCoefficientsByEnds(float p0, float p1, float m0, float m1, float* a, float* b, float* c, float* d) {
  HermiteCoefficients(p0, m0, p1, m1, a, b, c, d);
}

float CubicDerivative(float a, float b, float c, float t, float t2) { return 3.0f * a * t2 + 2.0f * b * t + c; }

void ScaledDifference(float a, float b, float c, float* out) {
  if (out) *out = (b - a) * c;
}

void EvaluateHermiteEdge(const float* p, const float* pOut, const float* q, const float* qIn, float t, float* out) {
  if (!p || !pOut || !q || !qIn || !out) return;
  const float t2 = t * t, t3 = t2 * t;
  for (int k = 0; k < 3; ++k) {
    float a, b, c, d;
    // qIn is the tangent at q in the direction of travel, not a vector pointing back towards p.
    HermiteCoefficients(p[k], pOut[k], q[k], qIn[k], &a, &b, &c, &d);
    out[k] = EvaluateCubic(a, b, c, d, t, t2, t3);
  }
}

// The comparison is exact, so a tiny handle makes the edge curved, and so does one that has only a
// height.
bool IsStraightEdge(const float* pOut, const float* qIn) {
  for (int k = 0; k < 3; ++k)
    if (pOut[k] != 0.0f || qIn[k] != 0.0f) return false;
  return true;
}

namespace {

// Running plan length over samples of the edge at t = step, 2 step, ... while t stays below
// `end` (accumulated in single precision); `visit` is told each sample and the length so far
// and may stop the walk by returning true.
template <typename Visit>
bool WalkEdgeSamples(const float* p, const float* pOut, const float* q, const float* qIn, int n, float end,
                     bool inclusive, float* length, Visit visit) {
  float ax, bx, cx, dx, az, bz, cz, dz;
  HermiteCoefficients(p[0], pOut[0], q[0], qIn[0], &ax, &bx, &cx, &dx);
  HermiteCoefficients(p[2], pOut[2], q[2], qIn[2], &az, &bz, &cz, &dz);
  // n must be positive: a negative step would carry t away from end and the loop would never
  // finish.
  const float step = 1.0f / static_cast<float>(n);
  float prevX = dx, prevZ = dz;
  float sum = 0.0f;
  for (float t = step; inclusive ? t <= end : t < end; t += step) {
    const float t2 = t * t, t3 = t2 * t;
    const float x = EvaluateCubic(ax, bx, cx, dx, t, t2, t3);
    const float z = EvaluateCubic(az, bz, cz, dz, t, t2, t3);
    sum += Distance2D(prevX, prevZ, x, z);
    prevX = x, prevZ = z;
    if (visit(x, z, sum)) {
      *length = sum;
      return true;
    }
  }
  *length = sum;
  return false;
}

}  // namespace

float HermiteEdgeLength(const float* p, const float* pOut, const float* q, const float* qIn) {
  if (!p || !pOut || !q || !qIn) return 0.0f;
  if (IsStraightEdge(pOut, qIn)) return Distance2D(p[0], p[2], q[0], q[2]);
  float length;
  // The bound of 1.01 leaves room for t adding up to slightly more than 1, which would otherwise
  // lose the last chord to q. With 10 steps the next value, 1.1, is already outside.
  WalkEdgeSamples(p, pOut, q, qIn, CurveStepCount(), 1.01f, true, &length,
                  [](float, float, float) { return false; });
  return length;
}

bool HermitePointAtDistance(const float* p, const float* pOut, const float* q, const float* qIn, float d,
                            float* out, float* leftover) {
  if (!p || !pOut || !q || !qIn || !out) return false;
  // Handle heights are ignored because only a plan point is wanted, so purely vertical handles
  // count as straight here although IsStraightEdge calls them curved.
  if (pOut[0] == 0.0f && pOut[2] == 0.0f && qIn[0] == 0.0f && qIn[2] == 0.0f) {
    float length;
    const float angle = PolarFromPoints(p[0], p[2], q[0], q[2], &length);
    float dx, dz;
    // The point is written even when d runs past q, on the extended line, and only the result
    // tells the difference. Coincident ends give angle 0, so the offset then goes along +x.
    OffsetByPolar(angle, d, &dx, &dz);
    out[0] = p[0] + dx;
    out[1] = p[2] + dz;
    return d <= length;
  }
  const int n = ActiveSettings() ? 100 : 10;
  const float end = 1.0f + 1.0f / static_cast<float>(n);
  float length;
  const bool found = WalkEdgeSamples(p, pOut, q, qIn, n, end, false, &length, [&](float x, float z, float sum) {
    // The first sample strictly beyond d is taken without interpolation, so the answer can
    // overshoot by up to one chord, and a d of 0 does not give p itself.
    if (d < sum) {
      out[0] = x;
      out[1] = z;
      return true;
    }
    return false;
  });
  if (!found && leftover) *leftover = d - length;
  return found;
}

void EdgeControlRect(float px, float pOutX, float qInX, float qx, float py, float pOutY, float qInY, float qy,
                     float pz, float pOutZ, float qInZ, float qz, RECT* rect) {
  if (!rect) return;
  // The in-handle is subtracted because it points forward along the curve. The curve's Bezier
  // control points lie a third of the way along these handles, so in space the polygon's hull
  // contains the whole curve.
  float points[4][3] = {{px, py, pz},
                        {px + pOutX, py + pOutY, pz + pOutZ},
                        {qx - qInX, qy - qInY, qz - qInZ},
                        {qx, qy, qz}};
  const ViewTransformState& v = ViewTransform;
  float lo[2] = {0, 0}, hi[2] = {0, 0};
  for (int i = 0; i < 4; ++i) {
    float* c = points[i];
    ProjectPointToView(&c[0], &c[1], &c[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0],
                       v.origin[1], v.origin[2], 1);
    if (v.perspective) ApplyPerspective(&c[0], &c[1], &c[2], v.perspectiveDistance, 0.0f, 0.0f, 0.0f);
    for (int k = 0; k < 2; ++k) {
      // The first point seeds both bounds; otherwise the initial zeros would always pull (0, 0)
      // into the rectangle.
      if (i == 0 || c[k] < lo[k]) lo[k] = c[k];
      if (i == 0 || c[k] > hi[k]) hi[k] = c[k];
    }
  }
  auto whole = [](float value) {
    if (!(value >= -32767.0f)) value = -32767.0f;  // NaN clamps low as well
    if (value > 32767.0f) value = 32767.0f;
    // floor(value + 0.5) rounds negatives to nearest as well: -2.7 becomes floor(-2.2) = -3, where
    // truncation would give -2. Clamping comes first because the result has to fit 16 bits.
    return static_cast<LONG>(static_cast<int16_t>(std::floor(value + 0.5f)));
  };
  *rect = NormalizeRect(whole(lo[0]), whole(lo[1]), whole(hi[0]), whole(hi[1]));
}

void ArcHandleValues(float angle, float radius, float* x0, float* mx0, float* mx1, float* x1, float* y0,
                     float* my0, float* my1, float* y1) {
  if (!x0 || !mx0 || !mx1 || !x1 || !y0 || !my0 || !my1 || !y1) return;
  const float h = angle / 2.0f;
  // This size puts the curve's midpoint on the circle: at t = 0.5, x is radius cos h + 2k / 8,
  // which equals radius. Dividing by tan h below turns each tangent at right angles to its radius.
  const float k = 4.0f * radius * (1.0f - std::cos(h));
  const float rise = k / std::tan(h);
  *x0 = radius * std::cos(h);
  *y0 = -radius * std::sin(h);
  *x1 = radius * std::cos(h);
  *y1 = radius * std::sin(h);
  *mx0 = k;
  *my0 = rise;
  *mx1 = -k;
  *my1 = rise;
}

// ----- plane geometry -----

float Distance2D(float x1, float z1, float x2, float z2) {
  const float dx = x2 - x1, dz = z2 - z1;
  return std::sqrt(dx * dx + dz * dz);
}

float PolarFromPoints(float x1, float z1, float x2, float z2, float* length) {
  if (!length) return 0.0f;
  *length = Distance2D(x1, z1, x2, z2);
  if (*length == 0.0f) return 0.0f;
  float cosine = (x2 - x1) / *length;
  // Rounding can push the quotient just outside [-1, 1], where acos gives NaN.
  if (cosine > 1.0f) cosine = 1.0f;
  if (cosine < -1.0f) cosine = -1.0f;
  float angle = std::acos(cosine);
  // acos covers only the upper half turn, so directions down the screen are mirrored: (0, 0) to
  // (0, 10) gives pi / 2, which becomes 3 pi / 2.
  if (z2 > z1) angle = kTwoPi - angle;
  return angle;
}

void OffsetByPolar(float angle, float length, float* dx, float* dz) {
  if (!dx || !dz) return;
  *dx = length * std::cos(angle);
  *dz = -length * std::sin(angle);
}

int32_t RadiansToBearingDegrees(float angle, int16_t* out) {
  if (!out) return 0;
  float d = angle * kRadiansToDegrees;
  if (d < 0.0f) d += 360.0f;
  d = 90.0f - d;
  // An angle of pi gives 90 - 180 = -90, which wraps to 270. Wrapping before rounding keeps d from
  // being negative within one turn, as truncating d + 0.5 needs in order to round to nearest.
  if (d < 0.0f) d += 360.0f;
  d = std::trunc(d + 0.5f);
  if (!(d >= -32768.0f)) d = -32768.0f;  // angles far outside one turn still give a number
  if (d > 32767.0f) d = 32767.0f;
  *out = static_cast<int16_t>(d);
  return *out;
}

float LineSlope(float x1, float z1, float x2, float z2, const LineTolerances& t) {
  const float dx = x2 - x1;
  if (dx > t.verticalLow && dx < t.verticalHigh) return kVerticalSlope;
  return (z2 - z1) / dx;
}

float LineSlope(float x1, float z1, float x2, float z2) {
  // The plan's rule rounds dx + 0.5 into (-1, 1), in single precision.
  const float rounded = (x2 - x1) + 0.5f;
  // The window is lopsided, so the order of the points matters: a dx of -1.4 becomes -0.9 and
  // counts as vertical, while 1.4 gets a real slope.
  if (rounded > -1.0f && rounded < 1.0f) return kVerticalSlope;
  return (z2 - z1) / (x2 - x1);
}

float LineSlopeExact(float x1, float z1, float x2, float z2) {
  const float dx = x2 - x1;
  if (dx == 0.0f) return kVerticalSlope;
  return (z2 - z1) / dx;
}

float LineIntercept(float x, float z, float slope) { return z - slope * x; }

namespace {

void Intersect(float m1, float m2, bool exact, float x1, float z1, float x3, float z3, float* x, float* z,
               const LineTolerances& t = kPlanLineTolerances, float x2 = 0.0f, float z2 = 0.0f) {
  if (!x || !z) return;
  const float diff = m1 - m2;
  // This has to precede the vertical cases: two vertical lines both carry kVerticalSlope, differ
  // by 0 and end here, so at most one line is vertical below.
  if (exact ? m1 == m2 : (diff > -t.parallel && diff < t.parallel)) {
    if (t.parallelAtSecondPoint) {
      *x = x2;
      *z = z2;
    } else {
      *x = *z = kNoIntersection;
    }
    return;
  }
  if (m1 == kVerticalSlope) {
    *x = x1;
    *z = m2 * x1 + LineIntercept(x3, z3, m2);
  } else if (m2 == kVerticalSlope) {
    *x = x3;
    *z = LineIntercept(x1, z1, m1) + m1 * x3;
  } else {
    const float b1 = LineIntercept(x1, z1, m1);
    const float b2 = LineIntercept(x3, z3, m2);
    *x = (b2 - b1) / (m1 - m2);
    *z = b1 + m1 * *x;
  }
}

void FootOfPerpendicular(float m, float x1, float z1, float px, float pz, float* x, float* z) {
  if (!x || !z) return;
  if (m == kVerticalSlope) {
    *x = x1;
    *z = pz;
  } else if (m == 0.0f) {
    *x = px;
    *z = z1;
  } else {
    const float b = LineIntercept(x1, z1, m);
    // A zero slope has its own branch above because this would divide by it. For slope 2 through
    // the origin and the point (10, 0), mp = -0.5 and bp = 5, so the foot is (2, 4).
    const float mp = -1.0f / m;
    const float bp = LineIntercept(px, pz, mp);
    *x = (bp - b) / (m - mp);
    *z = b + m * *x;
  }
}

}  // namespace

void IntersectLines(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float* x,
                    float* z) {
  Intersect(LineSlope(x1, z1, x2, z2), LineSlope(x3, z3, x4, z4), false, x1, z1, x3, z3, x, z);
}

void IntersectLines(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float* x,
                    float* z, const LineTolerances& t) {
  Intersect(LineSlope(x1, z1, x2, z2, t), LineSlope(x3, z3, x4, z4, t), false, x1, z1, x3, z3, x, z, t, x2, z2);
}

void IntersectLinesExact(float x1, float z1, float x2, float z2, float x3, float z3, float x4, float z4, float* x,
                         float* z) {
  Intersect(LineSlopeExact(x1, z1, x2, z2), LineSlopeExact(x3, z3, x4, z4), true, x1, z1, x3, z3, x, z);
}

void ProjectPointOnLine(float x1, float z1, float x2, float z2, float px, float pz, float* x, float* z) {
  FootOfPerpendicular(LineSlope(x1, z1, x2, z2), x1, z1, px, pz, x, z);
}

void ProjectPointOnLineExact(float x1, float z1, float x2, float z2, float px, float pz, float* x, float* z) {
  FootOfPerpendicular(LineSlopeExact(x1, z1, x2, z2), x1, z1, px, pz, x, z);
}

// ----- surface patches -----

namespace {

// Rows belong to t^3, t^2, t and 1; columns weigh start, end, start tangent and end tangent, the
// same numbers as in HermiteCoefficientsOf.
constexpr float kHermiteBasis[16] = {2, -2, 1, 1, -3, 3, -2, -1, 0, 0, 1, 0, 1, 0, 0, 0};

// out = l r, 4 x 4 in row order; every product rounded before it is added.
void Multiply4(const float* l, const float* r, float* out) {
  // out must not overlap l or r, since it is written while they are still being read.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += l[i * 4 + k] * r[k * 4 + j];
      out[i * 4 + j] = sum;
    }
}

void FillGeometry(float* g, int k, const PatchCorner& a, const PatchCorner& b, const PatchCorner& c,
                  const PatchCorner& d, int flag) {
  // u runs from a to c and v from a to b. With flag 0 the handles follow the loop a, b, d, c, so
  // the sides c to d and a to c are travelled backwards and their handles change sign. With a
  // nonzero flag a to c and b to d both run forwards, and the fourth triples supply the tangents
  // along v. The zeros are the mixed derivatives at the corners.
  const float rows[4][4] = {
      {a.position[k], b.position[k], flag ? a.fourth[k] : a.outHandle[k], flag ? b.fourth[k] : b.inHandle[k]},
      {c.position[k], d.position[k], flag ? c.fourth[k] : -c.inHandle[k], flag ? d.fourth[k] : -d.outHandle[k]},
      {flag ? a.outHandle[k] : -a.inHandle[k], b.outHandle[k], 0.0f, 0.0f},
      {flag ? c.inHandle[k] : -c.outHandle[k], d.inHandle[k], 0.0f, 0.0f},
  };
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) g[i * 4 + j] = rows[i][j];
}

bool CornerComplete(const PatchCorner& p) { return p.position && p.inHandle && p.outHandle && p.fourth; }

}  // namespace

float* InitHermiteBasis(float* m) {
  if (m)
    for (int i = 0; i < 16; ++i) m[i] = kHermiteBasis[i];
  return m;
}

float* InitHermiteBasisTransposed(float* m) {
  if (m)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) m[i * 4 + j] = kHermiteBasis[j * 4 + i];
  return m;
}

void BuildPatchCoefficientsFromCorners(float* gx, float* gy, float* gz, const float* m, const float* mt,
                                       float* scratch, float* cx, float* cy, float* cz, const PatchCorner& a,
                                       const PatchCorner& b, const PatchCorner& c, const PatchCorner& d, int flag) {
  // Both checks come before the first write, so a rejected call leaves every output as it was.
  if (!gx || !gy || !gz || !m || !mt || !scratch || !cx || !cy || !cz) return;
  if (!CornerComplete(a) || !CornerComplete(b) || !CornerComplete(c) || !CornerComplete(d)) return;
  float* g[3] = {gx, gy, gz};
  float* out[3] = {cx, cy, cz};
  for (int k = 0; k < 3; ++k) {
    FillGeometry(g[k], k, a, b, c, d, flag);
    Multiply4(m, g[k], scratch);
    Multiply4(scratch, mt, out[k]);
  }
}

// Corner data is read only here; the patch keeps no pointers to it. If a corner lacks a pointer,
// the coefficients stay zero and finite u and v give (0, 0, 0).
HermitePatch::HermitePatch(const PatchCorner& a, const PatchCorner& b, const PatchCorner& c, const PatchCorner& d,
                           int flag) {
  float m[16], mt[16], gx[16], gy[16], gz[16], scratch[16];
  InitHermiteBasis(m);
  InitHermiteBasisTransposed(mt);
  BuildPatchCoefficientsFromCorners(gx, gy, gz, m, mt, scratch, cx_, cy_, cz_, a, b, c, d, flag);
}

// Each call overwrites the member rows uRow_ and vRow_, so one patch cannot be sampled from two
// threads at once.
void HermitePatch::At(float u, float v, float point[3]) {
  ApplyPatchBasis(cx_, cy_, cz_, uRow_, vRow_, u, v, &point[0], &point[1], &point[2]);
}

void ApplyPatchBasis(const float* cx, const float* cy, const float* cz, float* uRow, float* vRow, float u, float v,
                     float* x, float* y, float* z) {
  if (!cx || !cy || !cz || !uRow || !vRow || !x || !y || !z) return;
  uRow[0] = u * u * u, uRow[1] = u * u, uRow[2] = u, uRow[3] = 1.0f;
  vRow[0] = v * v * v, vRow[1] = v * v, vRow[2] = v, vRow[3] = 1.0f;
  const float* c[3] = {cx, cy, cz};
  float* out[3] = {x, y, z};
  for (int k = 0; k < 3; ++k) {
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i) {
      float row = 0.0f;
      for (int j = 0; j < 4; ++j) row += c[k][i * 4 + j] * vRow[j];
      sum += uRow[i] * row;
    }
    *out[k] = sum;
  }
}
