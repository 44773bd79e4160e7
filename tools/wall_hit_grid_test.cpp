// The grid of a floor's walls that a wall tool's drag hit-tests through: on random plans, under
// several zooms, turns, pick tolerances and kind lists, every click finds through the grid the hit
// the walk of every object finds.
#include "tools/wall_hit_grid.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/geometry/plan_hits.h"
#include "core/testing/selection_fixture.h"
#include "tools/plan_drag_protocol.h"

namespace {

struct GridCase {
  const char* name;
  uint32_t seed;
  int32_t walls;
  float zoom;
  float rotation;
  int16_t pickTolerance;
  bool wallsOnly;
  int16_t ordinal;
};

class WallHitGridTable : public SelectionTest, public ::testing::WithParamInterface<GridCase> {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    savedOrdinal_ = HitOrdinal;
    savedTemporary_ = SnapTemporarySelect;
    SnapTemporarySelect = 0;
  }
  void TearDown() override {
    HitOrdinal = savedOrdinal_;
    SnapTemporarySelect = savedTemporary_;
    SelectionTest::TearDown();
  }
  // A plan of random walls of two or three points (some curved, some with a door, some selected),
  // with property lines and floors among them.
  void MakePlan(const GridCase& c, std::mt19937& random) {
    std::uniform_real_distribution<float> at(0.0f, 600.0f), length(5.0f, 120.0f), turn(-1.0f, 1.0f);
    std::uniform_int_distribution<int> pick(0, 19);
    for (int32_t i = 0; i < c.walls; ++i) {
      const float x = at(random), z = at(random), dx = length(random) * turn(random), dz = length(random) * turn(random);
      const int shape = pick(random);
      ObjectRecord* o;
      if (shape == 0) {
        o = Shown(ObjectKind::PropertyLine, {{x, 0, z}, {x + dx, 0, z + dz}});
      } else if (shape == 1) {
        o = Shown(ObjectKind::Floor, {{x, 0, z}, {x + 30, 0, z}, {x + 30, 0, z + 30}}, 1);
      } else if (shape == 2) {
        o = Shown(ObjectKind::Wall, {{x, 0, z}, {x + dx, 0, z + dz}, {x + dx, 0, z + 2 * dz}});
      } else {
        o = Shown(ObjectKind::Wall, {{x, 0, z}, {x + dx, 0, z + dz}});
      }
      if (shape == 3) {
        o->firstPoint->outHandle[2] = 20.0f;
        o->firstPoint->next->inHandle[2] = -20.0f;
      }
      if (shape == 4 && o->kind == ObjectKind::Wall) Attach(o, ObjectKind::Door, 0, 2.0f);
      if (shape == 5) o->firstPoint->selected = 1;
      RecomputeObjectExtents(o);
    }
  }
  static std::string Describe(bool hit, const ToolDragState& d) {
    std::string s = hit ? "hit" : "miss";
    s += " p" + std::to_string(d.pointHit) + " e" + std::to_string(d.edgeHit) + " s" +
         std::to_string(d.shapePartHit) + " b" + std::to_string(d.boxHandleHit) + "/" + std::to_string(d.boxHandle);
    s += " o" + std::to_string(reinterpret_cast<uintptr_t>(d.object));
    s += " f" + std::to_string(reinterpret_cast<uintptr_t>(d.firstPoint));
    s += " s" + std::to_string(reinterpret_cast<uintptr_t>(d.secondPoint));
    for (float v : d.hitPiece) s += " " + std::to_string(v);
    for (float v : d.handlePosition) s += " " + std::to_string(v);
    return s;
  }
  std::string Click(int32_t x, int32_t y, bool wallsOnly) {
    ToolDragState d{};
    d.clickX = x, d.clickY = y;
    const int16_t walls[] = {ObjectKind::Wall};
    const bool hit = HitTestObjectsOnLayers(design()->firstFloor, &d, false, wallsOnly ? walls : nullptr, wallsOnly);
    return Describe(hit, d);
  }

 private:
  int16_t savedOrdinal_ = 1;
  uint8_t savedTemporary_ = 0;
};

