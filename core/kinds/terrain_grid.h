// The terrain height grid of the active design: a regular grid of ground heights over the site
// rectangle of its settings, filled by the topography reader (or left all zero). Process-wide; it
// belongs to whichever design is active.
#pragma once

#include <cstdint>

// (rows + 1) x (columns + 1) heights in 3D units, positive upwards, row-major: grid point
// (row i, column j) is heights[i * (columns + 1) + j]. Row i runs along z from the site's top
// (smallest z) in steps of the terrain cell size, column j along x from its left.
struct TerrainHeightGrid {
  float* heights;  // owned; null when there is no grid
  int32_t rows;
  int32_t columns;
};

extern TerrainHeightGrid TerrainGrid;
// The last answer of HasTerrainGrid.
extern uint8_t TerrainGridPresent;

// More grid points than this are refused (the counts may come from a file).
inline constexpr int64_t kMaxTerrainGridPoints = int64_t(1) << 24;

// Frees the grid, then, with an active design with settings, makes an all-zero grid sized from
// the site rectangle and the terrain cell size: rows = (int)(bottom - top) / cell size and
// columns = (int)(right - left) / cell size, both truncated. False (no grid) when there is no
// design, the cell size is below 1, the counts are negative or too large, or memory runs out. A
// cell size of 0 or less is the profile's terrainCellWhenUnset when it has one.
bool AllocateTerrainGrid();
// Replaces the grid by an all-zero one of the given cell counts (the topography reader then fills
// the heights). Refused (false, the grid freed) for negative counts or more than
// kMaxTerrainGridPoints points.
bool ResizeTerrainGrid(int32_t rows, int32_t columns);
// Frees the heights; both counts become 0.
void FreeTerrainGrid();
// Whether the heights exist (recorded in TerrainGridPresent).
bool HasTerrainGrid();
// The height of grid point (row, column); the caller keeps within the counts.
inline float TerrainGridHeight(int32_t row, int32_t column) {
  return TerrainGrid.heights[int64_t(row) * (TerrainGrid.columns + 1) + column];
}
