/*
 * Rebuilds freehand roofs from small outlines and checks the generated surface and the slope arrow
 * against values worked out by hand. The surface is read from the roof's kind data and the arrow
 * from its child list, since a rebuild replaces the first but keeps the second. Heights follow the
 * plan's convention that a larger y is lower, so a negative height lies above the reference point.
 */
#include "builders/slope_arrow.h"
#include "builders/structure_builders.h"

#include "core/records/group.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"

#include <cmath>
#include <vector>

namespace {

// Supplies roofs with known slope and looks, and access to their generated surface.
class FreehandRoofTest : public InchObjectTest {
 protected:
  // The pitch goes into the width as rise per 12 of run, so 6 means a slope of 0.5 and 12 a slope
  // of 1. The direction is in degrees. The extents are computed last, so that the rebuild finds a
  // current box to centre the arrow in.
  ObjectRecord* Roof(std::initializer_list<XYZ> points, float pitch, float direction, int16_t facing = 0) {
    ObjectRecord* roof = Make(ObjectKind::FreehandRoof, points, 1);
    roof->width = pitch;
    roof->kindValues[0] = direction;
    roof->facingSign = facing;
    roof->material2 = 1255;
    roof->material3 = 7;
    roof->colour2 = {58000, 58000, 58000};
    roof->colour3 = {57311, 52685, 46517};
    roof->valuePairs[0] = {120, 80};
    roof->valuePairs[1] = {90, 110};
    RecomputeObjectExtents(roof);
    return roof;
  }
  // Also checks that the surface is the one generated part; a rebuild that left an old surface in
  // the list would fail here.
  static ObjectRecord* Surface(const ObjectRecord* roof) {
    auto* part = static_cast<ObjectRecord*>(roof->kindData);
    EXPECT_TRUE(part);
    EXPECT_TRUE(!part || !part->next);
    return part;
  }
  // Six inches, two plan units an inch.
  static constexpr float kThickness = 12.0f;
};

TEST_F(FreehandRoofTest, TheFirstRowLiesOnTheSlopedPlaneWithItsReferencePointAtZero) {
  // The plane passes through the origin, and the reference is the plane height that is moved to 0.
  // For the square at pitch 6 and direction 0 the plane gives 0 at x = 0 and 50 at x = 100. Facing
  // sign 0 takes the largest, 50, so the heights become -50 and 0; facing sign 1 takes the
  // smallest, 0, and they stay 0 and 50. The triangle has slope 1 towards +z: 60 at z = 60 is the
  // reference, and the two points at z = 0 end at -60.
  struct Case {
    const char* name;
    std::initializer_list<XYZ> outline;
    float pitch, direction;
    int16_t facing;
    std::vector<float> y;  // first-row heights, worked out by hand
    float reference;
  } cases[] = {
      // Falls towards +x by 0.5 a unit: the larger-x side at 0, the other 50 higher.
      {"square, direction 0", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 6, 0, 0, {-50, 0, 0, -50}, 50},
      {"square, direction 180", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 6, 180, 0, {0, -50, -50, 0}, 0},
      // 90 degrees points to -z in the plan: the z = 0 side is the lowest.
      {"square, direction 90", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 6, 90, 0, {0, 0, -50, -50}, 0},
      // Facing sign 1: the highest point at 0, the rest below it.
      {"square, facing 1", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 6, 0, 1, {0, 50, 50, 0}, 0},
      {"triangle, pitch 12, 270", {{0, 0, 0}, {120, 0, 0}, {0, 0, 60}}, 12, 270, 0, {-60, -60, 0}, 60},
      {"pitch 0", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 0, 30, 0, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ObjectRecord* roof = Roof(c.outline, c.pitch, c.direction, c.facing);
    RebuildFreehandRoof(roof);
    const ObjectRecord* surface = Surface(roof);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->kind, 59);
    EXPECT_EQ(surface->closed, 1);
    EXPECT_EQ(surface->rows, 2);
    EXPECT_EQ(surface->parent, roof);
    const std::vector<XYZ> p = Positions(surface);
    const size_t m = c.y.size();
    // The points come row by row: the first m are the sloped row, the next m its partners at the
    // same x and z.
    ASSERT_EQ(p.size(), 2 * m);
    const float* k = surface->kindValues;
    EXPECT_NEAR(k[4], c.reference, 1e-3f);
    for (size_t i = 0; i < m; ++i) {
      EXPECT_NEAR(p[i].y, c.y[i], 1e-3f) << i;
      // The stored plane is the one from before the shift, so the reference in k[4] has to be
      // taken off to arrive at the row's heights.
      EXPECT_NEAR(PlaneHeightAt(p[i].x, p[i].z, k[0], k[1], k[2], k[3]) - k[4], c.y[i], 1e-3f) << i;
      // The second row is 12 smaller in y, which puts it above the first.
      EXPECT_NEAR(p[m + i].y, c.y[i] - kThickness, 1e-3f) << i;
      EXPECT_FLOAT_EQ(p[m + i].x, p[i].x);
      EXPECT_FLOAT_EQ(p[m + i].z, p[i].z);
    }
  }
}

TEST_F(FreehandRoofTest, TheSurfaceIsSixInchesThickInEveryUnit) {
  // A metre design: six inches are still twelve plan units at scale 36, not six metres.
  settings()->unitKind = UnitMetres;
  // Pitch 0 keeps the first row level, leaving the thickness as the one difference in height.
  ObjectRecord* roof = Roof({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, 0, 0);
  RebuildFreehandRoof(roof);
  const std::vector<XYZ> p = Positions(Surface(roof));
  ASSERT_EQ(p.size(), 8u);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(p[4 + i].y, p[i].y - kThickness, 1e-3f);
}

TEST_F(FreehandRoofTest, TheSurfaceAndItsPointsTakeTheRoofsLooks) {
  ObjectRecord* roof = Roof({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 6, 0);
  // These fields are not set by Roof and get distinct values, so that a mix-up between them would
  // show.
  roof->penColour = {65535, 0, 0};
  roof->fillColour = {1, 2, 3};
  roof->material4 = 44;
  roof->colour4 = {4, 5, 6};
  roof->valuePairs[2] = {70, 60};
  RebuildFreehandRoof(roof);
  const ObjectRecord* s = Surface(roof);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->facingFlag, 1);
  EXPECT_EQ(s->penColour.red, 65535);
  EXPECT_EQ(s->fillColour.blue, 3);
  EXPECT_EQ(s->material2, 1255);
  EXPECT_EQ(s->material3, 7);
  EXPECT_EQ(s->material4, 44);
  EXPECT_EQ(s->colour4.green, 5);
  EXPECT_EQ(s->valuePairs[2].first, 70);
  // The walk covers both rows. A point holds the roof's first two materials, colours and value
  // pairs; the further ones are checked on the surface alone.
  for (const OutlinePoint* q = s->firstPoint; q; q = q->next) {
    EXPECT_EQ(q->materials[0], 1255);
    EXPECT_EQ(q->materials[1], 7);
    EXPECT_EQ(q->colourA.red, 58000);
    EXPECT_EQ(q->colourB.red, 57311);
    EXPECT_EQ(q->valuePairs[0].first, 120);
    EXPECT_EQ(q->valuePairs[1].first, 90);
  }
}

// Follows one arrow through three rebuilds, comparing its address and position.
TEST_F(FreehandRoofTest, TheArrowIsMadeOnceAndOnlyMovedAfterwards) {
  ObjectRecord* roof = Roof({{0, 0, 0}, {200, 0, 0}, {200, 0, 100}, {0, 0, 100}}, 8, 90);
  EXPECT_FALSE(HasSlopeArrowChild(roof));
  RebuildFreehandRoof(roof);
  ObjectRecord* arrow = FindSlopeArrow(roof);
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(HasSlopeArrowChild(roof));
  EXPECT_EQ(arrow->kind, 58);
  EXPECT_EQ(arrow->parent, roof);
  EXPECT_EQ(arrow->closed, 0);
  EXPECT_EQ(arrow->rows, 1);
  // The arrow carries the roof's pitch in its own width.
  EXPECT_FLOAT_EQ(arrow->width, 8.0f);
  EXPECT_TRUE(IsNoColour(arrow->penColour));
  EXPECT_EQ(arrow->fillColour.red, 0);
  EXPECT_EQ(arrow->penStyle, 6);
  EXPECT_EQ(arrow->fillStyle, 0);
  for (const OutlinePoint* q = arrow->firstPoint; q; q = q->next) {
    EXPECT_EQ(q->kind, 1);
    EXPECT_EQ(q->selected, 0);
  }
  // 90 degrees: along -z through the middle of the box (100, 50).
  std::vector<XYZ> p = Positions(arrow);
  ASSERT_EQ(p.size(), 2u);
  // The arrow is 80 long and centred at z = 50, so it starts at 50 + 40 = 90 and ends at 50 - 40 =
  // 10.
  EXPECT_NEAR(p[0].x, 100, 1e-3f);
  EXPECT_NEAR(p[0].z, 90, 1e-3f);
  EXPECT_NEAR(p[1].x, 100, 1e-3f);
  EXPECT_NEAR(p[1].z, 10, 1e-3f);
  // The box has to reach across the roof's width from 0 to 200, although both points of the arrow
  // lie at x = 100.
  EXPECT_LE(arrow->box[1], 0.0f);
  EXPECT_GE(arrow->box[4], 200.0f);

  // The roof moves; the same arrow follows it, its direction the roof's.
  for (OutlinePoint* q = roof->firstPoint; q; q = q->next) q->position[0] += 300;
  // The points were moved directly, so the extents must be brought up to date before the rebuild
  // centres the arrow by them.
  RecomputeObjectExtents(roof);
  RebuildFreehandRoof(roof);
  RebuildFreehandRoof(roof);
  // The same address shows that the arrow was reused, and the count of 1 that the repeated rebuild
  // added no second one.
  EXPECT_EQ(FindSlopeArrow(roof), arrow);
  EXPECT_EQ(CountObjectList(roof->firstChild), 1);
  p = Positions(arrow);
  // The middle moves from 100 to 400 with the roof, while the length of 80 and the middle at z =
  // 50 stay.
  EXPECT_NEAR(p[0].x, 400, 1e-3f);
  EXPECT_NEAR(std::hypot(p[1].x - p[0].x, p[1].z - p[0].z), 80, 1e-3f);
  EXPECT_NEAR((p[0].z + p[1].z) / 2, 50, 1e-3f);
  EXPECT_FLOAT_EQ(arrow->viewRect[1], 400.0f);
}

// Two points span no plane: SlopeRoofPlane returns before it writes any height or plane value, so
// both rows stay at 0 and no thickness is applied. The rebuild itself goes on and still makes the
// arrow.
TEST_F(FreehandRoofTest, ATwoPointRoofStaysFlatWithoutPlaneValues) {
  ObjectRecord* roof = Roof({{0, 0, 0}, {100, 0, 0}}, 6, 0);
  RebuildFreehandRoof(roof);
  const ObjectRecord* s = Surface(roof);
  ASSERT_TRUE(s);
  for (const XYZ& p : Positions(s)) EXPECT_FLOAT_EQ(p.y, 0.0f);
  for (float k : s->kindValues) EXPECT_FLOAT_EQ(k, 0.0f);
  EXPECT_TRUE(HasSlopeArrowChild(roof));
}

// The kind is checked before the old parts are freed or anything is made, so an object of another
// kind gains neither a surface nor an arrow.
TEST_F(FreehandRoofTest, OtherKindsAndNullAreLeftAlone) {
  ObjectRecord* floorObject = Make(ObjectKind::Floor, {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}}, 1);
  RebuildFreehandRoof(floorObject);
  RebuildFreehandRoof(nullptr);
  EXPECT_EQ(floorObject->kindData, nullptr);
  EXPECT_EQ(floorObject->firstChild, nullptr);
  EXPECT_EQ(FindSlopeArrow(nullptr), nullptr);
  EXPECT_FALSE(HasSlopeArrowChild(floorObject));
}

}  // namespace
