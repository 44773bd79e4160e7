/*
 * Counts the drawing steps that lit fixtures add, switches fixtures on or off, and works on float
 * light maps. Counting and switching both walk the floors' top-level objects, taking lamps from
 * groups and wall lights from walls. The map helpers are independent of that walk: one computes a
 * falloff value, one looks for values below one and one copies a block into a larger map.
 */
#include "view3d/light_fixtures.h"

#include <cmath>

#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/kinds/light_fields.h"
#include "core/records/object.h"
#include "view3d/render_state.h"

namespace {

namespace K = ObjectKind;

constexpr int32_t kSubtypeWallLight = 83;
constexpr int32_t kFixturesTakeNoPart = 0x80;

// The lamps with an ambient switch: all but the plain fixture and the landscape lamps.
bool HasAmbient(int16_t kind) {
  // The range tests rely on the numeric order of the kinds, so a kind inserted between the bounds
  // becomes a member too.
  return (kind >= K::LightRecessed && kind <= K::LightVl) || kind == K::LightRecessedUp ||
         (kind >= K::LightPointUp && kind <= K::LightPoint);
}
// The lamps whose switch turns the beam alone: the plain fixture and the landscape lamps.
bool HasBeamOnly(int16_t kind) {
  return kind == K::LightFixture || (kind >= K::LightLandscapeUp && kind <= K::LightLandscapePath);
}

// The steps one fixture group adds.
int32_t GroupSteps(ObjectRecord* group, int32_t n) {
  // Only the lamp that is the group's first child is counted, while SwitchAllLightFixtures goes
  // through all the children.
  ObjectRecord* light = FixtureLightPart(group);
  if (!light) return 0;
  const int32_t beam = LightBeamOn(light) ? 1 : 0;
  const bool ambient = LightAmbientSwitch(light) == 1;
  if (!beam && !ambient) return 0;
  switch (light->kind) {
    case K::LightFixture: return beam ? 4 * n : 0;
    case K::LightRecessed:
    case K::LightHvl:
    case K::LightVl:
    case K::LightRecessedUp:
    case K::LightPointUp:
    case K::LightPointDown: return beam + (ambient ? 4 * n : 0);
    case K::LightLandscapeUp:
    case K::LightLandscapeDown:
    case K::LightLandscapePath: return beam;
    // With n = 3 and both switches on, this lamp adds 2 + 24 = 26 steps, where a recessed one adds
    // 1 + 12 = 13.
    case K::LightPoint: return 2 * beam + (ambient ? 8 * n : 0);
    default: return 0;
  }
}

void Switch(ObjectRecord* light, bool off, bool ambient) {
  // The switch word and the glow value are set when the lamp is off, but the ambient switch has
  // the opposite sense: 1 is on.
  LightSwitchWord(light) = off ? 1 : 0;
  LightGlowValue(light) = off ? 1.0f : 0.0f;
  if (ambient) LightAmbientSwitch(light) = off ? 0 : 1;
}

}  // namespace

bool IsLightPartKind(int16_t kind) { return IsLightKind(kind); }

ObjectRecord* FixtureLightPart(ObjectRecord* group) {
  if (!group || group->kind != ObjectKind::Group || !group->firstChild) return nullptr;
  return IsLightPartKind(group->firstChild->kind) ? group->firstChild : nullptr;
}

bool IsWallLight(const ObjectRecord* o) {
  return o && o->kind == ObjectKind::WallFixture && o->subtype == kSubtypeWallLight;
}

int32_t FixtureLightSteps(LayerRecord* first, const DesignSettings* s, int32_t n) {
  if (!s || (Hide3DMask(s) & kFixturesTakeNoPart)) return 0;
  int32_t steps = 0;
  for (LayerRecord* floor = first; floor; floor = floor->next) {
    // Floors that are not shown add no steps, yet SwitchAllLightFixtures still switches their
    // lamps.
    if (!floor->shown) continue;
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind == ObjectKind::Group) {
        steps += GroupSteps(o, n);
      } else if (o->kind == ObjectKind::Wall) {
        for (ObjectRecord* c = o->firstChild; c; c = c->next)
          if (IsWallLight(c) && LightBeamOn(c)) steps += 2;
      }
    }
  }
  return steps;
}

void SwitchAllLightFixtures(LayerRecord* first, bool off) {
  for (LayerRecord* floor = first; floor; floor = floor->next)
    for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
      if (o->kind == ObjectKind::Group) {
        for (ObjectRecord* c = o->firstChild; c; c = c->next) {
          if (HasBeamOnly(c->kind))
            Switch(c, off, false);
          else if (HasAmbient(c->kind)) Switch(c, off, true);
        }
      } else if (o->kind == ObjectKind::Wall) {
        for (ObjectRecord* c = o->firstChild; c; c = c->next)
          if (IsWallLight(c)) Switch(c, off, false);
      }
    }
}

// The point is measured from the rectangle's top left corner, as only the width and height are
// used. A result of -1 means no value: a null rectangle, an unknown type or a point outside the
// shape.
float LightFalloff(float x, float y, const RECT* rect, int32_t count, int type) {
  if (!rect) return -1.0f;
  const float w = float(rect->right - rect->left), h = float(rect->bottom - rect->top);
  float f = 0;
  switch (type) {
    case 1: {
      const float r = std::fmin(w, h) / 2;
      const float d = std::hypot(x - w / 2, y - h / 2);
      if (!(d < r) || r <= 0) return -1.0f;
      // Zero at the centre, nearing 1 at the rim: in a 100 by 60 rectangle the radius is 30, so
      // (65, 30) lies 15 from the centre and gives 0.5.
      f = d / r;
      break;
    }
    case 2: case 3: case 4: case 5:
      if (!(y < h) || h <= 0) return -1.0f;
      // Types 2 and 4 fall from 1 at the top edge, 3 and 5 rise from 0; x plays no part.
      f = (type == 2 || type == 4) ? 1 - y / h : y / h;
      break;
    default: return -1.0f;
  }
  // Each round bends the curve further: 0.5 becomes 0.25 and then 0.0625, or 0.125 after one round
  // with the halving of types 4 and 5. A count of zero leaves the value linear.
  for (int32_t i = 0; i < count; ++i) f = (type == 4 || type == 5) ? f * f / 2 : f * f;
  return f;
}

// The end column and row are exclusive, so an empty range answers false; the stride is counted in
// floats.
bool AnyValueBelowOne(int32_t stride, int32_t c0, int32_t c1, int32_t r0, int32_t r1, const float* values) {
  if (!values) return false;
  for (int32_t r = r0; r < r1; ++r)
    for (int32_t c = c0; c < c1; ++c)
      if (values[size_t(r) * size_t(stride) + size_t(c)] < 1.0f) return true;
  return false;
}

// The block is tightly packed, w floats to a row, and must fit inside the map, as nothing is
// clipped. For a block 4 wide placed at column 10, row 5 of a map 100 wide, block[6] goes to
// map[612].
void CopyPixelBlock(float* map, int32_t mapWidth, const float* block, int32_t column, int32_t row, int32_t w, int32_t h) {
  if (!map || !block) return;
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j)
      map[size_t(row + i) * size_t(mapWidth) + size_t(column + j)] = block[size_t(i) * size_t(w) + size_t(j)];
}
