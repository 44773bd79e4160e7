/*
 * Walks a roof's direct children in list order, stopping at the first match.
 */
#include "core/kinds/roof_planes.h"

#include "core/records/object.h"

ObjectRecord* FindFirstRoofPlane(ObjectRecord* roof) {
  if (!roof) return nullptr;
  for (ObjectRecord* c = roof->firstChild; c; c = c->next)
    if (c->kind == ObjectKind::RoofPlane) return c;
  return nullptr;
}
