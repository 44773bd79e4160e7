// Test helpers for the staircase, railing and deck builders: the parts an owner was given, their
// heights and centres, and staircases in an inch design (one inch is two plan points).
#pragma once

#include "builders/railing_builder.h"
#include "builders/stair_parts.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/testing/inch_fixture.h"
#include "core/text/units.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace stair_testing {

inline std::vector<ObjectRecord*> Parts(const ObjectRecord* o) {
  std::vector<ObjectRecord*> v;
  for (auto* p = static_cast<ObjectRecord*>(o->kindData); p; p = p->next) v.push_back(p);
  return v;
}
// The parts of the kind and subtype (any subtype when below 0).
inline std::vector<ObjectRecord*> PartsOf(const ObjectRecord* o, int16_t kind, int32_t subtype = -1) {
  std::vector<ObjectRecord*> v;
  for (ObjectRecord* p : Parts(o))
    if (p->kind == kind && (subtype < 0 || p->subtype == subtype)) v.push_back(p);
  return v;
}
inline float MinY(const ObjectRecord* o) {
  float y = 1e30f;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) y = std::min(y, p->position[1]);
  return y;
}
inline float MaxY(const ObjectRecord* o) {
  float y = -1e30f;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next) y = std::max(y, p->position[1]);
  return y;
}
// Centre of the object's points in x and z.
inline void Centre(const ObjectRecord* o, float* x, float* z) {
  float sx = 0, sz = 0;
  int n = 0;
  for (const OutlinePoint* p = o->firstPoint; p; p = p->next, ++n) sx += p->position[0], sz += p->position[2];
  *x = sx / static_cast<float>(n);
  *z = sz / static_cast<float>(n);
}

class StairTestBase : public InchObjectTest {
 protected:
  void SetUp() override {
    InchObjectTest::SetUp();
    settings()->CurveSteps = 10;
  }
  float Plan(float v) const { return DesignToPlanPoints(v, settings(), 0); }
  // A staircase through the plan points (x, z): width 40, step 7.75, depth 10, handrails 36,
  // height 108, both handrails, closed steps, no skirt walls, stringers or long base.
  ObjectRecord* Stair(std::initializer_list<XYZ> points, int32_t subtype) {
    ObjectRecord* s = Make(ObjectKind::Staircase, points);
    s->subtype = subtype;
    const float values[5] = {40, 7.75f, 10, 36, 108};
    std::copy(values, values + 5, s->kindValues);
    s->alignment = s->kindValue = 1;
    s->age = 1.0f;
    s->facingFlag = 0;
    s->penStyle = s->fillStyle = 0;
    s->material2 = 2206;
    s->material3 = 1700;
    s->material4 = 2206;
    s->material5 = 2206;
    s->colour2 = s->colour3 = s->colour4 = s->colour5 = kNoColour;
    for (auto& p : s->valuePairs) p = kNeutralPair;
    s->firstPoint->materials[0] = 77;
    return s;
  }
  // A railing through the plan points (x, z), 36 high, spacing 6, posts at every point.
  ObjectRecord* Railing(std::initializer_list<XYZ> points, float spacing = 6) {
    ObjectRecord* r = Make(ObjectKind::Railing, points);
    r->kindValues[0] = 36;
    r->kindValues[1] = spacing;
    r->material2 = 2206;
    r->material3 = 2207;
    r->material5 = 2208;
    r->colour3 = {3, 3, 3};
    for (OutlinePoint* p = r->firstPoint; p; p = p->next) p->flags = kRailingPostBit;
    return r;
  }
};

}  // namespace stair_testing
