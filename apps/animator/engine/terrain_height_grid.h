// The animator's terrain height grid: the editor's grid (core/kinds/terrain_grid.h) over the design's
// plan extents at its terrain cell size, zeroed, then raised by the design's topography regions
// (each adds its height step inside its outline, so overlapping regions add up) and lowered by
// its slopes over the whole lot and over lot sections.
#pragma once

#include <cstdint>

#include "apps/animator/engine/render_progress.h"  // the fill's interrupt checks
#include "view3d/terrain_grid_rebuild.h"      // TerrainGridSupplied

// Set when the render window's next press is to rebuild the 3D model (heights were changed
// behind the 3D view's back).
extern uint8_t RebuildOnNextClick;

// A fresh all-zero grid (no grid without a design); without a shown 3D view only the model is
// marked stale. A cell size of 0 or less is taken as 72.
void RebuildTerrainHeightGrid();
// Adds the heights of the topography regions (kind 30) and slopes (62 over the lot, 133 over a
// section) of every floor to the grid, stopping at an interrupt (the heights so far stay).
void FillTerrainHeightGridFromObjects();
