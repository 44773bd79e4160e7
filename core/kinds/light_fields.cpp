/*
 * Reads the light tool's settings out of the design and writes them into an object's light fields.
 * The two steps meet in LightToolSettings, whose kind and ambient values are not written to the
 * object.
 */
#include "core/kinds/light_fields.h"

#include "core/records/design.h"

LightToolSettings LightToolSettingsOf(const DesignSettings* s) {
  LightToolSettings light{};
  // Null settings give zeros; copied on, they mean switch word 1 and glow value 1.0.
  if (!s) return light;
  light.kind = s->lightToolValues[0];
  light.dimmer = s->lightToolValues[1];
  light.radius = s->lightToolValues[2];
  light.falloff = s->lightToolValues[3];
  light.ambient = s->lightToolFlags[0] != 0;
  light.beam = s->lightToolFlags[1] != 0;
  light.glow = s->switchGlow != 0;
  light.glowDimmer = s->lightToolFloats[0];
  light.glowSize = s->lightToolFloats[1];
  return light;
}

void CopyLightSettings(ObjectRecord* o, const LightToolSettings& light) {
  if (!o) return;
  LightSwitchWord(o) = light.beam ? 0 : 1;
  LightGlowValue(o) = light.glow ? 0.0f : 1.0f;
  LightDimmer(o) = light.dimmer;
  LightRadius(o) = static_cast<float>(light.radius);
  LightFalloff(o) = static_cast<float>(light.falloff);
  LightGlowDimmer(o) = light.glowDimmer;
  LightGlowSize(o) = light.glowSize;
}
