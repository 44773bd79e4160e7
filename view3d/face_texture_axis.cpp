#include "view3d/face_texture_axis.h"

#include <algorithm>

#include "core/custom_texture_size.h"

int SmallestExtentAxis(const OutlineVertex* vertices, int32_t count) {
  if (!vertices || count < 1) return 1;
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
  if (ey <= ex && ey <= ez) return 2;
  if (ez <= ex && ez <= ey) return 1;
  if (ex <= ez && ex <= ey) return 3;
  return 2;
}

void MapFaceTextureCoordinates(RenderItem* item, OutlineVertex* vertices, int32_t count, float height, uint8_t vflag) {
  if (!item || !vertices || count < 1) return;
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
  const int plane = (ex == ez && ey != 0) ? 1 : SmallestExtentAxis(vertices, count);
  // (u, v) from (x, y), (x, z) or (z, y).
  const int ua = plane == 3 ? 2 : 0;
  const int va = plane == 2 ? 2 : 1;
  const float uWidth = hi[ua] - lo[ua] != 0 ? hi[ua] - lo[ua] : 1.0f;
  const float vWidth = hi[va] - lo[va] != 0 ? hi[va] - lo[va] : 1.0f;
  for (int32_t k = 0; k < count; ++k) {
    const float p[3] = {vertices[k].x, vertices[k].y, vertices[k].z};
    vertices[k].u = (p[ua] - lo[ua]) / uWidth;
    if (vflag) vertices[k].v = (p[va] - lo[va]) / vWidth;
  }
  float repeatU = item->look1.repeatU, repeatV = item->look1.repeatV;
  if (item->look1.materialId != 0) GetTextureRepeat(item->look1.materialId, uWidth, height, &repeatU, &repeatV);
  for (SurfaceLook* look : {&item->look1, &item->look2}) {
    look->repeatU = repeatU;
    look->repeatV = repeatV;
  }
}

void SetFaceTextureVSpan(float total, float dy, float start, OutlineVertex* vertices) {
  if (!vertices || total == 0) return;
  if (dy == 0) {
    vertices[0].v = vertices[3].v = 0;
    vertices[1].v = vertices[2].v = 1;
    return;
  }
  vertices[0].v = vertices[3].v = start;
  vertices[1].v = vertices[2].v = dy / total + start;
}
