#include "view3d/face_texture_axis.h"

#include <algorithm>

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
