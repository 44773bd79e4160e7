/*
 * Answers height questions by turning a plan point into a grid row and column: a search for the
 * span that holds each coordinate, then a blend of four grid points or the height of one. The last
 * two functions work out where whole cells stop short of the site's right and bottom edges, the
 * wall spans building on the ground rectangles' answer. The code reads the shared TerrainGrid and
 * changes nothing in it.
 */
#include "view3d/terrain_heights.h"

#include <algorithm>
#include <cmath>

#include "core/records/design.h"
#include "core/program/profile/view3d.h"
#include "core/kinds/terrain_grid.h"

namespace {

// Start value meaning that no span has held the point yet; GetTerrainHeightAt turns it into 0
// before returning.
constexpr float kNoHeight = -10000.0f;

// Whether v lies in the span [from + index * step, from + (index + 1) * step].
bool InSpan(float v, float from, float step, int index) {
  // Both ends count, so a point on a shared line lies in two spans and FindSpan takes the lower:
  // from 0 in steps of 10, x = 20 gives index 1.
  return v >= from + index * step && v <= from + (index + 1) * step;
}

// The first of 0 .. last whose span holds v, or -1.
int FindSpan(float v, float from, float step, int last) {
  for (int i = 0; i <= last; ++i)
    if (InSpan(v, from, step, i)) return i;
  return -1;
}

}  // namespace

float GetTerrainHeightAt(float x, float z) {
  const DesignSettings* s = ActiveSettings();
  if (!HasTerrainGrid() || !s) return 0.0f;
  const float top = s->planTop, left = s->planLeft, bottom = s->planBottom, right = s->planRight;
  const float cell = s->terrainGridValue;
  if (!(cell > 0.0f)) return 0.0f;
  const int rows = TerrainGrid.rows, columns = TerrainGrid.columns;
  float h = kNoHeight;
  if (z < top || z > bottom) {
    // Beyond the top or bottom edge: the edge row's height at the point's column.
    h = 0.0f;
    if (left < x && x < right) {
      const int j = FindSpan(x, left, cell, columns);
      if (j >= 0) h = TerrainGridHeight(z < top ? 0 : rows, j);
    }
  } else if (x < left || x > right) {
    // Beyond the left or right edge: the edge column's height at the point's row.
    h = 0.0f;
    if (top < z && z < bottom) {
      const int i = FindSpan(z, top, cell, rows);
      if (i >= 0) h = TerrainGridHeight(i, x < left ? 0 : columns);
    }
  } else {
    for (int i = 0; i <= rows; ++i) {
      if (!InSpan(z, top, cell, i)) continue;
      const int j = FindSpan(x, left, cell, columns);
      if (j < 0) continue;
      // Only here do all four corners exist. A site 25 deep in cells of 10 has 2 rows, and index 2
      // is the strip from 20 on, with no row 3 to read.
      if (j < columns && i < rows) {
        const float fx = (x - (left + j * cell)) / cell;
        const float fz = (z - (top + i * cell)) / cell;
        const float h00 = TerrainGridHeight(i, j), h01 = TerrainGridHeight(i, j + 1);
        const float h10 = TerrainGridHeight(i + 1, j), h11 = TerrainGridHeight(i + 1, j + 1);
        const float a = h00 + (h01 - h00) * fx;
        const float b = h00 + (h10 - h00) * fz;
        // The same blend taken in both orders, then averaged. For corner heights 0, 10, 20, 30 and
        // the cell's centre, a = 5, b = 10, and e and f are both 15.
        const float e = b + fx * ((h01 + (h11 - h01) * fz) - b);
        const float f = a + fz * ((h10 + (h11 - h10) * fx) - a);
        h = (e + f) / 2.0f;
        break;
      }
      // On the last line of grid points: the highest of the rows met.
      h = std::max(h, TerrainGridHeight(i, j));
    }
  }
  if (h == kNoHeight) h = 0.0f;
  return 0.0f - h;
}

bool IsTerrainFlat() {
  if (!HasTerrainGrid()) return true;
  const int64_t points = (int64_t(TerrainGrid.rows) + 1) * (int64_t(TerrainGrid.columns) + 1);
  for (int64_t k = 0; k < points; ++k)
    if (TerrainGrid.heights[k] != 0.0f) return false;
  return true;
}

int GroundBeyondGrid(const DesignSettings* s, float rects[2][4]) {
  if (!s || !CurrentView3DProfile().groundBeyondGrid || !HasTerrainGrid()) return 0;
  const float cell = std::trunc(s->terrainGridValue);
  // Written as a negated comparison so that a NaN cell size is turned away too.
  if (!(cell >= 1.0f)) return 0;
  const float left = s->planLeft, top = s->planTop, right = s->planRight, bottom = s->planBottom;
  const float gridRight = left + cell * float(TerrainGrid.columns);
  const float gridBottom = top + cell * float(TerrainGrid.rows);
  int n = 0;
  if (gridRight < right) {
    const float r[4] = {gridRight, top, right, bottom};
    std::copy(r, r + 4, rects[n++]);
  }
  if (gridBottom < bottom) {
    const float r[4] = {left, gridBottom, std::min(gridRight, right), bottom};
    // With no whole column gridRight equals left, and the first rectangle already covers the site.
    if (r[2] > r[0]) std::copy(r, r + 4, rects[n++]);
  }
  return n;
}

bool SoilWallBeyondGrid(const DesignSettings* s, int edge, float span[4]) {
  float rects[2][4];
  if (GroundBeyondGrid(s, rects) == 0) return false;
  const float cell = std::trunc(s->terrainGridValue);
  const float left = s->planLeft, top = s->planTop, right = s->planRight, bottom = s->planBottom;
  const float gridRight = std::min(right, left + cell * float(TerrainGrid.columns));
  const float gridBottom = std::min(bottom, top + cell * float(TerrainGrid.rows));
  float a[4] = {0, 0, 0, 0};
  switch (edge) {
    case 0: a[0] = gridRight, a[1] = top, a[2] = right, a[3] = top; break;
    case 1: a[0] = left, a[1] = gridBottom, a[2] = left, a[3] = bottom; break;
    // The far edges: wholly beyond the grid unless it reaches them, then past its corner.
    case 2: a[0] = gridBottom < bottom ? left : gridRight, a[1] = bottom, a[2] = right, a[3] = bottom; break;
    case 3: a[0] = right, a[1] = gridRight < right ? top : gridBottom, a[2] = right, a[3] = bottom; break;
    default: return false;
  }
  // An empty or reversed span means that the grid reaches along this edge; span is then left
  // unwritten.
  if (!(a[2] - a[0] > 0.0f || a[3] - a[1] > 0.0f)) return false;
  std::copy(a, a + 4, span);
  return true;
}
