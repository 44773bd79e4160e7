// The values of the Ceiling/Floor Builder, kept for the program's run: lengths in the design's
// unit. The thicknesses, the soffit extension and the join mode carry over from one use to the
// next; the elevations and the floor and ceiling extensions are taken from the chosen wall each
// time the builder opens.
#pragma once

#include <cstdint>

struct ObjectRecord;

struct CeilingFloorBuilderValueSet {
  float floorThickness = 12.0f;
  float floorElevation = 0.0f;
  float floorExtension = 0.0f;
  float ceilingThickness = 12.0f;
  float ceilingElevation = 0.0f;
  float ceilingExtension = 0.0f;
  float soffitThickness = 3.0f;
  float soffitElevation = 0.0f;
  float soffitExtension = 18.0f;
  int16_t soffitJoinMode = 0;  // 0 separate soffits, 1 joined into strips
  ObjectRecord* chosenWall = nullptr;
};

extern CeilingFloorBuilderValueSet CeilingFloorBuilderValues;
