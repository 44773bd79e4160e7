// What the wall, wall accessory and bay pages edit besides the values the wall builder keeps
// (builders/wall_segment.h): the wall's foundation flag and floor reflectivity, a segment's
// dimension settings, an accessory's transparency, and the process-wide defaults of the
// accessories tool and the bay tool, which those tools read when they place the next one.
#pragma once

#include <bit>
#include <cstdint>

#include "core/records/object.h"
#include "core/records/outline.h"

// Walls: 1 foundation, 2 none (bit 0 counts, on exterior walls only).
inline int32_t WallFoundationFlag(const ObjectRecord* wall) { return wall->kindValue; }
inline void SetWallFoundationFlag(ObjectRecord* wall, int32_t flag) { wall->kindValue = flag; }
// Walls: the reflectivity of the automatic floor, 0-100, kept in the record's extra float.
inline float WallReflectivity(const ObjectRecord* wall) { return ObjectReflectivity(wall); }
inline void SetWallReflectivity(ObjectRecord* wall, float v) { SetObjectReflectivity(wall, v); }
// Wall accessories: 0 opaque to 255 fully transparent, kept in the record's extra float.
inline float AccessoryTransparencyOf(const ObjectRecord* accessory) {
  return std::bit_cast<float>(accessory->reserved54);
}
inline void SetAccessoryTransparency(ObjectRecord* accessory, float v) {
  accessory->reserved54 = std::bit_cast<int32_t>(v);
}

// A wall segment's dimension settings, on the segment's first point.
inline constexpr int32_t kWallNoAutoDimensions = 1;  // flag bit 0
inline constexpr int32_t kWallNoCallouts = 2;        // flag bit 1
inline int16_t WallDimensionReference(const OutlinePoint* p) { return p->shortValues[0]; }  // 0 centres, 1 surfaces
inline void SetWallDimensionReference(OutlinePoint* p, int16_t v) { p->shortValues[0] = v; }
inline int16_t WallDimensionFlip(const OutlinePoint* p) { return p->shortValues[1]; }
inline void SetWallDimensionFlip(OutlinePoint* p, int16_t v) { p->shortValues[1] = v; }

// The accessories tool's sizes for the next accessory, in design lengths as typed; they last
// while the program runs (0: taken from the window settings at the tool's next use). Its wall
// offset is AccessoryWallOffset (core/kinds/accessory_offset.h).
struct AccessoryToolDefaults {
  float width = 0;
  float height = 0;
  float elevation = 0;
};
AccessoryToolDefaults& AccessoryDefaults();

// The bay tool's next bay: width and depth in inches, style 0 or 1; for the run only.
struct BayToolDefaults {
  float width = 90.0f;
  float depth = 36.0f;
  int16_t style = 0;
};
BayToolDefaults& BayDefaults();
