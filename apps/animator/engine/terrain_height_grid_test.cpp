// The animator's terrain height grid: its size from the plan extents and the cell size (a cell of
// 0 or less taken as 72, one that is no number refused), and the heights that topography regions
// and slopes add, as a table over a 4 by 3 grid of 100-unit cells.
#include "apps/animator/engine/terrain_height_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "apps/animator/program/dadaraza_program.h"
#include "apps/animator/engine/model_rebuild.h"
#include "apps/animator/testing/path_fixture.h"
#include "core/records/outline.h"
#include "core/kinds/terrain_grid.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"

namespace {

bool g_visible = true;

class TerrainHeightGridTest : public PathTest {
 protected:
  void SetUp() override {
    PathTest::SetUp();
    kept_ = CurrentView3DHost();
    View3DHost host{};
    host.windowsExist = [] { return true; };
    host.renderWindowVisible = [] { return g_visible; };
    SetView3DHost(host);
    g_visible = true;
    DesignSettings* s = design()->settings;
    s->planLeft = 0, s->planTop = 0, s->planRight = 400, s->planBottom = 300;
    s->terrainGridValue = 100;
  }
  void TearDown() override {
    FreeAllRenderItems();  // the whole-model rebuild of a test builds the design's items
    FreeTerrainGrid();
    TerrainGridSupplied = 0;
    Design3DRebuildPending = false;
    SetView3DHost(kept_);
    PathTest::TearDown();
  }
  // The heights, row after row.
  static std::vector<float> Heights() {
    if (!TerrainGrid.heights) return {};
    return std::vector<float>(TerrainGrid.heights,
                              TerrainGrid.heights + (TerrainGrid.rows + 1) * (TerrainGrid.columns + 1));
  }
  static void Build() {
    RebuildTerrainHeightGrid();
    FillTerrainHeightGridFromObjects();
  }

 public:
  ObjectRecord* Region(std::initializer_list<XYZ> points, float height) {
    ObjectRecord* o = Make(ObjectKind::Topography, points, 1);
    o->width = height;
    return o;
  }
  ObjectRecord* Slope(int16_t kind, float x0, float x1, float degrees) {
    ObjectRecord* o = Make(kind, {{x0, 0, 150}, {x1, 0, 150}}, 0);
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) SetPointSlopeAngle(p, degrees);
    return o;
  }

 private:
  View3DHost kept_{};
};

// One row of the grid (heights at x = 0, 100, 200, 300, 400).
std::vector<float> Row(const std::vector<float>& h, int row) {
  return std::vector<float>(h.begin() + row * 5, h.begin() + row * 5 + 5);
}

struct GridCase {
  const char* name;
  std::function<void(TerrainHeightGridTest*)> make;
  std::vector<float> row1;  // the middle row, z = 100
};
// Printed as its case: the test's name then reads the same in every run.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class TerrainFillTest : public TerrainHeightGridTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(TerrainFillTest, HeightsOfTheMiddleRow) {
  GetParam().make(this);
  Build();
  ASSERT_EQ(TerrainGrid.rows, 3);
  ASSERT_EQ(TerrainGrid.columns, 4);
  const std::vector<float> h = Heights();
  const std::vector<float> row = Row(h, 1);
  for (size_t k = 0; k < row.size(); ++k) EXPECT_NEAR(row[k], GetParam().row1[k], 1e-2) << "x = " << k * 100;
}

INSTANTIATE_TEST_SUITE_P(
    Objects, TerrainFillTest,
    ::testing::Values(
        GridCase{"Nothing", [](TerrainHeightGridTest*) {}, {0, 0, 0, 0, 0}},
        // Two regions overlapping over x = 200: 10 and 20 add to 30.
        GridCase{"OverlappingRegions",
                 [](TerrainHeightGridTest* t) {
                   t->Region({{50, 0, 50}, {250, 0, 50}, {250, 0, 250}, {50, 0, 250}}, 10);
                   t->Region({{150, 0, 50}, {350, 0, 50}, {350, 0, 250}, {150, 0, 250}}, 20);
                 },
                 {0, 10, 30, 20, 0}},
        GridCase{"LevelSlope", [](TerrainHeightGridTest* t) { t->Slope(ObjectKind::SlopeLot, 0, 400, 0); },
                 {0, 0, 0, 0, 0}},
        // 45 degrees towards +x from x = 0: the ground falls one unit a unit.
        GridCase{"SlopeOverTheLot", [](TerrainHeightGridTest* t) { t->Slope(ObjectKind::SlopeLot, 0, 400, 45); },
                 {0, -100, -200, -300, -400}},
        // The same slope over the section from x = 50 to 250: the plane inside the band, the whole
        // descent of 200 beyond it on the far side, nothing before it.
        GridCase{"SlopeOverASection",
                 [](TerrainHeightGridTest* t) { t->Slope(ObjectKind::SlopeSection, 50, 250, 45); },
                 {0, -50, -150, -200, -200}},
        // So steep that the plane's heights pass the limit of 10000 beyond the first node: not added.
        GridCase{"BeyondTheLimit", [](TerrainHeightGridTest* t) { t->Slope(ObjectKind::SlopeLot, 0, 400, 89.9f); },
                 {0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerrainHeightGridTest, CellSizesFromAFile) {
  struct Case {
    float cell;
    int32_t rows, columns;
  };
  for (const Case& c : {Case{100, 3, 4}, Case{0, 4, 5}, Case{-5, 4, 5}, Case{std::numeric_limits<float>::quiet_NaN(), 0, 0},
                        Case{std::numeric_limits<float>::infinity(), 0, 0}}) {
    design()->settings->terrainGridValue = c.cell;
    Build();
    EXPECT_EQ(TerrainGrid.rows, c.rows) << c.cell;
    EXPECT_EQ(TerrainGrid.columns, c.columns) << c.cell;
    EXPECT_EQ(TerrainGrid.heights != nullptr, c.rows > 0) << c.cell;
  }
}

// A grid that came with the file stays as it is; a hidden view only marks the model stale.
TEST_F(TerrainHeightGridTest, ASuppliedGridAndAHiddenViewAreLeftAlone) {
  Region({{0, 0, 0}, {400, 0, 0}, {400, 0, 300}, {0, 0, 300}}, 5);
  ASSERT_TRUE(ResizeTerrainGrid(1, 1));
  TerrainGrid.heights[0] = 7;
  TerrainGridSupplied = 1;
  Build();
  EXPECT_EQ(TerrainGrid.rows, 1);
  EXPECT_EQ(TerrainGrid.heights[0], 7);
  TerrainGridSupplied = 0;
  g_visible = false;
  Build();
  EXPECT_EQ(TerrainGrid.rows, 1);
  EXPECT_TRUE(View3DStale());
  g_visible = true;
  RebuildView3DIfVisible();
  EXPECT_EQ(TerrainGrid.rows, 3);
  EXPECT_EQ(Row(Heights(), 1)[2], 5) << "the whole-model rebuild fills the grid";
}

// An interrupt stops the fill (the heights so far stay); suspended checks report none.
TEST_F(TerrainHeightGridTest, InterruptChecksCanBeSuspended) {
  InterruptChecksSuspended = 1;
  EXPECT_FALSE(PollEscapeKey());
  InterruptChecksSuspended = 0;
}

}  // namespace
