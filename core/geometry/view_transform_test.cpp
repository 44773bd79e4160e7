/*
 * Checks the view transform against worked numbers: rotation and its inverse, zoom, perspective,
 * segments and planes. The functions share one global state, so the fixture resets it around each
 * test and SetAngles fills it before a projection needs it. Tests that depend on zoom or on plan
 * bounds make a ScopedActiveDesign first; the others run without one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/testing/design_fixture.h"
#include "core/geometry/view_transform.h"

namespace {

class ViewTransformTest : public ::testing::Test {
 protected:
  // Tests change the perspective flag, the origin and the angles in the global state, so without a
  // reset before and after, one test's values would reach the next.
  void SetUp() override { ResetViewTransform(); }
  void TearDown() override { ResetViewTransform(); }

  // Sets the state's angles and their cosines and sines.
  void SetAngles(float tilt, float rotation) {
    ViewTransformState& v = ViewTransform;
    v.tiltAngle = tilt;
    v.rotationAngle = rotation;
    // The results go straight into the state, where Project, Unproject and ViewDepthOnPlane read
    // them. With an active design this call also updates the view plane.
    ComputeViewAnglesAndPlane(tilt, rotation, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation, 0);
  }

  void Project(float p[3], int zoom = 1) {
    const ViewTransformState& v = ViewTransform;
    // A zero origin is passed in place of the state's (0, -96, 0), so the expected values show
    // rotation and zoom alone.
    ProjectPointToView(&p[0], &p[1], &p[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, 0.0f, 0.0f, 0.0f,
                       zoom);
  }

  void Unproject(float p[3]) {
    const ViewTransformState& v = ViewTransform;
    // This undoes the rotation and the perspective scale but not the zoom, so a round trip has to
    // project with zoom 0.
    ViewToWorld(&p[0], &p[1], &p[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, 0.0f, 0.0f, 0.0f);
  }
};

struct RotateCase {
  float tilt, rotation;
  uint8_t perspective;
  float point[3];
  float view[3];
};

TEST_F(ViewTransformTest, PointsRotateIntoTheViewAndBack) {
  // In the second row m = sinR * 1 = 1, and sinT carries it into y. In the last row (1, 2, 3)
  // becomes (6, 12, 18); looking straight down, y takes the old z and z takes minus the old y,
  // giving (6, 18, -12).
  const RotateCase cases[] = {
      {90.0f, 0.0f, 0, {10, 20, 30}, {10, 30, -20}},  // the plan: x across, z down
      {90.0f, 90.0f, 0, {1, 0, 0}, {0, 1, 0}},
      {0.0f, 0.0f, 0, {10, 20, 30}, {10, 20, 30}},    // front view
      {0.0f, 90.0f, 0, {1, 2, 3}, {-3, 2, 1}},        // side view
      {90.0f, 0.0f, 1, {1, 2, 3}, {6, 18, -12}},      // perspective scales by 6 first
  };
  for (const RotateCase& c : cases) {
    SetAngles(c.tilt, c.rotation);
    ViewTransform.perspective = c.perspective;
    float p[3] = {c.point[0], c.point[1], c.point[2]};
    Project(p, 0);
    // A tolerance is needed because the single precision cosine of 90 degrees is a tiny value, not
    // exactly 0.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.view[k], 2e-5f) << c.tilt << " " << c.rotation << " " << k;
    Unproject(p);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], c.point[k], 2e-5f) << c.tilt << " " << c.rotation << " " << k;
  }
}

TEST_F(ViewTransformTest, OriginIsSubtractedBeforeRotatingAndAddedBack) {
  SetAngles(90.0f, 0.0f);
  float x = 10, y = 20, z = 30;
  const ViewTransformState& v = ViewTransform;
  // Minus the origin the point is (5, 116, 28), and the view from above turns that into (5, 28,
  // -116). Here the origin is an argument, so the state's own origin plays no part.
  RotateToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, 5.0f, -96.0f, 2.0f);
  EXPECT_NEAR(x, 5.0f, 1e-4f);
  EXPECT_NEAR(y, 28.0f, 1e-4f);
  EXPECT_NEAR(z, -116.0f, 1e-4f);
  ViewToWorld(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, 5.0f, -96.0f, 2.0f);
  EXPECT_NEAR(x, 10.0f, 1e-4f);
  EXPECT_NEAR(y, 20.0f, 1e-4f);
  EXPECT_NEAR(z, 30.0f, 1e-4f);
}

TEST_F(ViewTransformTest, ZoomAppliesOnlyWithTheFlagAndAZoomOtherThanOne) {
  ScopedActiveDesign design;
  SetAngles(0.0f, 0.0f);
  const struct {
    float zoom;
    int flag;
    float expected;
  } cases[] = {{1.0f, 1, 8.0f}, {0.5f, 1, 4.0f}, {0.5f, 0, 8.0f}, {2.0f, 1, 16.0f}};
  for (const auto& c : cases) {
    // The zoom is taken from the active design at each projection, so changing it between cases is
    // enough: 8 * 0.5 = 4 with the flag, and still 8 without it.
    design.settings()->planZoom = c.zoom;
    float p[3] = {8, 8, 8};
    Project(p, c.flag);
    EXPECT_FLOAT_EQ(p[0], c.expected) << c.zoom << " " << c.flag;
    EXPECT_FLOAT_EQ(p[1], c.expected);
  }
}

struct PerspectiveCase {
  float point[3];
  float eyeZ;
  float divided[3];
  bool roundTrip;
};

TEST_F(ViewTransformTest, PerspectiveDividesByDepthAndItsScaleUndoesIt) {
  // At depth 300 of 600, w = 1 - 0.5 = 0.5, so the values double. At depth 600 w is 0 and 0.0001
  // replaces it, giving 1 / 0.0001 = 10000. That replacement loses the true divisor, so the last
  // row cannot be brought back.
  const PerspectiveCase cases[] = {
      {{1, 2, 300}, 0, {2, 4, 600}, true},
      {{1, 2, 290}, 10, {2, 4, 600}, true},                // the eye offset is added first
      {{1, 1, 600}, 0, {10000, 10000, 6000000}, false},  // at the eye plane: by 0.0001, not 0
  };
  for (const PerspectiveCase& c : cases) {
    float x = c.point[0], y = c.point[1], z = c.point[2];
    ApplyPerspective(&x, &y, &z, 600.0f, 0, 0, c.eyeZ);
    EXPECT_FLOAT_EQ(x, c.divided[0]) << c.point[2];
    EXPECT_FLOAT_EQ(y, c.divided[1]);
    EXPECT_FLOAT_EQ(z, c.divided[2]);
    if (!c.roundTrip) continue;
    ApplyPerspectiveScale(&x, &y, &z, 600.0f, 0, 0, c.eyeZ);
    EXPECT_FLOAT_EQ(x, c.point[0]);
    EXPECT_FLOAT_EQ(y, c.point[1]);
    EXPECT_FLOAT_EQ(z, c.point[2]);
  }
  // The inverse at a depth of exactly -d is guarded the same way.
  float x = 1, y = 1, z = -600;
  // d + z is 0 here, so the factor becomes 600 / 0.0001 and the result is large but finite.
  ApplyPerspectiveScale(&x, &y, &z, 600.0f, 0, 0, 0);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z));
  EXPECT_FLOAT_EQ(x, 600.0f / 0.0001f);
}

TEST_F(ViewTransformTest, NullArgumentsChangeNothing) {
  float x = 1, y = 2;
  // The null sits in a different position from call to call. The offset of 5 would turn x into -4
  // if a coordinate were written before the check.
  RotateToView(&x, &y, nullptr, 1, 0, 1, 0, 5, 5, 5);
  ApplyPerspective(&x, nullptr, &y, 600, 0, 0, 0);
  ApplyPerspectiveScale(nullptr, &x, &y, 600, 0, 0, 0);
  ViewToWorld(&x, &y, nullptr, 1, 0, 1, 0, 5, 5, 5);
  ProjectSegmentToView(&x, &y, &x, &y, nullptr, &x, 1);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
}

TEST_F(ViewTransformTest, SegmentsProjectBothEndsWithTheStateAndPerspective) {
  SetAngles(0.0f, 0.0f);
  // Segments use the state's origin, unlike the Project helper. Left at -96, it would add 96 to
  // both y values before the division.
  ViewTransform.origin[0] = ViewTransform.origin[1] = ViewTransform.origin[2] = 0.0f;
  float a[3] = {1, 2, 300}, b[3] = {3, 4, 0};
  ProjectSegmentToView(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], 1);
  // The first end lies at depth 300, so w = 0.5 doubles it; the second lies at depth 0, so w = 1
  // leaves it alone.
  EXPECT_FLOAT_EQ(a[0], 2.0f);
  EXPECT_FLOAT_EQ(a[1], 4.0f);
  EXPECT_FLOAT_EQ(b[0], 3.0f);
  EXPECT_FLOAT_EQ(b[1], 4.0f);
}

// A segment's ends land on exactly the bits its points get one by one, at every zoom and view
// angle: the segment takes the zoom once for both ends.
TEST_F(ViewTransformTest, SegmentEndsLandWhereTheirPointsDoAtEveryZoom) {
  ScopedActiveDesign design;
  const struct {
    float zoom, tilt, rotation;
  } cases[] = {{1.0f, 90.0f, 0.0f}, {0.37f, 90.0f, 0.0f}, {2.5f, 30.0f, 45.0f}, {0.013f, 62.5f, 211.0f}};
  for (const auto& c : cases) {
    design.settings()->planZoom = c.zoom;
    SetAngles(c.tilt, c.rotation);
    ViewTransform.origin[0] = 12.25f, ViewTransform.origin[1] = -3.5f, ViewTransform.origin[2] = 101.75f;
    float a[3] = {-417.3f, 96.1f, 1203.7f}, b[3] = {88.9f, 0.0f, -55.55f};
    // The copies must be taken first, because the segment call overwrites a and b in place.
    float pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]};
    ProjectSegmentToView(&a[0], &a[1], &a[2], &b[0], &b[1], &b[2], 0);
    const ViewTransformState& v = ViewTransform;
    for (float* p : {pa, pb})
      ProjectPointToView(&p[0], &p[1], &p[2], v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0],
                         v.origin[1], v.origin[2], 1);
    for (int k = 0; k < 3; ++k) {
      // Exact equality is meant: a different order of float operations in one of the two paths
      // could change the last bits and fail here.
      EXPECT_EQ(a[k], pa[k]) << c.zoom << " " << k;
      EXPECT_EQ(b[k], pb[k]) << c.zoom << " " << k;
    }
  }
}

TEST_F(ViewTransformTest, PlanesThroughThreePoints) {
  const float o[3] = {0, 0, 0}, ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0};
  float a, b, c, d;
  PlaneFromPoints(o, ex, ey, &a, &b, &c, &d);
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(d, 0.0f);

  const float p1[3] = {0, 0, 5}, p2[3] = {2, 0, 7}, p3[3] = {0, 3, 5};  // z = x + 5
  PlaneFromPoints(p1, p2, p3, &a, &b, &c, &d);
  // On z = x + 5 the height at u = 4 is 9 whatever v is.
  EXPECT_FLOAT_EQ(PlaneHeightAt(4.0f, 9.0f, a, b, c, d), 9.0f);
  EXPECT_EQ(PlaneHeightAt(2.0f, 3.0f, 1.0f, 2.0f, 0.0f, 20.0f), 12.0f);  // c = 0: d - (a u + b v)
}

TEST_F(ViewTransformTest, AnglesAreComputedEvenWithoutADesign) {
  float ct = 0, st = 0, cr = 0, sr = 0;
  ComputeViewAnglesAndPlane(0.0f, 90.0f, &ct, &st, &cr, &sr, 0);
  EXPECT_FLOAT_EQ(ct, 1.0f);
  EXPECT_FLOAT_EQ(st, 0.0f);
  EXPECT_NEAR(cr, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(sr, 1.0f);
  // 1 is the start value set by the reset, so finding it here shows that the plane was not
  // written.
  EXPECT_EQ(ViewTransform.viewPlane[0], 1.0f) << "the plane needs a design";
  EXPECT_EQ(ViewDepthOnPlane(1, 2, 3), 0.0f);
}

struct DepthCase {
  int16_t orientation;
  float tilt, rotation, across, depth;
};

TEST_F(ViewTransformTest, DepthOfAClickOnTheFaceAcrossTheView) {
  // Origin (0, -96, 0): a plan point at height y lies at view depth -(y + 96); a front view
  // point at z lies at depth z; a side view point at x lies at depth x.
  const DepthCase cases[] = {
      {2, 90.0f, 0.0f, 0.0f, -96.0f},
      {2, 90.0f, 0.0f, 48.0f, -144.0f},
      {1, 0.0f, 0.0f, 25.0f, 25.0f},
      {3, 0.0f, 90.0f, 40.0f, 40.0f},
  };
  ScopedActiveDesign design;
  design.settings()->planZoom = 1.0f;
  for (const DepthCase& c : cases) {
    design.settings()->viewOrientation = c.orientation;
    SetAngles(c.tilt, c.rotation);
    // The face is parallel to the view in these cases, so the clicked point (5, 7) does not affect
    // the depth. For the plan at height 48 it is -(48 + 96) = -144.
    EXPECT_NEAR(ViewDepthOnPlane(5.0f, 7.0f, c.across), c.depth, 1e-3f) << c.orientation << " " << c.across;
  }
}

TEST_F(ViewTransformTest, ViewPlaneOfThePlanIsItsReferenceHeight) {
  ScopedActiveDesign design;
  design.settings()->planZoom = 1.0f;
  // The reference has to be set before SetAngles, which computes the stored plane from it. The
  // expected depth is -(10 + 96) = -106.
  design.settings()->viewReference[1] = 10.0f;
  SetAngles(90.0f, 0.0f);
  const float* p = ViewTransform.viewPlane;
  EXPECT_NEAR(PlaneHeightAt(3.0f, 4.0f, p[0], p[1], p[2], p[3]), -106.0f, 1e-3f);
}

}  // namespace
