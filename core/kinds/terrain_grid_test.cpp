/*
 * Checks how the site rectangle and cell size become grid counts, and that refused requests leave
 * no grid. The tests work on the process-wide TerrainGrid directly, some with a temporary active
 * design and some without.
 */
#include "core/kinds/terrain_grid.h"

#include <gtest/gtest.h>

#include "core/testing/design_fixture.h"

namespace {

class TerrainGridTest : public ::testing::Test {
 protected:
  // The grid is process-wide and would otherwise carry over into the next test.
  void TearDown() override { FreeTerrainGrid(); }
};

TEST_F(TerrainGridTest, SizedFromTheSiteAndTheCellSize) {
  ScopedActiveDesign active;
  DesignSettings* s = active.settings();
  struct Case {
    float top, left, bottom, right, cell;
    bool made;
    int32_t rows, columns;
  };
  // For a bottom of 25.9 and cells of 10 the span becomes 25, then 2 rows. The upside-down site
  // gives -2 rows and is refused.
  const Case cases[] = {
      {-2400, -2400, 2400, 2400, 72, true, 66, 66},  // a new design's site: 4800 / 72 = 66.7
      {0, 0, 25.9f, 40, 10, true, 2, 4},             // the span is truncated first
      {0, 0, 5, 5, 10, true, 0, 0},                  // less than a cell: one grid point
      {0, 0, 20, 20, 0, false, 0, 0},
      {0, 0, 20, 20, -1, false, 0, 0},
      {0, 0, 20, 20, 0.5f, false, 0, 0},             // cells below one unit
      {0, 0, 20, 20, 1, true, 20, 20},
      {20, 0, 0, 20, 10, false, 0, 0},               // upside down
      {0, 0, 1e9f, 1e9f, 1, false, 0, 0},            // far too many points
  };
  for (const Case& c : cases) {
    s->planTop = c.top, s->planLeft = c.left, s->planBottom = c.bottom, s->planRight = c.right;
    s->terrainGridValue = c.cell;
    EXPECT_EQ(AllocateTerrainGrid(), c.made) << c.bottom << " " << c.cell;
    EXPECT_EQ(HasTerrainGrid(), c.made);
    EXPECT_EQ(TerrainGridPresent, c.made ? 1 : 0);
    // Refused cases expect 0 because freeing resets both counts, whatever the case before left
    // there.
    EXPECT_EQ(TerrainGrid.rows, c.rows);
    EXPECT_EQ(TerrainGrid.columns, c.columns);
    if (c.made) {
      // The loops include the last index: there is one more grid point than cells each way.
      for (int32_t i = 0; i <= c.rows; ++i)
        for (int32_t j = 0; j <= c.columns; ++j) ASSERT_EQ(TerrainGridHeight(i, j), 0.0f);
    }
  }
}

TEST_F(TerrainGridTest, NoDesignNoGrid) {
  // Makes a grid first, so that the failing call has something to free.
  ASSERT_TRUE(ResizeTerrainGrid(1, 1));
  EXPECT_FALSE(AllocateTerrainGrid());  // the old grid is freed all the same
  EXPECT_FALSE(HasTerrainGrid());
  EXPECT_EQ(TerrainGrid.heights, nullptr);
}

TEST_F(TerrainGridTest, ResizeRefusesCountsAFileCannotMean) {
  EXPECT_TRUE(ResizeTerrainGrid(3, 2));
  EXPECT_EQ(TerrainGrid.rows, 3);
  EXPECT_EQ(TerrainGrid.columns, 2);
  EXPECT_FALSE(ResizeTerrainGrid(-1, 2));
  EXPECT_FALSE(HasTerrainGrid());
  // This asks for 65537 x 65537 points, over the limit and too many for 32 bits.
  EXPECT_FALSE(ResizeTerrainGrid(1 << 16, 1 << 16));
  EXPECT_FALSE(HasTerrainGrid());
  EXPECT_EQ(TerrainGrid.rows, 0);
}

}  // namespace
