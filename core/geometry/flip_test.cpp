/*
 * Checks the point edits on small hand-made objects, mostly as tables of cases whose expected
 * coordinates can be worked out by hand. A test sets the view orientation or snap settings it
 * depends on, builds objects through the fixture, selects points by index and calls the operation
 * directly. Selection matters throughout, since flips, nudges and opening slides ignore unselected
 * points. The last two tests cover how the selection's shared properties and wall elevations are
 * merged.
 */
#include "core/geometry/flip.h"

#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/appearance/shared_attributes.h"
#include "core/testing/inch_fixture.h"
#include "core/geometry/transforms.h"

#include <cstring>

namespace {

class FlipTest : public InchObjectTest {
 protected:
  // The flag is global, so it is cleared after the base set-up to keep one test's change from
  // showing in the next.
  void SetUp() override {
    InchObjectTest::SetUp();
    OperationChangedFlag = 0;
  }
};

// Point 0 is reflected about x = 50, so 10 becomes 2 * 50 - 10 = 90 and its handle of 4 becomes
// -4. Point 1 is unselected and must stay at 30.
TEST_F(FlipTest, FlippingAWallMirrorsItsPointsAndExchangesItsFaces) {
  settings()->viewOrientation = 2;
  FlipCentre[0] = 50;
  ObjectRecord* wall = MakeWall({{10, 0, 5}, {30, 0, 5}});
  SelectPoints(wall, {0});
  OutlinePoint* p = wall->firstPoint;
  p->materials[0] = 1;
  p->materials[1] = 2;
  p->colourA = {7, 7, 7};
  p->outHandle[0] = 4;
  FlipObjectTree(wall, true);
  EXPECT_EQ(p->position[0], 90);
  EXPECT_EQ(p->outHandle[0], -4);
  EXPECT_EQ(p->materials[0], 2);
  EXPECT_EQ(p->materials[1], 1);
  EXPECT_EQ(p->colourB.red, 7);
  EXPECT_EQ(PointAtIndex(wall, 1)->position[0], 30);  // not selected
}

// A direction of 270 lies along the second axis, so a flip on the first axis leaves it alone and
// one on the second turns it to 90. The tolerance absorbs the trip through sine and cosine.
TEST_F(FlipTest, FreehandRoofDirectionReflects) {
  struct Case {
    bool firstAxis;
    float after;
  } cases[] = {{true, 270}, {false, 90}};
  for (const Case& c : cases) {
    ObjectRecord* roof = Make(ObjectKind::FreehandRoof, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}}, 1);
    roof->kindValues[0] = 270;
    FlipObjectTree(roof, c.firstAxis);
    EXPECT_NEAR(roof->kindValues[0], c.after, 1e-2);
  }
}

TEST_F(FlipTest, NudgesMoveOnTheViewAxes) {
  struct Case {
    int16_t orientation;
    int direction;
    XYZ after;
  } cases[] = {{2, 0, {100, 100, 88}}, {1, 0, {100, 88, 100}}, {2, 2, {100, 100, 112}},
               {2, 1, {88, 100, 100}}, {3, 3, {100, 100, 112}}, {1, 3, {112, 100, 100}}};
  for (const Case& c : cases) {
    // Joins both inputs in one number: 20 is the plan view nudged up, 33 the side view nudged
    // right.
    SCOPED_TRACE(c.orientation * 10 + c.direction);
    settings()->viewOrientation = c.orientation;
    ObjectRecord* o = Make(ObjectKind::Detail, {{100, 100, 100}});
    SelectPoints(o, {0});
    NudgeSelectedPoints(o, 12, c.direction);
    const XYZ at = Positions(o)[0];
    EXPECT_EQ(at.x, c.after.x);
    EXPECT_EQ(at.y, c.after.y);
    EXPECT_EQ(at.z, c.after.z);
  }
}

