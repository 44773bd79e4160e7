// The render frame's pass counts, jitter tables and parallel window.
#include "view3d/render_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/testing/design_fixture.h"

namespace {

TEST(RenderFrameTest, PassCountsComeToOneTheTablesHave) {
  const struct {
    int32_t stored, used;
  } cases[] = {{0, 8}, {4, 4}, {8, 8}, {15, 15}, {24, 24}, {1, 4}, {6, 4}, {7, 8}, {11, 8},
               {12, 15}, {19, 15}, {20, 24}, {1000, 24}, {-3, 4}};
  for (const auto& c : cases) EXPECT_EQ(NormalisedPassCount(c.stored), c.used) << c.stored;
}

TEST(RenderFrameTest, JitterTablesStartWithTheirPublishedEntriesAndEndAtTheirLength) {
  const struct {
    int32_t passes;
    double x, y;
  } cases[] = {{4, -0.208147, 0.353730}, {8, -0.334818, 0.435331}, {15, 0.285561, 0.188437}, {24, 0.030245, 0.136384}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    EXPECT_DOUBLE_EQ(JitterForPass(c.passes, 0).x, c.x);
    EXPECT_DOUBLE_EQ(JitterForPass(c.passes, 0).y, c.y);
    // Every entry lies within half a pixel; past the end nothing is read.
    for (int32_t i = 0; i < c.passes; ++i) {
      EXPECT_LE(std::abs(JitterForPass(c.passes, i).x), 0.5);
      EXPECT_LE(std::abs(JitterForPass(c.passes, i).y), 0.5);
    }
    EXPECT_EQ(JitterForPass(c.passes, c.passes).x, 0.0);
  }
  // A stored count of 30 uses the 24 table and stops at its end.
  EXPECT_DOUBLE_EQ(JitterForPass(30, 23).x, JitterForPass(24, 23).x);
  EXPECT_EQ(JitterForPass(30, 24).x, 0.0);
}

TEST(RenderFrameTest, ParallelViewOfAnEmptyDesignHasAFixedWindow) {
  ScopedActiveDesign design;
  for (int16_t view = 1; view <= 4; ++view) {
    const ParallelWindow w = ParallelViewWindow(view);
    EXPECT_DOUBLE_EQ(w.left, -kEmptyParallelHalfSpan);
    EXPECT_DOUBLE_EQ(w.right, kEmptyParallelHalfSpan);
    EXPECT_DOUBLE_EQ(w.shift, 0.0);
  }
}

}  // namespace
