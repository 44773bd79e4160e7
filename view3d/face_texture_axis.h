// The projection plane of a face's generated texture coordinates: the axis along which the face
// is thinnest.
#pragma once

#include <cstdint>

#include "view3d/render_items.h"

// 1: (u, v) from (x, y), a face across z; 2: from (x, z), a horizontal face; 3: from (z, y), a
// face across x. The smallest of the x, y and z extents decides, ties going to y, then z, then x;
// 1 for a null array or a count below 1.
int SmallestExtentAxis(const OutlineVertex* vertices, int32_t count);
// The same over `count` points of three floats each (x, y, z).
int SmallestExtentAxisOfPoints(const float* points, int32_t count);
// The projection code of a triangle by the same rule (2 thinnest along y, 1 along z, 3 along x,
// ties in that order), its box started at the first corner with each coordinate held within
// -32000..32000 (a minimum never above 32000, a maximum never below -32000) and grown by the
// other two as they are.
int16_t TriangleProjectionCode(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                               float z3);

// Texture coordinates of a face's vertices in its projection plane (the plane above, but 1 when
// the x and z extents are equal and the y extent is not 0): u (and, with `vflag`, v) from 0 to 1
// over the face, a width of 0 taken as 1; the item's repeat factors for a face as wide as the u
// run and `height` high with its first material.
void MapFaceTextureCoordinates(RenderItem* item, OutlineVertex* vertices, int32_t count, float height, uint8_t vflag);
// The repeat factors of one material for any face size, asked of the texture table once: a sweep
// maps many faces of one material.
struct TextureRepeatScale {
  float u = 1, v = 1;  // per unit of width and height when linear, else the factor itself
  bool uLinear = false, vLinear = false;
};
TextureRepeatScale TextureRepeatScaleOf(int32_t materialId);
void MapFaceTextureCoordinates(RenderItem* item, OutlineVertex* vertices, int32_t count, float height, uint8_t vflag,
                               const TextureRepeatScale& scale);
// The v of a four-vertex band of a profile whose whole height is `total`: the edge `dy` high runs
// from `start` (first and fourth vertices) to start + dy / total (second and third); a flat edge
// runs from 0 to 1. Nothing for a total of 0.
void SetFaceTextureVSpan(float total, float dy, float start, OutlineVertex* vertices);