TEST_F(FlipTest, OpeningsSlideAlongTheirUnselectedWallAfterANudge) {
  settings()->snapToGrid = 1;
  settings()->snapIncrement[0] = 0.5f;  // one plan unit
  struct Case {
    // Half the door's width is 18 and the step is 1. From 20, 20 - 1 - 2 = 17 does not exceed 18,
    // so the door stays; from 30 the result is 27 and it moves to 29.
    float offset, after;
  } cases[] = {{20, 20}, {30, 29}};
  for (const Case& c : cases) {
    // The wall runs along +x (plan angle 0): Left moves towards its first point.
    ObjectRecord* wall = MakeWall({{0, 0, 0}, {100, 0, 0}});
    ObjectRecord* door = Attach(wall, ObjectKind::Door, 0, c.offset);
    Opening(door)->width = 36;
    // Makes the two distances add up to the wall's length of 100, the sum checked again after the
    // slide.
    Opening(door)->centreToB = 100 - c.offset;
    // Only the door is selected; a selected wall would be passed over.
    SelectPoints(door, {0});
    OperationChangedFlag = 0;
    UpdateWallsAfterNudge(5038);
    EXPECT_EQ(Opening(door)->centreFromA, c.after);
    EXPECT_EQ(Opening(door)->centreFromA + Opening(door)->centreToB, 100);
    EXPECT_EQ(OperationChangedFlag, c.offset != c.after ? 1 : 0);
  }
}

TEST_F(FlipTest, SecondRowsAndSweeps) {
  settings()->viewOrientation = 2;
  ObjectRecord* o = Make(ObjectKind::Detail, {{0, 0, 0}, {10, 0, 0}});
  AddSecondRow(o, 5);
  ASSERT_EQ(o->rows, 2);
  ASSERT_EQ(o->pointCount, 4);
  EXPECT_EQ(PointAtIndex(o, 2)->position[1], 5);  // across the plan: y
  // The object now has two rows, so a second call must change nothing.
  AddSecondRow(o, 5);
  EXPECT_EQ(o->pointCount, 4);

  struct Case {
    float degrees;
    // Quarters are rounded up and give 4 copies each, plus the original row: 4 * 4 + 1 = 17, 1 * 4
    // + 1 = 5 and 2 * 4 + 1 = 9.
    int16_t rows;
  } cases[] = {{360, 17}, {45, 5}, {-100, 9}};
  for (const Case& c : cases) {
    ObjectRecord* s = Make(ObjectKind::Detail, {{10, 0, 0}, {20, 0, 0}});
    // SweepOutlineCopies reads the angle from the bytes right after the transform, so the order of
    // these two members matters.
    struct {
      PointDragTransform drag;
      float sweep;
    } arg{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0}, c.degrees / 57.2957795f};
    SweepOutlineCopies(s, &arg.drag);
    EXPECT_EQ(s->rows, c.rows);
    EXPECT_EQ(s->pointCount, 2 * c.rows);
    // The drag starts at angle 0, so its final angle equals the whole sweep, sign included.
    EXPECT_NEAR(arg.drag.currentAngle * 57.2957795f, c.degrees, 1e-2);
  }
}

