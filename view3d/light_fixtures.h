// The light fixtures of a design as the light and shadow render sees them: fixture groups (a group
// whose first child is a light part of kind 79-82 or 146-152) and wall-mounted lights (kind 56,
// subtype 83, children of walls); how many progress steps each takes, and the falloff of a light
// view's pixels.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;
struct LayerRecord;
struct ObjectRecord;

bool IsLightPartKind(int16_t kind);
// The light part of a fixture group (its first child, when of a light kind), or null.
ObjectRecord* FixtureLightPart(ObjectRecord* group);
bool IsWallLight(const ObjectRecord* o);

// The progress steps the fixtures of the shown floors from `first` on take, with n light
// renders each (the final quality's pass count, else 1): nothing while the light fixtures take no
// part (bit 0x80 of the 3D display toggles).
int32_t FixtureLightSteps(LayerRecord* first, const DesignSettings* s, int32_t n);

// Switches every fixture of every floor, shown or not, on (off false) or off: beams, glows and, for
// the kinds that have it, ambient light.
void SwitchAllLightFixtures(LayerRecord* first, bool off);

// The falloff of the pixel (x, y) of a light view's window: type 1 from the centre out over a
// radius of half the smaller side, types 2 to 5 down or up the window, the base value squared
// `count` times (halved too for types 4 and 5); -1 outside, or without a rectangle.
float LightFalloff(float x, float y, const RECT* rect, int32_t count, int type);
// Whether some value of the block [c0, c1) x [r0, r1) of a row-major image lies below 1.
bool AnyValueBelowOne(int32_t stride, int32_t c0, int32_t c1, int32_t r0, int32_t r1, const float* values);
// Copies a w x h block into the map at (column, row).
void CopyPixelBlock(float* map, int32_t mapWidth, const float* block, int32_t column, int32_t row, int32_t w, int32_t h);
