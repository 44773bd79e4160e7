/*
 * Owns the process-wide height grid and sizes it from the active design's settings.
 * AllocateTerrainGrid turns the site spans into cell counts and hands them to ResizeTerrainGrid,
 * which allocates the zeroed heights. Both free the old grid first, so a refusal leaves no grid.
 */
#include "core/kinds/terrain_grid.h"

#include <cmath>
#include <cstdlib>

#include "core/records/design.h"
#include "core/program/profile/model.h"

TerrainHeightGrid TerrainGrid = {nullptr, 0, 0};
uint8_t TerrainGridPresent = 0;

void FreeTerrainGrid() {
  std::free(TerrainGrid.heights);
  TerrainGrid = {nullptr, 0, 0};
}

bool ResizeTerrainGrid(int32_t rows, int32_t columns) {
  FreeTerrainGrid();
  if (rows < 0 || columns < 0) return false;
  // In 64 bits the product cannot overflow: even the largest counts give 2^62.
  const int64_t points = (int64_t(rows) + 1) * (int64_t(columns) + 1);
  if (points > kMaxTerrainGridPoints) return false;
  auto* heights = static_cast<float*>(std::calloc(size_t(points), sizeof(float)));
  if (!heights) return false;
  TerrainGrid = {heights, rows, columns};
  return true;
}

namespace {

// (int)span / cell, truncated; -1 when that is no usable count.
int32_t CellCount(float span, float cell) {
  // The limit keeps the conversion to int32_t below in range.
  if (!std::isfinite(span) || std::fabs(span) > 2e9f) return -1;
  const double count = double(int32_t(span)) / cell;
  if (!(count >= 0.0) || count > double(kMaxTerrainGridPoints)) return -1;
  return int32_t(count);
}

}  // namespace

bool AllocateTerrainGrid() {
  FreeTerrainGrid();
  const DesignSettings* s = ActiveSettings();
  if (!s) return false;
  float cell = s->terrainGridValue;
  const float unset = CurrentModelProfile().terrainCellWhenUnset;
  // Replaced before the check for 1, so a profile value below 1 is refused as well.
  if (unset > 0 && std::isfinite(cell) && cell <= 0) cell = unset;
  // The cells are whole units: a size below 1 would make cells of no size.
  if (!std::isfinite(cell) || !(cell >= 1.0f)) return false;
  const int32_t rows = CellCount(s->planBottom - s->planTop, cell);
  const int32_t columns = CellCount(s->planRight - s->planLeft, cell);
  if (rows < 0 || columns < 0) return false;
  return ResizeTerrainGrid(rows, columns);
}

bool HasTerrainGrid() {
  TerrainGridPresent = TerrainGrid.heights != nullptr;
  return TerrainGridPresent != 0;
}