TEST_P(WallHitGridTable, EveryClickFindsWhatTheWholeWalkFinds) {
  const GridCase& c = GetParam();
  std::mt19937 random(c.seed);
  MakePlan(c, random);
  settings()->planZoom = c.zoom;
  settings()->pickTolerance = c.pickTolerance;
  SetView(90, c.rotation);
  ActiveToolId = 7050;
  HitOrdinal = c.ordinal;
  // Clicks at random, and on and beside every third object's first point, where the hits are.
  std::vector<POINT> clicks;
  std::uniform_int_distribution<int32_t> anywhere(-100, 1300);
  for (int i = 0; i < 300; ++i) clicks.push_back({anywhere(random), anywhere(random)});
  int32_t n = 0;
  for (ObjectRecord* o = floor()->firstObject; o; o = o->next, ++n) {
    if (n % 3) continue;
    float x = o->firstPoint->position[0], y = 0, z = o->firstPoint->position[2];
    const ViewTransformState& v = ViewTransform;
    x *= c.zoom, z *= c.zoom;
    ProjectPointToView(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1],
                       v.origin[2], 1);
    for (int32_t d : {0, 1, 3, 7}) clicks.push_back({LONG(x) + d, LONG(y) - d});
  }
  std::vector<std::string> plain;
  for (const POINT& p : clicks) plain.push_back(Click(p.x, p.y, c.wallsOnly));
  int32_t hits = 0;
  for (const std::string& s : plain) hits += s.rfind("hit", 0) == 0;
  EXPECT_GE(hits, std::min(20, c.walls)) << "the clicks should find hits";

  const WallDrawingHitIndex index;
  ASSERT_NE(PlanFloorHitCandidates, nullptr);
  for (size_t i = 0; i < clicks.size(); ++i)
    ASSERT_EQ(Click(clicks[i].x, clicks[i].y, c.wallsOnly), plain[i]) << c.name << " click " << i;
  // The plan scrolled under the drag: the grid is made again for the new view.
  ViewTransform.origin[0] += 37.0f, ViewTransform.origin[2] -= 21.0f;
  std::vector<std::string> scrolledIndexed;
  for (const POINT& p : clicks) scrolledIndexed.push_back(Click(p.x, p.y, c.wallsOnly));
  const FloorHitCandidates hook = PlanFloorHitCandidates;
  PlanFloorHitCandidates = nullptr;
  for (size_t i = 0; i < clicks.size(); ++i)
    ASSERT_EQ(scrolledIndexed[i], Click(clicks[i].x, clicks[i].y, c.wallsOnly)) << c.name << " scrolled click " << i;
  PlanFloorHitCandidates = hook;
}

INSTANTIATE_TEST_SUITE_P(
    RandomPlans, WallHitGridTable,
    ::testing::Values(GridCase{"plain", 1, 400, 1.0f, 0.0f, 5, false, 1},
                      GridCase{"walls only", 2, 400, 1.0f, 0.0f, 5, true, 1},
                      GridCase{"zoomed in", 3, 300, 2.5f, 0.0f, 5, false, 1},
                      GridCase{"zoomed out", 4, 800, 0.4f, 0.0f, 3, false, 1},
                      GridCase{"turned", 5, 400, 1.0f, 30.0f, 5, false, 1},
                      GridCase{"wide pick", 6, 400, 1.5f, 0.0f, 20, true, 1},
                      GridCase{"second hit", 7, 400, 1.0f, 0.0f, 8, false, 2},
                      GridCase{"few walls", 8, 3, 1.0f, 0.0f, 5, false, 1}),
    [](const ::testing::TestParamInfo<GridCase>& info) {
      std::string s = info.param.name;
      for (char& ch : s)
        if (ch == ' ') ch = '_';
      return s;
    });

// The grid holds only the walls it may turn away unseen, gives a click far from everything only the
// objects it does not hold, and a click among walls the few within its reach, in the walk's order; outside a wall
// tool's drag (another tool, or the select tool taking over) the walk is the whole floor's.
TEST_F(SelectionTest, WallGridGivesTheNearWallsInTheWalksOrder) {
  std::vector<ObjectRecord*> walls;
  for (int i = 0; i < 100; ++i)
    walls.push_back(Shown(ObjectKind::Wall, {{10.0f * (i % 10), 0, 40.0f * (i / 10)}, {10.0f * (i % 10) + 8, 0, 40.0f * (i / 10)}}));
  ObjectRecord* line = Shown(ObjectKind::PropertyLine, {{0, 0, 1000}, {5, 0, 1000}});
  walls[7]->firstPoint->selected = 1;
  WallHitGrid grid;
  grid.Build(floor());
  EXPECT_TRUE(grid.Fits(floor()));
  EXPECT_EQ(grid.GriddedCount(), 99u);
  EXPECT_EQ(grid.AlwaysCount(), 2u);
  const std::vector<ObjectRecord*> far = grid.Candidates(5000, 5000, 4);
  EXPECT_EQ(far, (std::vector<ObjectRecord*>{line, walls[7]}));
  const std::vector<ObjectRecord*> near = grid.Candidates(44, 80, 4);
  EXPECT_EQ(near, (std::vector<ObjectRecord*>{line, walls[25], walls[24], walls[23], walls[7]}));
  ViewTransform.origin[0] = 3.0f;
  EXPECT_FALSE(grid.Fits(floor()));
  ViewTransform.origin[0] = 0.0f;
  Shown(ObjectKind::Wall, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_FALSE(grid.Fits(floor()));

  ToolDragState d{};
  d.clickX = 44, d.clickY = 80;
  for (int32_t tool : {7050, 200}) {
    ActiveToolId = tool;
    const WallDrawingHitIndex index;
    const std::vector<ObjectRecord*>* list = PlanFloorHitCandidates(floor(), &d, 4);
    EXPECT_EQ(list != nullptr, tool == 7050) << tool;
    ActiveToolId = 200;
    SnapTemporarySelect = 1;
    EXPECT_EQ(PlanFloorHitCandidates(floor(), &d, 4), nullptr);
    SnapTemporarySelect = 0;
  }
  EXPECT_EQ(PlanFloorHitCandidates, nullptr);
}

}  // namespace
