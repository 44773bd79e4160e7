#include "view3d/terrain_heights.h"

#include <gtest/gtest.h>

#include "core/testing/design_fixture.h"
#include "files/topography_file.h"
#include "platform/base/paths.h"
#include "platform/base/testing/msgbox_script.h"
#include "view3d/testing/render_item_fixture.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// A site 25 x 25 from (0, 0) in cells of 10: two whole cells each way and a strip of 5 beyond.
class TerrainHeightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesignSettings* s = active_.settings();
    s->planTop = s->planLeft = 0.0f;
    s->planBottom = s->planRight = 25.0f;
    s->terrainGridValue = 10.0f;
    ASSERT_TRUE(AllocateTerrainGrid());
    ASSERT_EQ(TerrainGrid.rows, 2);
    ASSERT_EQ(TerrainGrid.columns, 2);
    SetTerrainGrid({{0, 10, 40}, {20, 30, 50}, {60, 70, 80}});
  }
  void TearDown() override { FreeTerrainGrid(); }
  ScopedActiveDesign active_;
};

TEST_F(TerrainHeightTest, PointsInsideAndOutsideTheSite) {
  struct Case {
    const char* what;
    float x, z, height;
  };
  const Case cases[] = {
      {"centre of the first cell", 5, 5, -15},
      {"grid point (1, 1)", 10, 10, -30},
      {"grid point (0, 0)", 0, 0, 0},
      {"inside the cell of row 1, column 1", 15, 12.5f, -48.75f},
      {"on the line x = left + C s", 20, 5, -45},
      {"strip beyond the last column", 23, 5, -40},
      {"strip beyond the last column, on a row line", 23, 10, -50},
      {"strip beyond the last row", 5, 23, -60},
      {"corner strip", 23, 23, -80},
      {"beyond the top edge", 15, -5, -10},
      {"beyond the top edge in the strip", 23, -5, -40},
      {"beyond the bottom edge", 15, 30, -70},
      {"beyond the left edge", -5, 15, -20},
      {"beyond the right edge", 30, 15, -50},
      {"beyond the right edge on the top line", 30, 0, 0},
      {"beyond the right edge on the bottom line", 30, 25, 0},
      {"beyond the top edge on the left line", 0, -5, 0},
      {"beyond the top-left corner", -5, -5, 0},
      {"beyond the top-right corner", 30, -5, 0},
      {"beyond the bottom-left corner", -5, 30, 0},
      {"beyond the bottom-right corner", 30, 30, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(GetTerrainHeightAt(c.x, c.z), c.height) << c.what;
}

// Beyond the top or bottom edge the height of row 1 was read, and beyond either side that of
// column 1, whatever the edge; a grid of a single row of cells then read past its heights.
TEST_F(TerrainHeightTest, EdgeLookupsReadRowAndColumnOne) {
  DesignSettings* s = active_.settings();
  s->planBottom = 5.0f;  // less than a cell deep: one line of grid points
  ASSERT_TRUE(AllocateTerrainGrid());
  ASSERT_EQ(TerrainGrid.rows, 0);
  SetTerrainGrid({{7, 8, 9}});
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(15, -5), -8);
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(15, 9), -8);
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(-5, 2), -7);
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(30, 2), -9);
}

TEST_F(TerrainHeightTest, NoGridOrDesignGivesZeroAndFlat) {
  EXPECT_FALSE(IsTerrainFlat());
  SetTerrainGrid({{0, -0.0f, 0}, {0, 0, 0}, {0, 0, -0.0f}});
  EXPECT_TRUE(IsTerrainFlat());
  FreeTerrainGrid();
  EXPECT_TRUE(IsTerrainFlat());
  EXPECT_EQ(GetTerrainHeightAt(5, 5), 0.0f);
  SetTerrainGrid({{10, 10}, {10, 10}});
  DesignRecord* design = ActiveDesign;
  ActiveDesign = nullptr;
  EXPECT_EQ(GetTerrainHeightAt(5, 5), 0.0f);
  ActiveDesign = design;
}

// Regression: the topography reader laid the file's heights into the grid with x and z swapped,
// so a 3 x 3 file of height 10 x (x index) + (z index) over a lot from (0, 0) in cells of 100
// gave 15.5 at (50, 150) instead of 6.5; a file with a NaN height was taken, and every point of
// the ground then stood at NaN.
TEST(TerrainHeightOfATopographyFile, StandsWhereTheFilePutsItAndABadFileLeavesTheGroundFlat) {
  ScopedActiveDesign active;
  const std::filesystem::path fixtures =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "files" / "testing" / "topography";
  auto path = [&](const char* name) { return casarix::ToProgramPath((fixtures / name).string()); };
  ASSERT_TRUE(ReadTopographyFile(path("topo_3x3_ten_x_plus_z.dat").c_str()));
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(50, 150), -6.5f);
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(150, 50), -15.5f);
  EXPECT_FLOAT_EQ(GetTerrainHeightAt(200, 0), -20.0f) << "x index 2, z index 0";
  casarix::ScopedMessageBoxScript boxes({IDOK});
  EXPECT_FALSE(ReadTopographyFile(path("topo_nan_height.dat").c_str()));
  for (float x : {5.0f, 50.0f, 150.0f})
    for (float z : {5.0f, 50.0f, 150.0f}) EXPECT_EQ(GetTerrainHeightAt(x, z), 0.0f) << x << ", " << z;
  FreeTerrainGrid();
}

}  // namespace
