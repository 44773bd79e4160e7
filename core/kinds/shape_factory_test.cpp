/*
 * Checks the factories against points worked out by hand, and checks what they leave on the floor
 * and in the settings. Most tests set the design settings, build an object, and pass it to
 * ExpectPoints, which walks the linked points in order; Around supplies the expected positions on
 * a circle. Dimension, multigon and polyline objects stay on the fixture's floor, so their tests
 * also count objects there. Ellipses belong to no floor and are freed by the tests. The last test
 * makes the allocations of each factory fail one by one.
 */
#include "core/kinds/shape_factory.h"

#include "core/testing/failing_allocation.h"
#include "core/testing/object_fixture.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

class ShapeFactoryTest : public ObjectTest {
 protected:
  // Compares the object's points with the wanted ones in list order. The count is checked before
  // the walk, because the loop is driven by the wanted list and follows next without testing for
  // null. A failed ASSERT leaves only this helper; the calling test runs on.
  static void ExpectPoints(const ObjectRecord* o, const std::vector<XYZ>& want, float tolerance = 1e-3f) {
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->pointCount, static_cast<int32_t>(want.size()));
    const OutlinePoint* p = o->firstPoint;
    for (size_t i = 0; i < want.size(); ++i, p = p->next) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(p->position[0], want[i].x, tolerance);
      EXPECT_NEAR(p->position[1], want[i].y, tolerance);
      EXPECT_NEAR(p->position[2], want[i].z, tolerance);
    }
  }
  // The point at angle `degrees` and distance r from (cu, cv) in the view plane.
  static XYZ Around(float cu, float cv, float r, float degrees, float w = 0.0f) {
    // The sine is subtracted because v grows downwards: Around(10, 20, 5, 90, 7) is (10, 15, 7),
    // above the centre on screen.
    const float a = degrees * kPi / 180.0f;
    return {cu + r * std::cos(a), cv - r * std::sin(a), w};
  }
};

