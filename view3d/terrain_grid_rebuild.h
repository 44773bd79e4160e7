// The rebuild of the terrain height grid that the companions run when their render window is made
// and when the design changes: a fresh all-zero grid over the design's plan extents at its terrain
// cell size (core/kinds/terrain_grid.h), made only while the 3D view is shown.
#pragma once

#include <cstdint>

// Set while the grid came with the design in the exchange file: the rebuilds leave it alone.
extern uint8_t TerrainGridSupplied;

// Whether a rebuild may work now: no grid of the file's and the 3D view's windows made and shown.
// A hidden view runs markStale (the program's "rebuild when shown" flag) and gets false.
bool TerrainGridRebuildWanted(void (*markStale)());

// Frees the old grid (both counts 0), then, with a design and settings, allocates the new one.
// A cell size the profile cannot turn into whole cells (0 or less without terrainCellWhenUnset,
// below 1) or a failed allocation leaves no grid, so the ground is drawn flat.
void RebuildTerrainGridWhenShown(void (*markStale)());
