#include "view3d/object_outline.h"

#include "core/object.h"
#include "core/outline.h"

// Least form: a crossing count over the outline points as they stand (curves not sampled).
bool IsPointInObjectOutline(float x, float z, const ObjectRecord* object) {
  if (!object) return false;
  if (x < object->box[1] || x > object->box[4] || z < object->box[2] || z > object->box[5]) return false;
  const OutlinePoint* first = object->firstPoint;
  if (!first) return false;
  bool inside = false;
  int32_t n = 0;
  for (const OutlinePoint* p = first; p && n < object->pointCount; p = p->next, ++n) {
    const OutlinePoint* q = p->next && n + 1 < object->pointCount ? p->next : first;
    const float x1 = p->position[0], z1 = p->position[2], x2 = q->position[0], z2 = q->position[2];
    if ((z1 > z) != (z2 > z) && x < x1 + (z - z1) * (x2 - x1) / (z2 - z1)) inside = !inside;
  }
  return inside;
}
