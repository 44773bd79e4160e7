// The light fields of an object (flood lights, ceiling and fixture lights and their parts) and the
// light tool's settings that new lights take.
//
// An object keeps its light fields where the design file keeps them: the switch word in the
// alignment value, the dimmer in the int32 after it, and glow value, radius, falloff, glow dimmer
// and glow size in the five per-kind floats, as the readers of older files fill them (radius 80,
// falloff 2, dimmer 63, glow dimmer 75, glow size 25). So duplicates, undo snapshots, the copy
// buffer and the design file carry them with the object.
#pragma once

#include <cstdint>

#include "core/records/object.h"

struct DesignSettings;

// The light fields of one object, by meaning.
inline int32_t& LightSwitchWord(ObjectRecord* o) { return o->alignment; }
inline float& LightGlowValue(ObjectRecord* o) { return o->kindValues[0]; }
inline int32_t& LightDimmer(ObjectRecord* o) { return o->kindValue; }
inline float& LightRadius(ObjectRecord* o) { return o->kindValues[1]; }
inline float& LightFalloff(ObjectRecord* o) { return o->kindValues[2]; }
inline float& LightGlowDimmer(ObjectRecord* o) { return o->kindValues[3]; }
inline float& LightGlowSize(ObjectRecord* o) { return o->kindValues[4]; }
// A light part's ambient switch (1: its ambient light is on), in its material 1.
inline int32_t& LightAmbientSwitch(ObjectRecord* o) { return o->material1; }
// The beam is on while the switch word is 0.
inline bool LightBeamOn(const ObjectRecord* o) { return o->alignment == 0; }

// The light tool's settings (the lights page), 80, 63, 80, 2, Beam and Glow set, Ambient clear,
// 75.0 and 25.0 in a new design.
struct LightToolSettings {
  int32_t kind;
  int32_t dimmer;
  int32_t radius;
  int32_t falloff;
  bool ambient;
  bool beam;
  bool glow;
  float glowDimmer;
  float glowSize;
};
LightToolSettings LightToolSettingsOf(const DesignSettings* s);

// Copies the light tool's settings into the object's light fields: the switch word 0 when the
// Beam box is set, else 1; the glow value 0.0 when the Glow box is set, else 1.0; the dimmer as it
// is; radius and falloff as floats; glow dimmer and glow size as they are.
void CopyLightSettings(ObjectRecord* o, const LightToolSettings& light);
