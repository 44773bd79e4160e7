// The modeller's plane geometry: slopes with the vertical mark, meeting points of lines (parallel
// ones at the first line's second point), the best axis plane of three points and the scaled
// plane normal; and the plan's own line maths unchanged beside it.
#include "apps/shapewright/model/model_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "apps/shapewright/testing/model_fixture.h"
#include "core/geometry/geometry.h"

namespace {

using ModelGeometryTest = ModelFixture;

TEST_F(ModelGeometryTest, SlopesAndTheVerticalMark) {
  struct Case {
    float x1, y1, x2, y2, modeller, plan;
  };
  const Case cases[] = {
      {0, 0, 0.4f, 10, kVerticalSlope, kVerticalSlope},
      {0, 0, 0.5f, 10, 20, 20},
      {0, 0, -0.4f, 10, kVerticalSlope, kVerticalSlope},
      {0, 0, -1.0f, 10, -10, kVerticalSlope},  // the plan's rule reaches further left
      {0, 0, 2, 1, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x2 << ", " << c.y2);
    EXPECT_FLOAT_EQ(LineSlope2D(c.x1, c.y1, c.x2, c.y2), c.modeller);
    EXPECT_FLOAT_EQ(LineSlope(c.x1, c.y1, c.x2, c.y2), c.plan);
  }
}

TEST_F(ModelGeometryTest, MeetingPointsOfLines) {
  struct Case {
    float p1[2], p2[2], p3[2], p4[2];
    float x, y;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 5, 5},
      {{3, 0}, {3, 10}, {0, 2}, {10, 7}, 3, 3.5f},     // the first line vertical
      {{0, 2}, {10, 7}, {3, 0}, {3, 10}, 3, 3.5f},     // the second
      {{0, 0}, {10, 10}, {0, 5}, {20, 26}, 10, 10},    // slopes 1.00 and 1.05: the second point
      {{1, 0}, {1, 10}, {4, 0}, {4.2f, 10}, 1, 10},    // both vertical: the second point
  };
  for (const Case& c : cases) {
    float x = 0, y = 0;
    IntersectLines2D(c.p1, c.p2, c.p3, c.p4, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-4);
    EXPECT_NEAR(y, c.y, 1e-4);
  }
  float x = 0, y = 0;
  IntersectLines(0, 0, 10, 10, 0, 5, 20, 25.01f, &x, &y);
  EXPECT_EQ(x, kNoIntersection) << "the plan's parallel lines meet nowhere";
}

TEST_F(ModelGeometryTest, BestPlanesAndNormals) {
  const auto make = [&](std::initializer_list<ModelXYZ> points) { return Make(ModelObjectKind::OpenPath, points); };
  ModelObject* sameX = make({{5, 0, 0}, {5, 10, 3}, {5, 2, 20}});
  ModelObject* sameY = make({{0, 5, 0}, {10, 5, 3}, {2, 5, 20}});
  ModelObject* sameZ = make({{0, 0, 5}, {10, 3, 5}, {2, 20, 5}});
  const auto plane = [](ModelObject* o) {
    return ChooseProjectionPlane(o->firstPoint, o->firstPoint->next, o->firstPoint->next->next);
  };
  EXPECT_EQ(plane(sameX), 3);
  EXPECT_EQ(plane(sameY), 2);
  EXPECT_EQ(plane(sameZ), 1);

  float n[3];
  ModelObject* line = make({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}});
  EXPECT_FALSE(ScalePlaneNormal(5, line->firstPoint, line->firstPoint->next, line->firstPoint->next->next, n));
  ModelObject* turn = make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  ModelPoint* a = turn->firstPoint;
  ASSERT_TRUE(ScalePlaneNormal(5, a, a->next, a->next->next, n));
  EXPECT_EQ(n[0], 0.0f);
  EXPECT_EQ(n[1], 0.0f);
  EXPECT_FLOAT_EQ(std::fabs(n[2]), 5.0f);
  // The other winding turns the normal.
  float m[3];
  ASSERT_TRUE(ScalePlaneNormal(5, a->next->next, a->next, a, m));
  EXPECT_FLOAT_EQ(std::fabs(m[2]), 5.0f);
  EXPECT_EQ(IsCounterClockwiseInBestPlane(a, a->next, a->next->next),
            !IsCounterClockwiseInBestPlane(a->next->next, a->next, a));
  EXPECT_TRUE(IsCounterClockwiseInBestPlane(a, a->next, a->next->next)) << "a left turn in x-y";
  // Points on one line, either way along it, turn neither way: counter-clockwise.
  ModelPoint* l = line->firstPoint;
  EXPECT_TRUE(IsCounterClockwiseInBestPlane(l, l->next, l->next->next));
  EXPECT_TRUE(IsCounterClockwiseInBestPlane(l->next->next, l->next, l));
}

}  // namespace
