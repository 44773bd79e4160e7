/*
 * Tests the box first as a cheap way out, then copies the outline points into a temporary vertex
 * array for the polygon test.
 */
#include "view3d/object_outline.h"

#include <cstdlib>

#include "core/records/object.h"
#include "core/records/outline.h"
#include "view3d/tessellation.h"

bool IsPointInObjectOutline(float x, float z, const ObjectRecord* object) {
  if (!object) return false;
  if (x < object->box[1] || x > object->box[4] || z < object->box[2] || z > object->box[5]) return false;
  if (object->pointCount <= 0) return false;
  auto* corners = static_cast<OutlineVertex*>(std::calloc(size_t(object->pointCount), sizeof(OutlineVertex)));
  if (!corners) return false;
  int32_t n = 0;
  for (const OutlinePoint* p = object->firstPoint; p && n < object->pointCount; p = p->next, ++n) {
    // The polygon test works in x and y, so plan z goes into y.
    corners[n].x = p->position[0];
    corners[n].y = p->position[2];
  }
  // A list that ends early passes just the corners filled.
  const bool inside = IsPointInVertexPolygon(x, z, corners, n) == 1;
  std::free(corners);
  return inside;
}
