/*
 * Counts the polygon edges that a ray from the point towards larger x meets; an odd count means
 * inside.
 */
#include "core/geometry/point_in_polygon.h"

#include <algorithm>

int16_t PointInIntPolygon(int32_t px, int32_t py, const int32_t* corners, int32_t count) {
  if (!corners || count < 1) return 0;
  int crossings = 0;
  for (int32_t j = 0; j < count; ++j) {
    const int32_t i = j == 0 ? count - 1 : j - 1;
    const double x1 = corners[2 * i], y1 = corners[2 * i + 1];
    const double x2 = corners[2 * j], y2 = corners[2 * j + 1];
    if (y1 == y2) continue;  // horizontal edges never cross
    // Taking only the larger y end counts a corner between two rising edges once, not twice.
    if (!(py > std::min(y1, y2) && py <= std::max(y1, y2) && px <= std::max(x1, x2))) continue;
    if (x1 != x2) {
      const double cross = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
      if (px > static_cast<int32_t>(cross + 0.5)) continue;
    }
    ++crossings;
  }
  return crossings % 2 ? 1 : 0;
}