TEST_F(ShapeFactoryTest, DimensionsPutTheirPointsInOrder) {
  // Orientation 1 maps (u, v) straight to (x, y), so the aligned cases can be written down as
  // plane coordinates with z = 0.
  settings()->viewOrientation = 1;
  settings()->currentPlan = PlanElectrical;
  // The three colours differ in their red part, so one number shows which setting a colour came
  // from: 7 is the dimension colour, 4 the fill colour and 1 the pen.
  settings()->fillColour = {4, 5, 6};
  settings()->dimensionColour = {7, 8, 9};
  settings()->ForegroundColor = {1, 2, 3};
  struct Case {
    const char* name;
    // Takes the layer as an argument so that the same maker can run with the floor and again with
    // null.
    std::function<ObjectRecord*(LayerRecord*)> make;
    int16_t kind;
    int32_t subtype;
    uint16_t fillRed;
    std::vector<XYZ> points;
  };
  // First aligned case: A = (0, 0), B = (100, 0) and the cursor lies 30 from the line on the
  // negative v side, so both ends move to v = -30 and the cursor's u of 50 has no effect. With the
  // cursor on the line the moved points coincide with A and B, yet four points are still made.
  // Along z the line sits at x = 70 and the 90 goes unused; along x it is the other way round.
  const std::vector<Case> cases = {
      {"aligned, cursor above the line", [](LayerRecord* f) { return CreateOffsetDimensionObjectKind143(0, 0, 100, 0, 50, -30, f); },
       143, 0, 7, {{100, 0, 0}, {100, -30, 0}, {0, -30, 0}, {0, 0, 0}}},
      {"aligned, cursor below the line", [](LayerRecord* f) { return CreateOffsetDimensionObjectKind143(0, 0, 100, 0, 20, 40, f); },
       143, 0, 7, {{100, 0, 0}, {100, 40, 0}, {0, 40, 0}, {0, 0, 0}}},
      {"aligned, cursor on the line", [](LayerRecord* f) { return CreateOffsetDimensionObjectKind143(0, 0, 100, 0, 30, 0, f); },
       143, 0, 7, {{100, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      {"along z", [](LayerRecord* f) { return CreateOffsetDimensionObjectKind141(1, 2, 3, 40, 70, 90, f, true); },
       141, 0, 4, {{3, 0, 40}, {70, 0, 40}, {70, 0, 2}, {1, 0, 2}}},
      {"along x", [](LayerRecord* f) { return CreateOffsetDimensionObjectKind141(1, 2, 30, 4, 70, 90, f, false); },
       142, 0, 4, {{30, 0, 4}, {30, 0, 90}, {1, 0, 90}, {1, 0, 2}}},
      {"diameter", [](LayerRecord* f) { return CreateDiameterDimensionObject(1, 2, 3, 4, f); },
       104, 104, 4, {{1, 0, 2}, {3, 0, 4}}},
      {"leader", [](LayerRecord* f) { return CreateLeaderObject(1, 2, 3, 4, 5, 6, f); },
       108, 108, 4, {{1, 0, 2}, {3, 0, 4}, {5, 0, 6}}},
      {"four points", [](LayerRecord* f) { return CreateDimensionObjectKind103(1, 2, 3, 4, 5, 6, 7, 8, f); },
       103, 0, 4, {{1, 0, 2}, {3, 0, 4}, {5, 0, 6}, {7, 0, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of earlier cases stay on the floor, so the count is taken relative to the one before
    // this call.
    const int32_t before = CountOnFloor();
    ObjectRecord* o = c.make(floor());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(CountOnFloor(), before + 1);
    EXPECT_EQ(o->kind, c.kind);
    EXPECT_EQ(o->subtype, c.subtype);
    EXPECT_EQ(o->closed, 0);
    EXPECT_EQ(o->planCategories, static_cast<int32_t>(PlanElectrical));
    EXPECT_EQ(o->penColour.red, 1);
    EXPECT_EQ(o->fillColour.red, c.fillRed);
    EXPECT_EQ(o->width, 1.0f);
    EXPECT_EQ(o->penStyle, 6);
    EXPECT_EQ(o->fillStyle, 0);
    ExpectPoints(o, c.points);
    for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
      EXPECT_EQ(p->kind, 1);
      EXPECT_EQ(p->selected, 1);
    }
    EXPECT_FALSE(IsBoxUnset(o->box));
    // The same first and second point, or no floor: nothing.
    EXPECT_EQ(c.make(nullptr), nullptr);
  }
  // Here A and B coincide while the remaining points differ from them, so it is the first pair
  // alone that causes the refusal.
  EXPECT_EQ(CreateOffsetDimensionObjectKind143(5, 5, 5, 5, 9, 9, floor()), nullptr);
  EXPECT_EQ(CreateOffsetDimensionObjectKind141(5, 5, 5, 5, 9, 9, floor(), true), nullptr);
  EXPECT_EQ(CreateDiameterDimensionObject(5, 5, 5, 5, floor()), nullptr);
  EXPECT_EQ(CreateLeaderObject(5, 5, 5, 5, 1, 1, floor()), nullptr);
  EXPECT_EQ(CreateDimensionObjectKind103(5, 5, 5, 5, 1, 1, 2, 2, floor()), nullptr);
  // One object per case: neither the null-layer calls nor the refused ones above added anything to
  // the floor.
  EXPECT_EQ(CountOnFloor(), static_cast<int32_t>(cases.size()));
}

// The same plane points are read through each orientation. The moved B at (u, v) = (100, -30)
// becomes (100, -30, 0) for 1, (100, 0, -30) for 2 and (0, -30, 100) for 3.
TEST_F(ShapeFactoryTest, AlignedDimensionFollowsTheViewOrientation) {
  const std::vector<XYZ> front{{100, 0, 0}, {100, -30, 0}, {0, -30, 0}, {0, 0, 0}};
  struct Case {
    int16_t orientation;
    std::vector<XYZ> points;
  };
  const Case cases[] = {
      {1, front},
      {2, {{100, 0, 0}, {100, 0, -30}, {0, 0, -30}, {0, 0, 0}}},
      {3, {{0, 0, 100}, {0, -30, 100}, {0, -30, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    settings()->viewOrientation = c.orientation;
    ExpectPoints(CreateOffsetDimensionObjectKind143(0, 0, 100, 0, 50, -30, floor()), c.points);
  }
}

TEST_F(ShapeFactoryTest, MultigonEndsOnItsCorner) {
  settings()->currentPlan = PlanDeck;
  // The corner lies 5 to the right of the centre, at angle 0, and four sides give steps of 90
  // degrees. The points are therefore (10, 15), (5, 20), (10, 25) and last the given corner (15,
  // 20), all at depth 7.
  ObjectRecord* o = CreateMultigonObject(10, 20, 15, 20, floor(), 4, false, 7);
  ExpectPoints(o, {Around(10, 20, 5, 90, 7), Around(10, 20, 5, 180, 7), Around(10, 20, 5, 270, 7),
                   Around(10, 20, 5, 360, 7)});
  EXPECT_EQ(o->kind, ObjectKind::Multigon);
  EXPECT_EQ(o->closed, 1);
  EXPECT_EQ(o->rows, 1);
  EXPECT_EQ(FloorObject(0), o);
  EXPECT_EQ(o->penStyle, 6);
  // The rectangle about the centre, top, left, bottom, right; no 3D box yet.
  EXPECT_EQ(o->viewRect[0], 15.0f);
  EXPECT_EQ(o->viewRect[1], 5.0f);
  EXPECT_EQ(o->viewRect[2], 25.0f);
  EXPECT_EQ(o->viewRect[3], 15.0f);
  // Slot 4 of the box is the greatest x, which would be 15 here had the 3D extents been computed.
  EXPECT_EQ(o->box[4], 0.0f);
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) EXPECT_EQ(p->selected, 1);
  EXPECT_EQ(CreateMultigonObject(10, 20, 15, 20, nullptr, 4, false, 7), nullptr);
  EXPECT_EQ(CreateMultigonObject(10, 20, 15, 20, floor(), 0, false, 7), nullptr);
}

// Follows one outline through the steps in the order the tool needs: 1 creates it, 2 adds to it, 3
// finishes it. The later steps must hand back the same pointer.
TEST_F(ShapeFactoryTest, PolylineStepsStartExtendAndFinish) {
  settings()->currentPlan = PlanPlumbing;
  ObjectRecord* o = PolylineBuilderStep(nullptr, 1, 2, 3, floor(), 1, true);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->kind, ObjectKind::OpenPolyline);
  EXPECT_EQ(o->closed, 0);
  EXPECT_EQ(o->planCategories, static_cast<int32_t>(PlanPlumbing));
  EXPECT_EQ(FloorObject(0), o);
  EXPECT_EQ(o->penColour.blue, settings()->ForegroundColor.blue);
  EXPECT_EQ(PolylineBuilderStep(o, 4, 5, 6, floor(), 2, true), o);
  EXPECT_EQ(PolylineBuilderStep(o, 7, 8, 9, floor(), 2, true), o);
  ExpectPoints(o, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    EXPECT_EQ(p->kind, 1);
    EXPECT_EQ(p->selected, 0);
  }
  EXPECT_EQ(o->box[4], 7.0f);  // max x
  // Step 3 ignores the coordinates: (0, 0, 0) is not added, so the count stays at 3, and the
  // points turn from unselected to selected.
  EXPECT_EQ(PolylineBuilderStep(o, 0, 0, 0, floor(), 3, true), o);
  EXPECT_EQ(o->pointCount, 3);
  EXPECT_EQ(o->firstPoint->selected, 1);
  EXPECT_EQ(PolylineBuilderStep(o, 0, 0, 0, floor(), 4, true), nullptr);
  // A missing layer refuses the step even though the outline exists and is already on a floor.
  EXPECT_EQ(PolylineBuilderStep(o, 0, 0, 0, nullptr, 2, true), nullptr);
  // Steps 2 and 3 and the refused calls created no second object.
  EXPECT_EQ(CountOnFloor(), 1);
}

TEST_F(ShapeFactoryTest, EllipseRunsFromTheEndBackToTheStart) {
  // A sweep of 90 in steps of at most 30 gives three steps and so four points, starting at the end
  // angle 90. The square from -10 to 10 makes a circle of radius 10 about the origin.
  ObjectRecord* o = CreateEllipseObject(-10, -10, 10, 10, 0, 90, 4, kAxisFront, 30);
  ExpectPoints(o, {Around(0, 0, 10, 90, 4), Around(0, 0, 10, 60, 4), Around(0, 0, 10, 30, 4), Around(0, 0, 10, 0, 4)});
  EXPECT_EQ(o->kind, ObjectKind::Ellipse);
  EXPECT_EQ(o->closed, 0);
  EXPECT_EQ(o->layer, nullptr);
  EXPECT_EQ(o->penColour.red, 65535);
  EXPECT_EQ(o->fillColour.red, 0);
  EXPECT_EQ(o->penStyle, 6);
  // Handles L (sin a, cos a, 0) with L = 4 R tan(r / 4), pointing on to the next point.
  const float length = 4 * 10 * std::tan(30 * kPi / 180 / 4);
  // The sample angles in the order of the object's points, from the end of the arc to its start.
  const float angles[] = {90, 60, 30, 0};
  int i = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++i) {
    SCOPED_TRACE(i);
    const float a = angles[i] * kPi / 180;
    EXPECT_EQ(p->kind, 5);
    EXPECT_EQ(p->selected, 1);
    // Both handles hold the same vector, not opposite ones. At 90 degrees, the point (0, -10), it
    // is (5.27, 0), towards the next point at 60 degrees.
    EXPECT_NEAR(p->inHandle[0], length * std::sin(a), 1e-4);
    EXPECT_NEAR(p->inHandle[1], length * std::cos(a), 1e-4);
    EXPECT_NEAR(p->outHandle[0], length * std::sin(a), 1e-4);
    EXPECT_EQ(p->outHandle[2], 0.0f);
  }
  FreeObject(o);
}

TEST_F(ShapeFactoryTest, EllipseShapesAndAxes) {
  struct Case {
    const char* name;
    float ua, va, ub, vb, start, sweep;
    int32_t mode;
    float step;
    std::vector<XYZ> points;
  };
  // The wide case has its centre at (20, 10) with half axes 20 and 10, so 180, 90 and 0 degrees
  // give (0, 10), (20, 0) and (40, 10). A sweep of 45 with a largest step of 90 still makes one
  // step of 45. Going backwards from 90 by -90 ends at 0, so the list begins there. The empty list
  // expects an object with no points, not null.
  const Case cases[] = {
      // Twice as wide as high: the u extent stays, v is halved about the centre.
      {"wide", 0, 0, 40, 20, 0, 180, kAxisFront, 90, {{0, 10, 1}, {20, 0, 1}, {40, 10, 1}}},
      {"tall", 0, 0, 20, 40, 0, 180, kAxisFront, 90, {{0, 20, 1}, {10, 0, 1}, {20, 20, 1}}},
      {"plan", -10, -10, 10, 10, 0, 90, kAxisPlan, 90, {{0, 1, -10}, {10, 1, 0}}},
      {"side", -10, -10, 10, 10, 0, 90, kAxisSide, 90, {{1, -10, 0}, {1, 0, 10}}},
      {"sweep below one step", -10, -10, 10, 10, 0, 45, kAxisFront, 90,
       {Around(0, 0, 10, 45, 1), Around(0, 0, 10, 0, 1)}},
      {"backwards", -10, -10, 10, 10, 90, -90, kAxisFront, 45,
       {Around(0, 0, 10, 0, 1), Around(0, 0, 10, 45, 1), Around(0, 0, 10, 90, 1)}},
      {"no sweep", -10, -10, 10, 10, 30, 0, kAxisFront, 45, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* o = CreateEllipseObject(c.ua, c.va, c.ub, c.vb, c.start, c.sweep, 1, c.mode, c.step);
    ExpectPoints(o, c.points);
    FreeObject(o);
  }
}

TEST_F(ShapeFactoryTest, EllipseWithoutAPositiveStepDividedByZero) {
  // A largest step of 0 (or less, or not a number) divided the sweep by zero and asked for
  // endless points. Now no ellipse is made.
  const float steps[] = {0.0f, -30.0f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
  // Infinity passes a plain test for greater than zero, and NaN passes a test that only rejects
  // values of zero or less, so the four values need more than one simple comparison.
  for (float step : steps) {
    SCOPED_TRACE(step);
    EXPECT_EQ(CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisFront, step), nullptr);
  }
  // The step is valid here; an infinite sweep alone has no finite number of steps.
  EXPECT_EQ(CreateEllipseObject(-10, -10, 10, 10, 0, std::numeric_limits<float>::infinity(), 0, kAxisFront, 30),
            nullptr);
}

TEST_F(ShapeFactoryTest, EllipseLeavesTheViewOrientationAsItWas) {
  // Covers the three axis modes, a rectangle that is not square, an empty sweep, the refusals for
  // a one-point rectangle and a zero step, and running out of memory at the first request and at
  // the third, when earlier ones have succeeded.
  const std::vector<std::function<ObjectRecord*()>> paths = {
      [] { return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisFront, 30); },
      [] { return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisPlan, 30); },
      [] { return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisSide, 30); },
      [] { return CreateEllipseObject(0, 0, 40, 20, 0, 90, 0, kAxisFront, 30); },
      [] { return CreateEllipseObject(-10, -10, 10, 10, 0, 0, 0, kAxisFront, 30); },
      [] { return CreateEllipseObject(5, 5, 5, 5, 0, 90, 0, kAxisFront, 30); },
      [] { return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisFront, 0); },
      [] {
        ScopedFailingAllocation failing(0);
        return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisFront, 30);
      },
      [] {
        ScopedFailingAllocation failing(2);
        return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisFront, 30);
      },
  };
  // Two starting values are used so that a path leaving any one fixed orientation behind fails for
  // at least one of them.
  for (int16_t orientation : {2, 3}) {
    for (size_t i = 0; i < paths.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "orientation " << orientation << ", path " << i);
      // Set again before each path, so that a value left wrong by one path is not blamed on the
      // next.
      settings()->viewOrientation = orientation;
      FreeObject(paths[i]());
      EXPECT_EQ(settings()->viewOrientation, orientation);
    }
  }
}

