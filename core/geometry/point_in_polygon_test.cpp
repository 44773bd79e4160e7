#include "core/geometry/point_in_polygon.h"

#include <gtest/gtest.h>

namespace {

TEST(PointInIntPolygonTest, CrossingRules) {
  const int32_t square[] = {0, 0, 10, 0, 10, 10, 0, 10};
  // The right edge of the slanted triangle crosses height 5 at 6.5, which counts as 7.
  const int32_t slanted[] = {0, 0, 10, 0, 3, 10};
  struct Case { const int32_t* polygon; int32_t count, x, y; int16_t inside; };
  const Case cases[] = {
      {square, 4, 5, 5, 1},
      {square, 4, 5, 10, 1},  // the larger y of a non-horizontal edge counts
      {square, 4, 5, 0, 0},   // the smaller y never does
      {square, 4, 10, 5, 1},  {square, 4, 0, 5, 0}, {square, 4, 11, 5, 0}, {square, 4, -1, 5, 0},
      {slanted, 3, 7, 5, 1},  {slanted, 3, 8, 5, 0}, {slanted, 3, 3, 5, 1}, {slanted, 3, 2, 5, 0}, {slanted, 3, 1, 5, 0},
      {square, 0, 5, 5, 0},   {nullptr, 4, 5, 5, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PointInIntPolygon(c.x, c.y, c.polygon, c.count), c.inside) << c.x << " " << c.y;
}

}  // namespace
