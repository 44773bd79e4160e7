/*
 * Turns an outline's points and handles in x and z, working out the sine and cosine once for the
 * whole chain.
 */
#include "core/geometry/outline_rotation.h"

#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"

#include <cmath>
#include <initializer_list>

namespace {

// z grows downwards on screen, so a positive angle turns counter-clockwise as seen there.
void Turn(float* x, float* z, double c, double s, float cx, float cz) {
  // Both differences are taken before *x is overwritten, because the new z needs the old x. A
  // quarter turn about zero takes (10, 0) to (0, -10).
  const double dx = *x - cx, dz = *z - cz;
  *x = static_cast<float>(cx + dx * c + dz * s);
  *z = static_cast<float>(cz - dx * s + dz * c);
}

}  // namespace

void RotateOutlineInPlan(ObjectRecord* object, float angle, float centreX, float centreZ) {
  if (!object) return;
  const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    Turn(&p->position[0], &p->position[2], c, s, centreX, centreZ);
    for (float* h : {p->inHandle, p->outHandle})
      if (h[0] != 0.0f || h[2] != 0.0f) Turn(&h[0], &h[2], c, s, 0.0f, 0.0f);
  }
  RecomputeObjectExtents(object);
}
