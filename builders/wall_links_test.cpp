#include "builders/wall_links.h"

#include "core/layer.h"
#include "core/testing/inch_fixture.h"
#include "core/units.h"

#include <cmath>

namespace {

constexpr int32_t kWallDimension = 138;

// Wall dimensions in an inch design (one inch is two plan units). Walls are 6 inches thick.
class WallDimensionTest : public InchObjectTest {
 protected:
  float Plan(float designLength) const { return DesignToPlanPoints(designLength, settings(), 0); }
  ObjectRecord* Wall(LayerRecord* floor, float x1, float z1, float x2, float z2, float thickness = 6) {
    ObjectRecord* w = Make(ObjectKind::Wall, {{x1, 0, z1}, {x2, 0, z2}}, 0, false);
    w->width = thickness;
    AppendObjectToLayer(w, floor);
    return w;
  }
  // A dimension at `centre` along the wall's first segment, measuring towards +z (no flip, on a
  // wall drawn along +x), with its third point.
  ObjectRecord* Dimension(ObjectRecord* wall, float centre, bool surfaces = false) {
    ObjectRecord* d = Attach(wall, ObjectKind::WallFixture, 0, centre);
    d->subtype = kWallDimension;
    d->layer = wall->layer;
    AppendOutlinePoint(CreatePointAt(0, 0, 0), d);
    Opening(d)->height = 77;
    for (OutlinePoint* p = d->firstPoint; p; p = p->next) p->shortValues[0] = surfaces ? 1 : 0;
    return d;
  }
  LayerRecord* SecondFloor() {
    LayerRecord* second = CreateLayer("Second", 1, 1, nullptr);
    EXPECT_NE(second, nullptr);
    AppendLayer(second);
    return second;
  }
};

TEST_F(WallDimensionTest, MeasuresBetweenTheCentreLinesOfParallelWalls) {
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0);
  Wall(floor(), 0, 120, 200, 120, 8);
  ObjectRecord* d = Dimension(near, 100);
  RepositionWallLinkedObject(d, near);
  EXPECT_NEAR(Opening(d)->height, 120, 1e-3f);
  const std::vector<XYZ> p = Positions(d);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0].x, 95, 1e-3f);
  EXPECT_NEAR(p[1].x, 105, 1e-3f);
  EXPECT_NEAR(p[2].x, 100, 1e-3f);
  EXPECT_NEAR(p[2].z, 120, 1e-3f);
  EXPECT_EQ(d->pointCount, 3);
}

// What went wrong: between the surfaces only the other wall's half thickness was taken off, so
// the length ran from this wall's centre line to the other wall's face.
TEST_F(WallDimensionTest, SurfacesModeMeasuredFromThisWallsCentre) {
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0, 6);
  Wall(floor(), 0, 120, 200, 120, 8);
  ObjectRecord* d = Dimension(near, 100, true);
  RepositionWallLinkedObject(d, near);
  EXPECT_NEAR(Opening(d)->height, 120 - Plan(6) / 2 - Plan(8) / 2, 1e-3f);
}

// What went wrong: the dimension was measured against the walls of the working floor, so one on
// another shown floor took its length from walls it does not face.
TEST_F(WallDimensionTest, DimensionOnAnotherFloorMeasuredAgainstTheWorkingFloor) {
  LayerRecord* second = SecondFloor();
  ObjectRecord* near = Wall(second, 0, 0, 200, 0);
  Wall(second, 0, 120, 200, 120);
  Wall(floor(), 0, 50, 200, 50);
  ObjectRecord* d = Dimension(near, 100);
  ASSERT_EQ(design()->workingFloor, floor());
  UpdateWallLinksOfLevel(second);
  EXPECT_NEAR(Opening(d)->height, 120, 1e-3f);
}

TEST_F(WallDimensionTest, NoWallAheadKeepsTheLength) {
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0);
  Wall(floor(), 0, -120, 200, -120);  // behind it
  ObjectRecord* d = Dimension(near, 100);
  RepositionWallLinkedObject(d, near);
  EXPECT_EQ(Opening(d)->height, 77);
  EXPECT_NEAR(Positions(d)[2].z, 77, 1e-3f);
}

TEST_F(WallDimensionTest, FlippedDimensionMeasuresTheOtherWay) {
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0);
  Wall(floor(), 0, -90, 200, -90);
  ObjectRecord* d = Dimension(near, 100);
  Opening(d)->flip = 1;
  RepositionWallLinkedObject(d, near);
  EXPECT_NEAR(Opening(d)->height, 90, 1e-3f);
  EXPECT_NEAR(Positions(d)[2].z, -90, 1e-3f);
}

struct CrossingCase {
  const char* what;
  float x1, z1, x2, z2;  // the other wall
  float length;          // what the dimension then stores
};

class CrossingTest : public WallDimensionTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingTest, OnlyCrossingsInsideASegmentCount) {
  const CrossingCase& c = GetParam();
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0);
  Wall(floor(), c.x1, c.z1, c.x2, c.z2);
  ObjectRecord* d = Dimension(near, 100);
  RepositionWallLinkedObject(d, near);
  EXPECT_FALSE(std::isnan(Opening(d)->height)) << c.what;
  EXPECT_NEAR(Opening(d)->height, c.length, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Walls, CrossingTest,
    ::testing::Values(CrossingCase{"well inside", 50, 60, 150, 60, 60},
                      CrossingCase{"within 1 of its start", 99.5f, 60, 150, 60, 77},
                      CrossingCase{"within 1 of its end", 0, 60, 100.5f, 60, 77},
                      CrossingCase{"parallel to the ray", 100, 30, 100, 90, 77},
                      CrossingCase{"nearer than 10", 50, 4, 150, 4, 10}));

TEST_F(WallDimensionTest, DimensionThatNoLongerFitsStaysWhereItWas) {
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0);
  Wall(floor(), 0, 120, 200, 120);
  ObjectRecord* d = Dimension(near, 100);
  RepositionWallLinkedObject(d, near);
  const std::vector<XYZ> before = Positions(d);
  near->firstPoint->next->position[0] = 60;  // the segment now ends before the dimension
  Wall(floor(), -100, 40, 300, 40);
  RepositionWallLinkedObject(d, near);
  const std::vector<XYZ> after = Positions(d);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].x, before[i].x) << i;
    EXPECT_EQ(after[i].z, before[i].z) << i;
  }
  EXPECT_EQ(Opening(d)->centreFromA, 100);
  EXPECT_NEAR(Opening(d)->height, 40, 1e-3f);
}

TEST_F(WallDimensionTest, HiddenFloorsAndOtherChildrenAreLeftAlone) {
  ObjectRecord* near = Wall(floor(), 0, 0, 200, 0);
  Wall(floor(), 0, 120, 200, 120);
  ObjectRecord* d = Dimension(near, 100);
  ObjectRecord* window = Attach(near, ObjectKind::Window, 0, 40);
  const float windowX = window->firstPoint->position[0];
  floor()->shown = 0;
  UpdateWallLinksOfLevel(floor());
  EXPECT_EQ(Opening(d)->height, 77);
  floor()->shown = 1;
  UpdateWallLinksOfLevel(floor());
  EXPECT_NEAR(Opening(d)->height, 120, 1e-3f);
  EXPECT_EQ(window->firstPoint->position[0], windowX);
}

}  // namespace
