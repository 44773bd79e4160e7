// The projection plane of a face's generated texture coordinates: the axis along which the face
// is thinnest.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

// 1: (u, v) from (x, y), a face across z; 2: from (x, z), a horizontal face; 3: from (z, y), a
// face across x. The smallest of the x, y and z extents decides, ties going to y, then z, then x;
// 1 for a null array or a count below 1.
int SmallestExtentAxis(const OutlineVertex* vertices, int32_t count);
