#include "core/geometry/outline_vertices.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool IsZero(const float* v) { return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f; }

}  // namespace

void FreeIfSet(void* block) {
  if (block) std::free(block);
}

namespace {

// The vertices an array made by these routines has room for: the count rounded up to a power
// of two (one for an empty array, which BuildCurveOutlineVertices starts with). The room follows
// from the count alone, so the arrays carry no size of their own and an append reallocates only
// when the count passes a power of two: a part of many thousand vertices is built in a few
// dozen reallocations rather than one a vertex.
size_t RoomFor(size_t count) { return count <= 1 ? 1 : std::bit_ceil(count); }

}  // namespace

bool AppendOutlineVertex(OutlineVertex** array, float x, float y, float z, int32_t* usedBytes, int16_t tag, float u,
                         float v) {
  if (!array || !usedBytes || *usedBytes < 0) return false;
  const size_t count = size_t(*usedBytes) / sizeof(OutlineVertex);
  if (count >= size_t(INT32_MAX / int32_t(sizeof(OutlineVertex)))) return false;
  if (!*array || count + 1 > RoomFor(count)) {
    void* grown = std::realloc(*array, RoomFor(count + 1) * sizeof(OutlineVertex));
    if (!grown) {
      std::free(*array);
      *array = nullptr;
      return false;
    }
    *array = static_cast<OutlineVertex*>(grown);
  }
  *usedBytes += int32_t(sizeof(OutlineVertex));
  OutlineVertex& slot = (*array)[count];
  slot.x = x;
  slot.y = y;
  slot.z = z;
  slot.hiddenEdge = tag;
  slot.u = u;
  slot.v = v;
  return true;
}

void AppendOutlineSpan(OutlineVertex** array, const OutlinePoint* from, const OutlinePoint* to, int32_t* usedBytes,
                       int32_t* added) {
  if (!from || !to || !array || !*array || !usedBytes || !added) return;
  const DesignSettings* s = ActiveSettings();
  if (!s) return;
  *added = 0;
  if ((IsZero(from->outHandle) && IsZero(to->inHandle)) || NavigationFlag) {
    if (AppendOutlineVertex(array, from->position[0], from->position[1], from->position[2], usedBytes, 0,
                            PointMappingU(from), PointMappingV(from)))
      *added = 1;
    return;
  }
  const ObjectRecord* owner = from->owner;
  if (!owner) return;
  // The mapping rectangle: v minimum, u minimum, v maximum, u maximum.
  const float* rect = owner->mappingRects[1];
  float du = rect[3] - rect[1];
  float dv = rect[2] - rect[0];
  if (du == 0.0f) du = 1.0f;
  if (dv == 0.0f) dv = 1.0f;
  const float steps = s->CurveSteps > 0 ? float(s->CurveSteps) : 10.0f;
  const float dt = 1.0f / steps;
  float c[3][4];
  for (int axis = 0; axis < 3; ++axis)
    HermiteCoefficients(from->position[axis], from->outHandle[axis], to->position[axis], to->inHandle[axis],
                        &c[axis][0], &c[axis][1], &c[axis][2], &c[axis][3]);
  float u = 0.0f, v = 0.0f;
  for (float t = 0.0f; t <= 1.01f - dt; t += dt) {
    float p[3];
    for (int axis = 0; axis < 3; ++axis) p[axis] = EvaluateCubic(c[axis][0], c[axis][1], c[axis][2], c[axis][3], t, t * t, t * t * t);
    switch (owner->mappingPlane) {
      case 1: u = (p[0] - rect[1]) / du, v = (p[1] - rect[0]) / dv; break;
      case 2: u = (p[0] - rect[1]) / du, v = (p[2] - rect[0]) / dv; break;
      case 3: u = (p[2] - rect[1]) / du, v = (p[1] - rect[0]) / dv; break;
      default: break;  // the previous sample's u and v
    }
    if (!AppendOutlineVertex(array, p[0], p[1], p[2], usedBytes, 0, u, v)) return;
    ++*added;
  }
}

OutlineVertex* BuildCurveOutlineVertices(OutlinePoint* first, int32_t* count) {
  if (!first || !count || *count <= 2) return nullptr;
  const int32_t n = *count;
  *count = 0;
  auto* array = static_cast<OutlineVertex*>(std::calloc(1, sizeof(OutlineVertex)));
  if (!array) return nullptr;
  int32_t used = 0;
  OutlinePoint* point = first;
  for (int32_t i = 0; i < n - 1 && point->next && array; ++i) {
    int32_t added = 0;
    AppendOutlineSpan(&array, point, point->next, &used, &added);
    *count += added;
    point = point->next;
  }
  if (point && array) {
    int32_t added = 0;
    AppendOutlineSpan(&array, point, first, &used, &added);
    *count += added;
  }
  return array;
}
