#include "core/geometry/mapping_bounds.h"

#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/outline_rotation.h"
#include "core/program/profile/model.h"

#include <algorithm>
#include <vector>

namespace {

constexpr float kDegrees = 0.017453292f;

struct Bounds {
  float lo[3] = {0, 0, 0};
  float hi[3] = {0, 0, 0};
  float Extent(int axis) const {
    const float e = hi[axis] - lo[axis];
    // A sliver counts as flat (unless the program measures spans as they are).
    return e > 0.0f && e <= 0.005f && CurrentModelProfile().outlineBoundsFlattenSlivers ? 0.0f : e;
  }
};

// Minima and maxima of x, y and z over the first n points of the outline.
Bounds BoundsOf(const ObjectRecord* object, size_t n) {
  Bounds b;
  size_t i = 0;
  for (const OutlinePoint* p = object->firstPoint; p && i < n; p = p->next, ++i)
    for (int k = 0; k < 3; ++k) {
      if (i == 0 || p->position[k] < b.lo[k]) b.lo[k] = p->position[k];
      if (i == 0 || p->position[k] > b.hi[k]) b.hi[k] = p->position[k];
    }
  return b;
}

size_t CountPoints(const ObjectRecord* object) {
  size_t n = 0;
  for (const OutlinePoint* p = object->firstPoint; p && n < static_cast<size_t>(kMaxOutlinePoints); p = p->next) ++n;
  return n;
}

// The object that the kind buffer of a referring object stands for. Only a buffer that the object
// does not own (no size: set by the builder for the length of one mapping) refers to an object;
// an owned buffer (a text's font, an image panel's file name, read from a file or made by a tool)
// holds bytes, whatever subtype the object claims.
const ObjectRecord* ReferredObject(const ObjectRecord* object) {
  if (object->bufferSize != 0) return nullptr;
  return static_cast<const ObjectRecord*>(object->buffer);
}

float FirstEdgeAngle(const ObjectRecord* o) {
  const OutlinePoint* a = o->firstPoint;
  if (!a || !a->next) return 0.0f;
  float length;
  return PolarFromPoints(a->position[0], a->position[2], a->next->position[0], a->next->position[2], &length);
}

// The plan angle from the highest point to the next highest of a sloped shape.
float SlopeAngle(const ObjectRecord* o) {
  const OutlinePoint* w = nullptr;
  const OutlinePoint* c = nullptr;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) {
    if (!w || p->position[1] > w->position[1]) {
      w = p;
    } else if (!c || p->position[1] > c->position[1]) {
      c = p;
    }
  }
  if (!w || !c) return 0.0f;
  float length;
  return PolarFromPoints(w->position[0], w->position[2], c->position[0], c->position[2], &length);
}

int GeneralPlane(const Bounds& b) {
  const float dx = b.Extent(0), dy = b.Extent(1), dz = b.Extent(2);
  if (dx == dz && dy != 0.0f) return 1;
  if (dy <= dx && dy <= dz) return 2;
  if (dz <= dx && dz <= dy) return 1;
  if (dx <= dz && dx <= dy) return 3;
  return 2;
}

bool PartRules() { return CurrentModelProfile().outlineBoundsPartRules; }

bool SkipsPlainBounds(const ObjectRecord* o) {
  if (!PartRules()) return o->kind == 32 || o->kind == 41 || o->kind == 59;
  switch (o->kind) {
    case 32: case 41: case 43: case 59: return true;
    default: break;
  }
  switch (o->subtype) {
    case 32: case 186: case 187: case 188: case 191: return true;
    default: return false;
  }
}

}  // namespace

void ComputeOutlineBounds(ObjectRecord* object) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !object || object->rows < 1 || !object->firstPoint) return;
  const ObjectRecord* source = object;
  const bool partRules = PartRules();
  if (partRules && object->subtype == 190) {
    source = ReferredObject(object);
    if (!source || !source->firstPoint) return;
  }
  const size_t n = CountPoints(object) / static_cast<size_t>(object->rows);
  Bounds b;
  if (!SkipsPlainBounds(object)) b = BoundsOf(source, n);

  const float cx = s->viewReference[0], cz = s->viewReference[2];
  float turn = 0.0f;  // the angle the object was turned by
  auto turnBy = [&](float angle) {
    if (angle == 0.0f) return;
    RotateOutlineInPlan(object, angle, cx, cz);
    turn = angle;
  };
  int plane;
  const int16_t k = object->kind;
  const int32_t st = object->subtype;
  if (partRules && k == 10 && st >= 186 && st <= 188) {
    turnBy(-FirstEdgeAngle(object));
    plane = object->kindValues[4] < 12 ? 2 : 1;
    b = BoundsOf(object, n);
  } else if (partRules && k == 10 && st == 191) {
    plane = 1;
    turnBy(-FindOutermostGroup(object)->kindValues[4] * kDegrees);
    b = BoundsOf(object, n);
  } else if (k == 59) {
    turnBy((270.0f - object->kindValues[0]) * kDegrees);
    plane = 2;
    b = BoundsOf(object, n);
  } else if (k == 32 || k == 41) {
    turnBy(-SlopeAngle(object));
    const ObjectRecord* referred = ReferredObject(object);
    plane = partRules && referred && referred->width < 12 ? 2 : 1;
    b = BoundsOf(object, n);
  } else if (partRules && k == 43) {
    plane = 2;
    turnBy(-FirstEdgeAngle(object));
    b = BoundsOf(object, n);
  } else if (k == 35 || k == 39) {
    plane = b.Extent(0) > b.Extent(2) ? 1 : 3;
  } else {
    plane = GeneralPlane(b);
  }

  // Axes of the plane: 1 u = x, v = y; 2 u = x, v = z; 3 u = z, v = y.
  const int uAxis = plane == 3 ? 2 : 0;
  const int vAxis = plane == 2 ? 2 : 1;
  const float minU = b.lo[uAxis], maxU = b.hi[uAxis], minV = b.lo[vAxis], maxV = b.hi[vAxis];
  for (float* rect : object->mappingRects) {
    rect[0] = minV;
    rect[1] = minU;
    rect[2] = maxV;
    rect[3] = maxU;
  }
  object->mappingPlane = static_cast<int16_t>(plane);
  const float spanU = maxU - minU == 0.0f ? 1.0f : maxU - minU;
  const float spanV = maxV - minV == 0.0f ? 1.0f : maxV - minV;
  for (OutlinePoint* p = object->firstPoint; p; p = p->next) {
    SetPointMapping(p, std::clamp((p->position[uAxis] - minU) / spanU, 0.0f, 1.0f),
                    std::clamp((p->position[vAxis] - minV) / spanV, 0.0f, 1.0f));
  }
  if (turn != 0.0f) RotateOutlineInPlan(object, -turn, cx, cz);
}
