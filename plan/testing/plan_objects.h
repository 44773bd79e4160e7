// Builders of small plan designs for tests and benchmarks: plain outlines and walls with their
// generated bodies, and the view transform of the top plan view.
#pragma once

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/view_transform.h"
#include "plan/plan_canvas.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

namespace plan_testing {

inline constexpr int32_t kSubtypeRoom = 54;

// The view transform of the top plan view with no scrolling.
inline void ResetPlanTransform() {
  ResetViewTransform();
  ViewTransform.origin[1] = 0.0f;
  ViewTransformState& v = ViewTransform;
  ComputeViewAnglesAndPlane(v.tiltAngle, v.rotationAngle, &v.cosTilt, &v.sinTilt, &v.cosRotation, &v.sinRotation, 0);
  PlanScrollOffsets[0] = PlanScrollOffsets[1] = 0.0f;
}

inline ObjectRecord* MakeOutline(int16_t kind, std::initializer_list<std::pair<float, float>> points, bool closed,
                                 LayerRecord* floor) {
  const RGB16 black = {0, 0, 0};
  ObjectRecord* o = CreateObject(kind, closed ? 1 : 0, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, nullptr);
  if (!o) return nullptr;
  o->rows = 1;
  for (const auto& [x, z] : points) AppendOutlinePoint(CreatePointAt(x, 0.0f, z), o);
  o->planCategories = PlanFloor;
  if (floor) AppendObjectToLayer(o, floor);
  return o;
}

// A wall along the given corners with its generated body: the footprint of thickness `t`
// (plan points) around the centre line, one closed outline (a ring for a closed wall, joined
// at its first corner so that the fill leaves the inside open).
inline ObjectRecord* MakeWall(LayerRecord* floor, std::initializer_list<std::pair<float, float>> corners, bool closed,
                              float t, int32_t subtype = kSubtypeRoom) {
  ObjectRecord* wall = MakeOutline(ObjectKind::Wall, corners, closed, nullptr);
  if (!wall) return nullptr;
  wall->subtype = subtype;
  wall->width = t / 2.0f;  // inches: two plan points each at the default scale
  const float h = t / 2.0f;
  std::vector<std::pair<float, float>> c(corners);
  std::vector<std::pair<float, float>> ring;
  if (closed && c.size() == 4) {
    const float l = c[0].first, top = c[0].second, r = c[2].first, b = c[2].second;
    ring = {{l - h, top - h}, {r + h, top - h}, {r + h, b + h}, {l - h, b + h}, {l - h, top - h},
            {l + h, top + h}, {l + h, b - h}, {r - h, b - h}, {r - h, top + h}, {l + h, top + h}};
  } else {
    const float x0 = c.front().first, z0 = c.front().second, x1 = c.back().first, z1 = c.back().second;
    if (z0 == z1) ring = {{x0, z0 - h}, {x1, z0 - h}, {x1, z0 + h}, {x0, z0 + h}};
    else ring = {{x0 - h, z0}, {x0 + h, z0}, {x1 + h, z1}, {x1 - h, z1}};
  }
  const RGB16 black = {0, 0, 0};
  ObjectRecord* body = CreateObject(ObjectKind::WallBodyClosed, 1, 1, &black, &black, 1.0f, 0, 0, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr);
  body->rows = 1;
  body->subtype = kSubtypeWallBody;
  for (const auto& [x, z] : ring) AppendOutlinePoint(CreatePointAt(x, 0.0f, z), body);
  body->kindPointer = wall;
  wall->kindData = body;
  AppendObjectToLayer(wall, floor);
  return wall;
}

// A door or window on the wall segment starting at `a`, its centre `distance` from A, `width`
// wide: its two jambs on the centre line (the one nearer A first) and its opening data, as a
// child of the wall.
struct OpeningSpec {
  int16_t kind = ObjectKind::Door;
  int16_t style = 501;
  float distance = 0;
  float width = 36;
  float height = 80;
  uint8_t flip = 0;
  float swing = 0;         // radians off the wall direction
  int16_t swingFlags = 0;  // 4: the swing runs the positive way
};

inline ObjectRecord* MakeOpening(ObjectRecord* wall, OutlinePoint* a, const OpeningSpec& spec) {
  OutlinePoint* b = a->next ? a->next : wall->firstPoint;
  const float dx = b->position[0] - a->position[0], dz = b->position[2] - a->position[2];
  const float length = std::sqrt(dx * dx + dz * dz);
  const float ux = dx / length, uz = dz / length;
  const float cx = a->position[0] + ux * spec.distance, cz = a->position[2] + uz * spec.distance;
  ObjectRecord* o = MakeOutline(spec.kind, {{cx - ux * spec.width / 2, cz - uz * spec.width / 2},
                                            {cx + ux * spec.width / 2, cz + uz * spec.width / 2}},
                                false, nullptr);
  auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  d->kind = spec.kind;
  d->style = spec.style;
  d->hostPointA = a;
  d->hostPointB = b;
  d->centreFromA = spec.distance;
  d->centreToB = length - spec.distance;
  d->width = spec.width;
  d->height = spec.height;
  d->flip = spec.flip;
  d->swingOrOffset = spec.swing;
  d->swingSideOrVFlip = spec.swingFlags;
  o->kindData = d;
  AppendChildObject(o, wall);
  return o;
}

}  // namespace plan_testing
