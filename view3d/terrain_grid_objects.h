// Terrain grid objects: objects of kind 10 and sub-kind 173 that carry their own grid of heights
// as outline points, (columns + 1) x (rows + 1) of them in row-major order, vertex (row i,
// column j) at x = cell width x j, z = cell depth x i in the object's frame. Their render item
// holds one four-vertex face per cell, row by row. The final render draws them with smoothed,
// sun-shaded vertex colours.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"
#include "view3d/sun_shading.h"

inline constexpr int32_t kSubKindTerrainGrid = 173;

// The grid's size: columns in the object's kind word, rows in its alignment word, cell width
// and depth (3D units) in its first two kind values.
int32_t TerrainGridColumns(const ObjectRecord* grid);
int32_t TerrainGridRows(const ObjectRecord* grid);
bool IsTerrainGridObject(const ObjectRecord* object);

// Immediate-mode drawing of an item whose owner is a terrain grid object; the flag has no
// effect. At most columns x rows faces are drawn, faces without four vertices are passed over.
void DrawTerrainMesh(RenderItem* item, int32_t flag);

// Fills the (rows + 1) x (columns + 1) colour grid (row-major) from the base colour: each vertex
// but those of the last row and column shaded by the plane through it and its two next
// neighbours, given the design's contrast and brightness (style 4: blended between the two
// single-colour-style colours), then averaged over its 5 x 5 neighbourhood in 8-bit values.
// Nothing when the object's point count is not (columns + 1) x (rows + 1).
void ShadeTerrainGridColours(Colour16* grid, const Colour16& base, int32_t columns, int32_t rows, float cellWidth,
                             float cellDepth, const ObjectRecord* object);

// The factor of an object plane for a texture size n: n / 18 up to 18, 18 / n above; 1 for a
// size of 0 or below.
float TerrainPlaneFactor(float n);
