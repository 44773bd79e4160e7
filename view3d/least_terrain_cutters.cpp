/*
 * Stands in for the terrain cutters with fixed answers: no cell overlaps a cutter and no trimming
 * curve is added.
 */
#include "view3d/least_terrain_cutters.h"

// Nothing cuts the terrain yet.
void MarkTerrainCutoutObjects() {}
void ClearTerrainCutoutMarks() {}
bool AnyObjectOverlapsBox(const OutlineVertex&, const OutlineVertex&, const OutlineVertex&, const OutlineVertex&,
                          uint8_t* inside) {
  // Cleared so that the caller reads a definite value.
  if (inside) *inside = 0;
  return false;
}
void AddTerrainTrimCurves(GLUnurbs*, const OutlineVertex&, const OutlineVertex&, const OutlineVertex&,
                          const OutlineVertex&) {}
