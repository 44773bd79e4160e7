/*
 * Chooses the axis a face is projected along and lays texture coordinates and repeats on it. The
 * thinnest side of the bounding box decides, as code 1 for z, 2 for y and 3 for x. Mapping has two
 * steps: u and v run from 0 to 1 over the face, then both looks of the item get the repeats,
 * either looked up in the texture table or worked out from a scale prepared once for the material.
 */
#include "view3d/face_texture_axis.h"

#include <algorithm>

#include "core/appearance/custom_texture_size.h"

namespace {

// The rule of both forms over the points' extents: `at(k, i)` is coordinate i of point k.
template <typename At>
int SmallestExtentOf(int32_t count, At at, float limit = 0.0f) {
  // Point 0 is read at once, so callers rule out a count below 1.
  float lo[3] = {at(0, 0), at(0, 1), at(0, 2)};
  float hi[3] = {lo[0], lo[1], lo[2]};
  // With a limit the box starts as the empty box of that size grown by the first point.
  if (limit > 0.0f)
    for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], limit), hi[i] = std::max(hi[i], -limit);
  for (int32_t k = 1; k < count; ++k)
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], at(k, i));
      hi[i] = std::max(hi[i], at(k, i));
    }
  const float ex = hi[0] - lo[0], ey = hi[1] - lo[1], ez = hi[2] - lo[2];
  // Ties go to y, then z: extents 4, 4, 9 give 2, and 4, 9, 4 give 1. The last return is reached
  // when an extent is not a number.
  if (ey <= ex && ey <= ez) return 2;
  if (ez <= ex && ez <= ey) return 1;
  if (ex <= ez && ex <= ey) return 3;
  return 2;
}

}  // namespace

int SmallestExtentAxis(const OutlineVertex* vertices, int32_t count) {
  if (!vertices || count < 1) return 1;
  return SmallestExtentOf(count, [vertices](int32_t k, int i) {
    const OutlineVertex& v = vertices[k];
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
  });
}

int SmallestExtentAxisOfPoints(const float* points, int32_t count) {
  if (!points || count < 1) return 1;
  return SmallestExtentOf(count, [points](int32_t k, int i) { return points[3 * k + i]; });
}

int16_t TriangleProjectionCode(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3,
                               float z3) {
  const float corners[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
  // The limit tells beyond 32000: three points at x = 40000 get an x extent of 8000 instead of 0.
  return static_cast<int16_t>(
      SmallestExtentOf(3, [&corners](int32_t k, int i) { return corners[3 * k + i]; }, 32000.0f));
}

namespace {

// u and v from 0 to 1 over the face in its plane; the u width.
float MapFace(OutlineVertex* vertices, int32_t count, uint8_t vflag) {
  float lo[3] = {vertices[0].x, vertices[0].y, vertices[0].z};
  float hi[3] = {lo[0], lo[1], lo[2]};
  for (int32_t k = 1; k < count; ++k) {
    const float p[3] = {vertices[k].x, vertices[k].y, vertices[k].z};
    for (int i = 0; i < 3; ++i) {
      lo[i] = std::min(lo[i], p[i]);
      hi[i] = std::max(hi[i], p[i]);
    }
  }
  const float ex = hi[0] - lo[0], ey = hi[1] - lo[1], ez = hi[2] - lo[2];
  // A box as wide as it is deep, with some height, is mapped upright: extents 5, 2, 5 would give 2
  // by the thinnest rule, but v has to follow the height.
  const int plane = (ex == ez && ey != 0) ? 1 : SmallestExtentAxis(vertices, count);
  // (u, v) from (x, y), (x, z) or (z, y).
  const int ua = plane == 3 ? 2 : 0;
  const int va = plane == 2 ? 2 : 1;
  // A side of no extent counts as 1, so the division holds and its u or v becomes 0.
  const float uWidth = hi[ua] - lo[ua] != 0 ? hi[ua] - lo[ua] : 1.0f;
  const float vWidth = hi[va] - lo[va] != 0 ? hi[va] - lo[va] : 1.0f;
  for (int32_t k = 0; k < count; ++k) {
    const float p[3] = {vertices[k].x, vertices[k].y, vertices[k].z};
    vertices[k].u = (p[ua] - lo[ua]) / uWidth;
    if (vflag) vertices[k].v = (p[va] - lo[va]) / vWidth;
  }
  return uWidth;
}

void SetRepeats(RenderItem* item, float repeatU, float repeatV) {
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    look->repeatU = repeatU;
    look->repeatV = repeatV;
  }
}

}  // namespace

void MapFaceTextureCoordinates(RenderItem* item, OutlineVertex* vertices, int32_t count, float height, uint8_t vflag) {
  if (!item || !vertices || count < 1) return;
  const float uWidth = MapFace(vertices, count, vflag);
  // For material 0 the repeats of look1 stay and are copied to look2.
  float repeatU = item->look1.repeatU, repeatV = item->look1.repeatV;
  if (item->look1.materialId != 0) GetTextureRepeat(item->look1.materialId, uWidth, height, &repeatU, &repeatV);
  SetRepeats(item, repeatU, repeatV);
}

TextureRepeatScale TextureRepeatScaleOf(int32_t materialId) {
  TextureRepeatScale scale;
  if (materialId == 0) return scale;
  // The table's factor is the face's size over the texture's, or 1 for a texture of no size:
  // asked at two sizes, it shows which.
  float u1 = 1, v1 = 1, u2 = 1, v2 = 1;
  GetTextureRepeat(materialId, 1, 1, &u1, &v1);
  GetTextureRepeat(materialId, 2, 2, &u2, &v2);
  // Answers of 0.25 and 0.5 are linear, 1 and 1 a constant. The inequality rules out 0 and 0,
  // which would pass the doubling too.
  scale.uLinear = u2 == 2 * u1 && u1 != u2;
  scale.vLinear = v2 == 2 * v1 && v1 != v2;
  scale.u = u1;
  scale.v = v1;
  return scale;
}

void MapFaceTextureCoordinates(RenderItem* item, OutlineVertex* vertices, int32_t count, float height, uint8_t vflag,
                               const TextureRepeatScale& scale) {
  if (!item || !vertices || count < 1) return;
  const float uWidth = MapFace(vertices, count, vflag);
  if (item->look1.materialId == 0) {
    SetRepeats(item, item->look1.repeatU, item->look1.repeatV);
    return;
  }
  // A width of 12 at a scale of 0.25 gives 3 repeats. The scale must belong to look1's material,
  // which is not checked here.
  SetRepeats(item, scale.uLinear ? uWidth * scale.u : scale.u, scale.vLinear ? height * scale.v : scale.v);
}

void SetFaceTextureVSpan(float total, float dy, float start, OutlineVertex* vertices) {
  if (!vertices || total == 0) return;
  // A dy of 0 stands for the full span, whatever the start. Four vertices are needed.
  if (dy == 0) {
    vertices[0].v = vertices[3].v = 0;
    vertices[1].v = vertices[2].v = 1;
    return;
  }
  vertices[0].v = vertices[3].v = start;
  // With total 10, dy 4 and start 0.5, v ends at 0.9.
  vertices[1].v = vertices[2].v = dy / total + start;
}
