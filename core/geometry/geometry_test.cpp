/*
 * Checks the geometry functions against values that can be worked out by hand, many of them in
 * tables run through a loop. Edge and patch tests also compare functions with each other, such as
 * a degenerate patch with the edge it should follow. Two kinds of shared state need care: an
 * active design changes how finely edges are sampled, and the global view transform decides the
 * control rectangle. Patch tests build coefficients through a fixture before sampling them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/geometry.h"
#include "core/testing/design_fixture.h"
#include "core/geometry/view_transform.h"

namespace {

constexpr float kPi = 3.14159265f;

struct PolarCase {
  float x1, z1, x2, z2, angle, length;
};

TEST(GeometryTest, PolarAnglesAreCounterClockwiseOnScreen) {
  const PolarCase cases[] = {
      {0, 0, 10, 0, 0.0f, 10.0f},
      {0, 0, 0, -10, kPi / 2, 10.0f},      // up on screen
      {0, 0, 0, 10, 3 * kPi / 2, 10.0f},   // down on screen
      {0, 0, -10, 0, kPi, 10.0f},
      {1, 1, 4, -3, std::acos(0.6f), 5.0f},
      {3, 3, 3, 3, 0.0f, 0.0f},
  };
  for (const PolarCase& c : cases) {
    // Starts at a value that no case expects, so a length left unwritten shows up.
    float length = -1.0f;
    EXPECT_NEAR(PolarFromPoints(c.x1, c.z1, c.x2, c.z2, &length), c.angle, 1e-5f) << c.x2 << " " << c.z2;
    EXPECT_FLOAT_EQ(length, c.length);
  }
  // Without a place for the length the result is 0, although this direction would be 7 pi / 4.
  EXPECT_EQ(PolarFromPoints(0, 0, 10, 10, nullptr), 0.0f);

  float dx = 0, dz = 0;
  OffsetByPolar(kPi / 2, 10.0f, &dx, &dz);
  EXPECT_NEAR(dx, 0.0f, 1e-5f);
  EXPECT_NEAR(dz, -10.0f, 1e-5f);
  OffsetByPolar(kPi / 2, 10.0f, nullptr, &dz);
}

TEST(GeometryTest, DistancesInThePlaneAndInSpace) {
  EXPECT_EQ(Distance2D(1, 1, 4, 5), 5.0f);
  EXPECT_EQ(Distance3D(0, 0, 0, 2, 3, 6), 7.0f);
}

TEST(GeometryTest, BearingsAreCompassDegrees) {
  const struct {
    float radians;
    // 1.5778 radians is about 90.4 degrees: 90 - 90.4 wraps to 359.6 and rounds to 360, so north
    // can appear as 0 or 360. For -pi / 2, -90 first gains a turn to become 270, and 90 - 270 then
    // wraps to 180.
    int16_t degrees;
  } cases[] = {{0.0f, 90}, {kPi / 2, 0}, {kPi, 270}, {3 * kPi / 2, 180}, {1.5778f, 360}, {-kPi / 2, 180}};
  for (const auto& c : cases) {
    int16_t out = -1;
    EXPECT_EQ(RadiansToBearingDegrees(c.radians, &out), c.degrees) << c.radians;
    EXPECT_EQ(out, c.degrees);
  }
  EXPECT_EQ(RadiansToBearingDegrees(kPi, nullptr), 0);
}

TEST(GeometryTest, NearlyVerticalLinesHaveTheVerticalSlope) {
  const struct {
    // The lines start at (5, 0). A dx of 0.4 or -1.4 is vertical by the plan rule only, -1.6 and 2
    // by neither rule, and 0 by both.
    float x2, z2, slope, exact;
  } cases[] = {
      {5.4f, 9.0f, kVerticalSlope, 9.0f / 0.4f},
      {3.6f, 9.0f, kVerticalSlope, 9.0f / (3.6f - 5.0f)},
      {3.4f, 9.0f, 9.0f / (3.4f - 5.0f), 9.0f / (3.4f - 5.0f)},
      {5.0f, 9.0f, kVerticalSlope, kVerticalSlope},
      {7.0f, 4.0f, 2.0f, 2.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(LineSlope(5, 0, c.x2, c.z2), c.slope) << c.x2;
    EXPECT_FLOAT_EQ(LineSlopeExact(5, 0, c.x2, c.z2), c.exact) << c.x2;
  }
  EXPECT_EQ(LineIntercept(2, 7, 3), 1.0f);
}

struct IntersectCase {
  float line1[4], line2[4];
  float x, z;
};

TEST(GeometryTest, LinesIntersectUnlessNearlyParallel) {
  const IntersectCase cases[] = {
      {{0, 0, 10, 10}, {0, 1, 10, 11.005f}, kNoIntersection, kNoIntersection},  // slopes 1 and 1.0005
      {{0, 0, 10, 10}, {0, 1, 10, 11.02f}, -500.0f, -500.0f},                    // slopes 1 and 1.002
      {{5, 0, 5, 10}, {0, 0, 10, 10}, 5.0f, 5.0f},                               // first vertical
      {{0, 0, 10, 10}, {5, 0, 5, 10}, 5.0f, 5.0f},                               // second vertical
      {{5, 0, 5, 10}, {7, 0, 7, 10}, kNoIntersection, kNoIntersection},          // both vertical
      {{0, 0, 10, 0}, {0, 10, 10, 0}, 10.0f, 0.0f},
  };
  for (const IntersectCase& c : cases) {
    float x = 0, z = 0;
    IntersectLines(c.line1[0], c.line1[1], c.line1[2], c.line1[3], c.line2[0], c.line2[1], c.line2[2], c.line2[3],
                   &x, &z);
    EXPECT_NEAR(x, c.x, 0.1f) << c.line2[3];
    EXPECT_NEAR(z, c.z, 0.1f) << c.line2[3];
  }
  float x = 0, z = 0;
  // The table's first row calls these lines parallel; here they meet at x = 1 / (1 - 1.0005) =
  // -2000. The tolerance is wide because so small a slope difference magnifies rounding.
  IntersectLinesExact(0, 0, 10, 10, 0, 1, 10, 11.005f, &x, &z);  // only equal slopes are parallel
  EXPECT_NEAR(x, -2000.0f, 20.0f);
  IntersectLinesExact(0, 0, 10, 10, 0, 1, 10, 11, &x, &z);
  EXPECT_EQ(x, kNoIntersection);
}

TEST(GeometryTest, FootOfThePerpendicular) {
  const struct {
    float line[4], p[2], foot[2];
  } cases[] = {
      {{5, 0, 5, 10}, {9, 3}, {5, 3}},     // vertical line
      {{0, 2, 10, 2}, {4, 9}, {4, 2}},     // horizontal line
      {{0, 0, 10, 10}, {10, 0}, {5, 5}},
      {{0, 0, 10, 20}, {10, 0}, {2, 4}},
  };
  for (const auto& c : cases) {
    float x = 0, z = 0;
    ProjectPointOnLine(c.line[0], c.line[1], c.line[2], c.line[3], c.p[0], c.p[1], &x, &z);
    EXPECT_NEAR(x, c.foot[0], 1e-4f);
    EXPECT_NEAR(z, c.foot[1], 1e-4f);
    // Each line here has a dx of 0 or 10, where the two slope rules agree, so both functions must
    // find the same foot.
    ProjectPointOnLineExact(c.line[0], c.line[1], c.line[2], c.line[3], c.p[0], c.p[1], &x, &z);
    EXPECT_NEAR(x, c.foot[0], 1e-4f);
    EXPECT_NEAR(z, c.foot[1], 1e-4f);
  }
}

TEST(GeometryTest, HermiteCubicsAndTheirDerivatives) {
  float a, b, c, d;
  HermiteCoefficients(1, 2, 5, 3, &a, &b, &c, &d);
  // The cubic is -3 t^3 + 5 t^2 + 2 t + 1, so its slope at t = 1 is -9 + 10 + 2 = 3. Small whole
  // numbers are exact in single precision, which allows equality tests.
  EXPECT_EQ(a, 2 - 10 + 2 + 3.0f);
  EXPECT_EQ(b, -3 + 15 - 4 - 3.0f);
  EXPECT_EQ(c, 2.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(EvaluateCubic(a, b, c, d, 1, 1, 1), 5.0f);  // ends at p1
  EXPECT_EQ(CubicDerivative(a, b, c, 1, 1), 3.0f);      // with tangent m1
  EXPECT_EQ(CubicDerivative(a, b, c, 0, 0), 2.0f);
  float a2, b2, c2, d2;
  // The same curve, with both ends passed before both tangents.
  HermiteCoefficientsByEnds(1, 5, 2, 3, &a2, &b2, &c2, &d2);
  EXPECT_EQ(a2, a);
  EXPECT_EQ(b2, b);
  float out = 0;
  ScaledDifference(2, 5, 4, &out);
  EXPECT_EQ(out, 12.0f);
}

TEST(GeometryTest, StraightEdgeLengthIgnoresHeight) {
  // q lies 7 higher than p, yet only x and z count, which leaves a 3-4-5 triangle. Zero handles
  // skip the sampling, so the result is exact.
  const float p[3] = {0, 0, 0}, q[3] = {3, 7, 4}, zero[3] = {0, 0, 0};
  EXPECT_EQ(HermiteEdgeLength(p, zero, q, zero), 5.0f);
}

TEST(GeometryTest, CurvedEdgeLengthSumsTheSampledChords) {
  // Handles along the edge keep it on the straight line: the chords add up to its length.
  const float p[3] = {0, 0, 0}, q[3] = {10, 0, 0}, out[3] = {10, 0, 0}, in[3] = {10, 0, 0};
  EXPECT_NEAR(HermiteEdgeLength(p, out, q, in), 10.0f, 1e-4f);
  // A bulging edge is longer than its chord, and more samples find more of it.
  const float bulge[3] = {0, 0, -20}, back[3] = {0, 0, 20};
  ScopedActiveDesign design;
  design.settings()->CurveSteps = 2;
  // The handles move the midpoint by (20 + 20) / 8 = 5, to x = 5, z = -5. Two samples therefore
  // give two chords of about 7.07, together 14.14.
  const float coarse = HermiteEdgeLength(p, bulge, q, back);
  design.settings()->CurveSteps = 50;
  const float fine = HermiteEdgeLength(p, bulge, q, back);
  EXPECT_GT(coarse, 10.0f);
  EXPECT_GT(fine, coarse);
  design.settings()->CurveSteps = -3;  // a count that cannot sample still ends
  // 10 is the bare chord from p to q, which is what a single step gives.
  EXPECT_NEAR(HermiteEdgeLength(p, bulge, q, back), 10.0f, 1e-4f);
}

TEST(GeometryTest, PointAtADistanceAlongAnEdge) {
  const float p[3] = {0, 0, 0}, q[3] = {6, 0, -8}, zero[3] = {0, 0, 0};
  float out[2] = {-1, -1};
  EXPECT_TRUE(HermitePointAtDistance(p, zero, q, zero, 5.0f, out, nullptr));
  EXPECT_NEAR(out[0], 3.0f, 1e-5f);
  EXPECT_NEAR(out[1], -4.0f, 1e-5f);
  EXPECT_FALSE(HermitePointAtDistance(p, zero, q, zero, 12.0f, out, nullptr));  // beyond the end
  // The point is still written, extended along the line: 12 times the direction (0.6, -0.8).
  EXPECT_NEAR(out[0], 7.2f, 1e-5f);
  EXPECT_NEAR(out[1], -9.6f, 1e-5f);

  // A curved edge of about 10 along x: 12 runs out of edge and leaves the rest.
  const float end[3] = {10, 0, 0}, along[3] = {10, 0, 0};
  float curved[2] = {-1, -1};
  float leftover = 0;
  // Handles equal to the chord reduce the cubic to x = 10 t, so the samples are evenly spaced. The
  // -1 values in curved must survive this call.
  EXPECT_FALSE(HermitePointAtDistance(p, along, end, along, 12.0f, curved, &leftover));
  EXPECT_EQ(curved[0], -1.0f);
  EXPECT_EQ(curved[1], -1.0f);
  EXPECT_NEAR(leftover, 2.0f, 0.15f);
  // Samples without interpolation: 4.05 lands on the sample past it.
  EXPECT_TRUE(HermitePointAtDistance(p, along, end, along, 4.05f, curved, &leftover));
  EXPECT_NEAR(curved[0], 5.0f, 1e-4f);  // samples every 1/10 without a design
}

TEST(GeometryTest, ArcHandlesOfAQuarterCircle) {
  float x0, mx0, mx1, x1, y0, my0, my1, y1;
  ArcHandleValues(kPi / 2, 1.0f, &x0, &mx0, &mx1, &x1, &y0, &my0, &my1, &y1);
  // Listed as start, end, start tangent, end tangent, unlike the parameters, which give the x
  // values before the y values. 0.7071 is cos(pi / 4), and 1.1716 is 4 (1 - 0.7071).
  const float expected[8] = {0.7071f, -0.7071f, 0.7071f, 0.7071f, 1.1716f, 1.1716f, -1.1716f, 1.1716f};
  const float actual[8] = {x0, y0, x1, y1, mx0, my0, mx1, my1};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << i;
}

TEST(GeometryTest, ControlRectangleInThePlanView) {
  // The view transform is global: resetting it first removes what another test may have set, and
  // the reset at the end keeps this view out of later tests.
  ResetViewTransform();
  ViewTransformState& v = ViewTransform;
  ComputeViewAnglesAndPlane(90, 0, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation, 0);
  v.origin[0] = v.origin[1] = v.origin[2] = 0.0f;
  RECT r;
  // P (0, 0, 0) with out-handle (10, 0, 0); Q (20, 0, 20) with in-handle (0, 0, 10).
  EdgeControlRect(0, 10, 0, 20, 0, 0, 0, 0, 0, 0, 10, 20, &r);
  // In x and z the polygon is (0, 0), (10, 0), (20, 10), (20, 20); the third point is Q minus its
  // in-handle. This view shows z as screen y.
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.bottom, 20);
  EdgeControlRect(-90000, 0, 0, 5.6f, 0, 0, 0, 0, 0, 0, 0, 1e9f, &r);  // clamped, then rounded
  EXPECT_EQ(r.left, -32767);
  EXPECT_EQ(r.right, 6);
  EXPECT_EQ(r.bottom, 32767);
  // Negative sides round to the nearest whole number too, not towards zero.
  EdgeControlRect(-2.7f, 0, 0, -1.2f, 0, 0, 0, 0, 0, 0, 0, 3, &r);
  EXPECT_EQ(r.left, -3);
  EXPECT_EQ(r.right, -1);
  ResetViewTransform();
}

// A patch corner with its four triples.
struct Corner {
  float position[3], inHandle[3], outHandle[3], fourth[3];
  // The returned corner points into this object, which has to outlive it.
  PatchCorner View() const { return {position, inHandle, outHandle, fourth}; }
};

TEST(GeometryTest, HermiteBasisAndItsTranspose) {
  float m[16], mt[16];
  InitHermiteBasis(m);
  InitHermiteBasisTransposed(mt);
  const float row1[4] = {2, -2, 1, 1}, row4[4] = {1, 0, 0, 0};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(m[j], row1[j]);
    EXPECT_EQ(m[12 + j], row4[j]);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(mt[i * 4 + j], m[j * 4 + i]);
}

// Carries the matrices from Build to At. The arrays start uninitialised, so Build has to fill them
// before At reads the coefficients.
class PatchTest : public ::testing::Test {
 protected:
  void Build(const Corner& a, const Corner& b, const Corner& c, const Corner& d, int flag) {
    InitHermiteBasis(m);
    InitHermiteBasisTransposed(mt);
    BuildPatchCoefficientsFromCorners(gx, gy, gz, m, mt, scratch, cx, cy, cz, a.View(), b.View(), c.View(),
                                      d.View(), flag);
  }
  void At(float u, float v, float out[3]) {
    float uRow[4], vRow[4];
    ApplyPatchBasis(cx, cy, cz, uRow, vRow, u, v, &out[0], &out[1], &out[2]);
  }
  float m[16], mt[16], gx[16], gy[16], gz[16], scratch[16], cx[16], cy[16], cz[16];
};

TEST_F(PatchTest, CornersOfThePatchAreItsFourPoints) {
  const Corner a = {{0, 0, 0}, {1, 0, 0}, {0, 2, 1}, {0, 0, 3}};
  const Corner b = {{10, 1, 0}, {0, 1, 0}, {2, 0, 0}, {1, 1, 1}};
  const Corner c = {{0, 2, 10}, {0, 0, 1}, {1, 1, 0}, {0, 1, 0}};
  const Corner d = {{10, 3, 10}, {1, 1, 1}, {0, 0, 2}, {2, 0, 0}};
  // The flag only selects tangents, so the corner positions must come out the same either way.
  for (int flag : {0, 1}) {
    Build(a, b, c, d, flag);
    const struct {
      float u, v;
      const Corner* corner;
    } cases[] = {{0, 0, &a}, {0, 1, &b}, {1, 0, &c}, {1, 1, &d}};
    for (const auto& k : cases) {
      float p[3];
      At(k.u, k.v, p);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(p[i], k.corner->position[i], 1e-4f) << flag << " " << k.u << k.v;
    }
  }
}

TEST_F(PatchTest, DegeneratePatchFollowsTheEdgeCurve) {
  // With A = B and C = D under flag 1, v = 0 runs along the edge curve from A to C.
  const Corner a = {{0, 0, 0}, {0, 0, 0}, {4, 1, 6}, {1, 1, 1}};
  const Corner c = {{10, 2, 5}, {3, -1, 2}, {0, 0, 0}, {2, 2, 2}};
  // At v = 0 only the first column of the geometry matrix counts: both positions, a's out-handle
  // and c's in-handle, the same inputs as the edge. Flag 0 would put the negated in-handle of a
  // and out-handle of c there instead.
  Build(a, a, c, c, 1);
  for (float u : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    float patch[3], edge[3];
    At(u, 0.0f, patch);
    EvaluateHermiteEdge(a.position, a.outHandle, c.position, c.inHandle, u, edge);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(patch[i], edge[i], 1e-4f) << u << " " << i;
  }
}

TEST_F(PatchTest, MissingArgumentsBuildNothing) {
  // With corners that are all zero, a build that ran would replace these with 0, so a surviving 7
  // shows that nothing was written.
  for (float& v : cx) v = 7.0f;
  const Corner a = {};
  PatchCorner broken = a.View();
  // Flag 0 does not use the fourth triple, yet its absence still has to stop the build.
  broken.fourth = nullptr;
  InitHermiteBasis(m);
  InitHermiteBasisTransposed(mt);
  BuildPatchCoefficientsFromCorners(gx, gy, gz, m, mt, scratch, cx, cy, cz, broken, a.View(), a.View(), a.View(), 0);
  BuildPatchCoefficientsFromCorners(gx, gy, nullptr, m, mt, scratch, cx, cy, cz, a.View(), a.View(), a.View(),
                                    a.View(), 0);
  for (float v : cx) EXPECT_EQ(v, 7.0f);
}

}  // namespace
