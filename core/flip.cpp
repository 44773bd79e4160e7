/*
 * Mirrors an object's selected points in place about FlipCentre, then flips its mesh and brings
 * extents, outline bounds and row values in line with the new positions.
 */
#include "core/flip.h"

#include "core/design.h"
#include "core/group.h"
#include "core/mapping_bounds.h"
#include "core/curve_rows.h"
#include "core/mesh.h"
#include "core/outline.h"

#include <utility>

float FlipCentre[2] = {0.0f, 0.0f};

void FlipObjectTree(ObjectRecord* object, bool firstAxis) {
  DesignSettings* settings = ActiveSettings();
  if (!object || !settings) return;
  // The view decides which coordinate each screen axis stands for: orientation 1 shows x and y, 3
  // shows z and y, and every other value the plan's x and z.
  int axis;
  switch (settings->viewOrientation) {
    case 1: axis = firstAxis ? 0 : 1; break;
    case 3: axis = firstAxis ? 2 : 1; break;
    default: axis = firstAxis ? 0 : 2; break;
  }
  float centre = firstAxis ? FlipCentre[0] : FlipCentre[1];
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    if (!p->selected) continue;
    if (object->kind == ObjectKind::Wall) {
      std::swap(p->materials[0], p->materials[1]);
      std::swap(p->valuePairs[0], p->valuePairs[1]);
      std::swap(p->colourA, p->colourB);
      std::swap(p->sides[0], p->sides[1]);
    }
    // Reflection about the centre: with centre 10, a point at 4 moves to 16. The handles are
    // offsets from their point, so only their sign changes.
    p->position[axis] = 2 * centre - p->position[axis];
    p->inHandle[axis] = -p->inHandle[axis];
    p->outHandle[axis] = -p->outHandle[axis];
  }
  FlipMeshAboutSelection(object, firstAxis);
  // These steps read the outline, so they come after the loop has moved the points.
  RecomputeObjectExtents(object);
  ComputeOutlineBounds(object);
  AssignRowValuesToPoints(object);
  object->rebuild3D = 1;
}