// The point (1, 2, 3) becomes (1, 3, 2), then (2, 3, 1), and finally (2, 0, 3) once y has moved to
// z.
TEST_F(FlipTest, CoordinateShufflesAndFacingSigns) {
  ObjectRecord* o = Make(ObjectKind::Detail, {{1, 2, 3}});
  o->firstPoint->inHandle[1] = 5;
  o->firstPoint->fourth[1] = 6;
  SwapPointYZ(o);
  EXPECT_EQ(Positions(o)[0].y, 3);
  EXPECT_EQ(Positions(o)[0].z, 2);
  EXPECT_EQ(o->firstPoint->inHandle[2], 5);
  SwapPointXZ(o);
  EXPECT_EQ(Positions(o)[0].x, 2);
  EXPECT_EQ(Positions(o)[0].z, 1);
  ObjectRecord* child = Make(ObjectKind::Detail, {{0, 7, 0}}, 0, false);
  AppendChildObject(child, o);
  MovePointYToZ(o, true);
  EXPECT_EQ(Positions(o)[0].y, 0);
  EXPECT_EQ(Positions(o)[0].z, 3);
  EXPECT_EQ(o->firstPoint->fourth[2], 6);  // the swaps leave the fourth triple; this moves it
  EXPECT_EQ(Positions(child)[0].z, 7);

  // The two windings of a closed two-row outline face opposite ways.
  int16_t signs[2];
  for (int winding = 0; winding < 2; ++winding) {
    ObjectRecord* f = winding ? Make(ObjectKind::Detail, {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, 1)
                              : Make(ObjectKind::Detail, {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, 1);
    f->rows = 2;
    f->facingFlag = 1;
    // Starting from 0 makes the product below 0 if either sign is not written.
    f->facingSign = 0;
    UpdateFacingSign(f);
    signs[winding] = f->facingSign;
  }
  EXPECT_EQ(signs[0] * signs[1], -1);
}

// The shared plan attributes of the selection.
TEST_F(FlipTest, CommonPropertiesOfDrawnShapesAndOtherObjects) {
  struct Shape {
    int16_t kind;
    uint8_t closed;
    float width;
    int16_t fillStyle;
  };
  struct Case {
    const char* name;
    std::vector<Shape> objects;
    // Expected results after merging. Widths 1.4 and 1.6 report 1 but do not count as the same,
    // and a wall alone yields a line width of -1.
    int16_t lineWidth;
    uint8_t lineWidthSame;
    int16_t penStyle;
    int16_t fillStyle;
    uint8_t fillStyleSame;
  };
  const Case cases[] = {
      {"two rectangles", {{ObjectKind::Detail, 1, 1.4f, 3}, {ObjectKind::Detail, 1, 1.6f, 3}}, 1, 0, 6, 3, 1},
      {"a wall", {{ObjectKind::Wall, 0, 6, 2}}, -1, 1, 6, 0, 1},
      {"an open shape keeps the default fill", {{ObjectKind::Detail, 0, 2, 5}}, 2, 1, 6, 4, 1},
      {"a closed and a wall", {{ObjectKind::Detail, 1, 1, 3}, {ObjectKind::Wall, 0, 6, 0}}, 1, 0, 6, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommonObjectProperties r;
    settings()->lineWidth = 9;
    CaptureDefaultObjectProperties(settings(), &r);
    // No shape in the table has fill 4, so finding it afterwards shows that the default was kept.
    r.fillStyle = 4;
    for (const Shape& s : c.objects) {
      ObjectRecord* o = Make(s.kind, {{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, s.closed);
      o->subtype = 1;
      o->width = s.width;
      o->fillStyle = s.fillStyle;
      MergeCommonProperties(1, &r, o);
    }
    EXPECT_EQ(r.first, 0);
    EXPECT_EQ(r.lineWidth, c.lineWidth);
    EXPECT_EQ(r.lineWidthSame, c.lineWidthSame);
    EXPECT_EQ(r.penStyle, c.penStyle);
    EXPECT_EQ(r.fillStyle, c.fillStyle);
    EXPECT_EQ(r.fillStyleSame, c.fillStyleSame);
  }
}

// Points 0, 1 and 2 are selected, giving the pairs 0-1 and 1-2. Their first points hold 0 and 8,
// so the elevations differ.
TEST_F(FlipTest, WallElevationMergesTheFirstPointOfEachSelectedPair) {
  ObjectRecord* wall = MakeWall({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  SelectPoints(wall, {0, 1, 2});
  const float elevations[4] = {0, 8, 40, 40};
  for (int i = 0; i < 4; ++i) PointAtIndex(wall, i)->elevation = elevations[i];
  wall->elevation = 0;
  wall->rebuild3D = 0;  // its 3D model is built
  ElevationPaneState state;
  GetWorkingElevationState(settings(), &state);
  MergeElevationState(&state, wall);
  EXPECT_EQ(state.elevation, 0);
  EXPECT_EQ(state.same, 0);
  // Both first points now hold 0. Point 2 is selected with 40 but starts no selected pair, so it
  // must not spoil the match.
  PointAtIndex(wall, 1)->elevation = 0;
  // Merging accumulates into the state, so the second check starts from a fresh one.
  GetWorkingElevationState(settings(), &state);
  MergeElevationState(&state, wall);
  EXPECT_EQ(state.same, 1);
}

}  // namespace
