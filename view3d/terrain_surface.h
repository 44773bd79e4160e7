// The surroundings of every frame: the ground of the site (the terrain of the design's height
// grid, or flat at height 0), the soil skirt under it and the sky behind everything. Drawn in
// immediate mode in the current rendering style with the caller's camera (the sky sets its own).
#pragma once

#include <cstdint>

// The terrain grid as one polygon per cell, cells under a terrain cutter left out or trimmed;
// the flat ground when the design names no topography file, the topography is hidden or the
// grid is absent, flat or unusable.
void DrawTerrainSurface();
// The site at height 0.
void DrawFlatGround();
// The soil block 5000 deep under the ground: walls along the site, or along the grid's border.
void DrawGroundSkirt();
// The sky quad in a box of +-100 (projection and model view are left so); with the jitter flag
// shifted by the pass's sub-pixel jitter.
void DrawSkyBackground(int16_t jitter, int16_t pass);
// The entry of the jitter table a pass uses: counts other than 4, 8, 15 and 24 use the 8-pass
// table, and the pass wraps round the table's length.
int32_t SkyJitterIndex(int32_t passes, int32_t pass);
