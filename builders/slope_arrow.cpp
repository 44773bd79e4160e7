#include "builders/slope_arrow.h"

#include "core/object.h"

bool HasSlopeArrowChild(ObjectRecord* roof) { return FindSlopeArrow(roof) != nullptr; }

ObjectRecord* FindSlopeArrow(ObjectRecord* roof) {
  if (!roof) return nullptr;
  for (ObjectRecord* c = roof->firstChild; c; c = c->next)
    if (c->kind == ObjectKind::RoofPlane) return c;
  return nullptr;
}
