/*
 * Remakes the height grid in two steps: a gate that asks the host whether its windows exist and
 * are shown, then a free followed by a fresh allocation, which is freed again when it fails.
 */
#include "view3d/terrain_grid_rebuild.h"

#include "core/records/design.h"
#include "core/kinds/terrain_grid.h"
#include "view3d/design_model.h"

uint8_t TerrainGridSupplied = 0;

bool TerrainGridRebuildWanted(void (*markStale)()) {
  const View3DHost& host = CurrentView3DHost();
  if (TerrainGridSupplied || !host.windowsExist || !host.windowsExist()) return false;
  if (!host.renderWindowVisible || !host.renderWindowVisible()) {
    if (markStale) markStale();
    return false;
  }
  return true;
}

void RebuildTerrainGridWhenShown(void (*markStale)()) {
  if (!TerrainGridRebuildWanted(markStale)) return;
  FreeTerrainGrid();
  if (!ActiveDesign || !ActiveDesign->settings) return;
  if (!AllocateTerrainGrid()) FreeTerrainGrid();
}
