// Point-in-polygon test on integer points.
#pragma once

#include <cstdint>

// 1 when (px, py) lies inside the polygon of `count` corners (x, y pairs) by the crossing
// count, 0 otherwise and for a count below 1 or a null polygon.
int16_t PointInIntPolygon(int32_t px, int32_t py, const int32_t* corners, int32_t count);
