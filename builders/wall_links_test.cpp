#include "builders/wall_links.h"

#include "core/records/layer.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"

#include <cmath>
#include <random>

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
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const CrossingCase& c, std::ostream* os) { *os << c.what; }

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

// The grid of a floor's wall segments gives the plain walk's answers: the same wall met at the same
// point, and among walls crossed at the same distance the one first on the floor.
struct IndexCase {
  const char* what;
  int walls;
  float spread;   // the walls' ends lie in a square this wide
  float longest;  // and at most this far apart
  unsigned seed;
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.what; }

class WallIndexTest : public WallDimensionTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(WallIndexTest, GridFindsWhatTheWalkFinds) {
  const IndexCase& c = GetParam();
  std::mt19937 random(c.seed);
  std::uniform_real_distribution<float> where(-c.spread / 2, c.spread / 2), reach(-c.longest, c.longest),
      thick(2, 12), turn(0, 6.2831853f);
  std::vector<ObjectRecord*> walls;
  for (int i = 0; i < c.walls; ++i) {
    const float x = where(random), z = where(random);
    switch (i % 5) {
      case 0: walls.push_back(Wall(floor(), x, z, x + reach(random), z, thick(random))); break;  // along x
      case 1: walls.push_back(Wall(floor(), x, z, x + 0.3f, z + reach(random), thick(random))); break;  // steep
      case 2:  // the same line as the wall before: crossings at the same distance
        if (!walls.empty()) {
          const OutlinePoint* p = walls.back()->firstPoint;
          walls.push_back(Wall(floor(), p->position[0], p->position[2], p->next->position[0],
                               p->next->position[2], thick(random)));
          break;
        }
        [[fallthrough]];
      default: walls.push_back(Wall(floor(), x, z, x + reach(random), z + reach(random), thick(random)));
    }
  }
  // One wall across everything, tested by every ray, with pieces of it earlier on the floor: a ray
  // crossing a piece crosses the long wall at the same point.
  const float line = c.spread * 0.13f;
  for (int i = 0; i < 6; ++i) {
    const float x = where(random);
    walls.push_back(Wall(floor(), x, line, x + c.longest, line, 1 + i));
  }
  Wall(floor(), -c.spread * 3, line, c.spread * 3, line, 20);
  Wall(floor(), -c.spread * 3, -c.spread * 2, c.spread * 3, c.spread * 2.5f);
  struct Answer {
    float thickness, x, z;
  };
  auto ask = [&](int i, float along, float angle, const OutlinePoint* skipA, const OutlinePoint* skipB) {
    const OutlinePoint* p = walls[i]->firstPoint;
    const float start[3] = {p->position[0] + along * (p->next->position[0] - p->position[0]), 0,
                            p->position[2] + along * (p->next->position[2] - p->position[2])};
    float end[3] = {start[0] + 32000 * std::cos(angle), 0, start[2] + 32000 * std::sin(angle)};
    const float thickness = FindNearestWallSegment(start, end, floor(), skipA, skipB);
    return Answer{thickness, end[0], end[2]};
  };
  std::vector<Answer> walked;
  std::vector<std::tuple<int, float, float>> rays;
  std::uniform_int_distribution<int> pick(0, int(walls.size()) - 1);
  std::uniform_real_distribution<float> along(0, 1);
  for (int n = 0; n < 400; ++n) rays.emplace_back(pick(random), along(random), turn(random));
  for (auto [i, a, t] : rays) walked.push_back(ask(i, a, t, walls[i]->firstPoint, walls[i]->firstPoint->next));
  int met = 0;
  {
    WallSegmentIndexScope index(floor());
    for (size_t n = 0; n < rays.size(); ++n) {
      auto [i, a, t] = rays[n];
      const Answer filed = ask(i, a, t, walls[i]->firstPoint, walls[i]->firstPoint->next);
      EXPECT_EQ(filed.thickness, walked[n].thickness) << c.what << " ray " << n;
      EXPECT_EQ(filed.x, walked[n].x) << c.what << " ray " << n;
      EXPECT_EQ(filed.z, walked[n].z) << c.what << " ray " << n;
      met += walked[n].thickness != 0;
    }
  }
  EXPECT_GT(met, 40) << c.what << ": too few rays met a wall to tell";
  // Gone with its scope: another floor's index never answers for this one.
  float end[3] = {0, 0, 1};
  const float start[3] = {0, 0, 0};
  EXPECT_EQ(FindNearestWallSegment(start, end, nullptr, nullptr, nullptr), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, WallIndexTest,
    ::testing::Values(IndexCase{"short walls", 2000, 4000, 120, 1}, IndexCase{"long walls", 400, 2000, 1500, 2},
                      IndexCase{"a few walls", 12, 300, 200, 3}, IndexCase{"walls far out", 800, 60000, 400, 4},
                      IndexCase{"crowded", 3000, 500, 60, 5}));

// A floor with many wall dimensions measures them all through the grid, with the walk's lengths.
TEST_F(WallDimensionTest, ManyDimensionsOfAFloorMeasureAsOne) {
  std::vector<ObjectRecord*> dims;
  for (int i = 0; i < 40; ++i) {
    ObjectRecord* w = Wall(floor(), 0, i * 100.0f, 200, i * 100.0f);
    dims.push_back(Dimension(w, 50 + i));
  }
  UpdateWallLinksOfLevel(floor());
  for (int i = 0; i < 39; ++i) EXPECT_NEAR(Opening(dims[i])->height, 100, 1e-3f) << i;
  EXPECT_EQ(Opening(dims[39])->height, 77);  // nothing beyond the last wall
}

}  // namespace
