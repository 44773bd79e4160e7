/*
 * Works out the size and opacity of a light's flare from its kind and dimmer, and passes flare
 * drawing to the engine under Carcassa's profile. Lamps take their figures from a table by kind,
 * wall lights use one fixed size, and both fade through the same clamped transparency.
 */
#include "apps/carcassa/engine/light_flares.h"

#include <algorithm>
#include <cmath>

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/records/design.h"
#include "core/kinds/light_fields.h"
#include "view3d/light_glows.h"

namespace {

// The sizes and the alpha's maximum m and divisor d of a lamp's panel by its kind.
struct LampFlareRow {
  // Both ends of the kind range are included.
  int16_t first, last;
  float upright, across, m, d;
};
// The ranges must not overlap: the lookup runs through the whole table, so a later match would
// replace an earlier one. Kinds in the gaps, such as 80 or 150, get kOtherLamps.
constexpr LampFlareRow kLampFlares[] = {
    {79, 79, 260, 220, 200, 2},   {81, 82, 200, 190, 240, 2},   {146, 146, 130, 115, 255, 2},
    {147, 148, 150, 95, 255, 2},  {151, 151, 150, 95, 255, 2},  {149, 149, 150, 75, 255, 2},
    {152, 152, 150, 95, 255, 1.25f},
};
constexpr LampFlareRow kOtherLamps = {0, 0, 150, 95, 255, 2};

// The light's transparency, 0 (opaque) to 255 (clear).
int32_t Transparency(ObjectRecord* light) { return std::clamp(LightDimmer(light), 0, 255); }

}  // namespace

View3DProfile::FlareLook CabinetLampFlareLook(ObjectRecord* light) {
  const LampFlareRow* row = &kOtherLamps;
  for (const LampFlareRow& r : kLampFlares)
    if (light && light->kind >= r.first && light->kind <= r.last) row = &r;
  const float t = light ? float(Transparency(light)) : 0.0f;
  // Kind 79 at transparency 255: (255 - 255 / 2) / 255 * 200 = 100, against 200 when opaque. Kind
  // 152 with its divisor 1.25 falls further, to 51.
  const float alpha = std::round((255.0f - t / row->d) / 255.0f * row->m);
  return {row->upright, row->across, uint8_t(std::clamp(alpha, 0.0f, 255.0f))};
}

View3DProfile::FlareLook CabinetWallLightFlareLook(ObjectRecord* light) {
  const int32_t t = light ? Transparency(light) : 0;
  // Integer division keeps this between 255 (opaque) and 255 - 127 = 128 (clear), so it fits the
  // byte.
  return {150, 95, uint8_t(255 - t / 2)};
}

void DrawLightFlareImageForCabinet(const RenderItem* item, ObjectRecord* light, const GLdouble* modelview,
                                   const GLdouble* projection, const GLint* viewport) {
  if (!ActiveDesign || !item || !light || !modelview || !projection || !viewport) return;
  ScopedProgramProfile cabinet(CarcassaProfile());
  DrawLightFlareImage(item, light, modelview, projection, viewport);
}

void DrawSpotLightFlareImageForCabinet(ObjectRecord* light, float x, float y, float z, const GLdouble* modelview,
                                       const GLdouble* projection, const GLint* viewport) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  DrawSconceFlareImage(light, x, y, z, modelview, projection, viewport);
}