TEST_F(ShapeFactoryTest, FailedAllocationsLeaveNothingBehind) {
  const std::vector<std::function<ObjectRecord*(LayerRecord*)>> makers = {
      [](LayerRecord* f) { return PolylineBuilderStep(nullptr, 1, 2, 3, f, 1, true); },
      [](LayerRecord* f) { return CreateMultigonObject(0, 0, 10, 0, f, 5, true, 0); },
      [](LayerRecord*) { return CreateEllipseObject(-10, -10, 10, 10, 0, 90, 0, kAxisFront, 30); },
      [](LayerRecord* f) { return CreateOffsetDimensionObjectKind143(0, 0, 100, 0, 50, -30, f); },
      [](LayerRecord* f) { return CreateOffsetDimensionObjectKind141(1, 2, 3, 40, 70, 90, f, true); },
      [](LayerRecord* f) { return CreateDiameterDimensionObject(1, 2, 3, 4, f); },
      [](LayerRecord* f) { return CreateLeaderObject(1, 2, 3, 4, 5, 6, f); },
      [](LayerRecord* f) { return CreateDimensionObjectKind103(1, 2, 3, 4, 5, 6, 7, 8, f); },
  };
  // Each maker first runs with no failure, only to count its allocation requests. It then runs
  // once per request with that request failing, which reaches each point where memory can run out.
  for (size_t m = 0; m < makers.size(); ++m) {
    int32_t requests = 0;
    {
      ScopedFailingAllocation counting(-1);
      // The object is freed at once so that the floor is empty again for the counts of 0 below.
      FreeObject(makers[m](floor()));
      requests = ScopedFailingAllocation::Requests();
    }
    // Without this check a count of 0 would let the loop below pass without testing anything.
    ASSERT_GT(requests, 1);
    for (int32_t failAt = 0; failAt < requests; ++failAt) {
      SCOPED_TRACE(testing::Message() << "maker " << m << ", failing at " << failAt);
      // A new guard per round starts the request count afresh, so failAt is counted from this call
      // alone.
      ScopedFailingAllocation failing(failAt);
      EXPECT_EQ(makers[m](floor()), nullptr);
      // A half-built object must not remain on the floor, even when the failure comes late in the
      // making.
      EXPECT_EQ(CountOnFloor(), 0);
    }
  }
}

}  // namespace
