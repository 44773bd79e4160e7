#include "core/roof_planes.h"

#include "core/object.h"

ObjectRecord* FindFirstRoofPlane(ObjectRecord* roof) {
  if (!roof) return nullptr;
  for (ObjectRecord* c = roof->firstChild; c; c = c->next)
    if (c->kind == ObjectKind::RoofPlane) return c;
  return nullptr;
}
