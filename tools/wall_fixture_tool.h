// The wall fixture tools: receptacles, switches, outlets, lights, detectors, plumbing fixtures
// and the baseboard heater placed on one face of a wall segment, the wall-spacing dimension
// (208) and the wall break (7056), which inserts a wall point instead of making an object. A
// press on a wall segment slides the fixture along it, the pointer's side choosing the face;
// the release creates it.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct ToolDragState;

// What a fixture tool places: its sub-kind (the object's subtype), the plan category it gets
// (-1: the design's current plan; 0 for the wall break, which makes no object), its width along
// the wall and depth from the wall line, and its elevation, all in plan points for the design.
struct WallFixturePlacement {
  int16_t subKind;
  int32_t category;
  float width;
  float depth;
  float elevation;
  bool hasElevation;  // false: the working elevation stays
};
// The placement of a tool id by the design's settings (fixture styles, tub sizes, readout
// system); an unknown tool places a 110v receptacle.
WallFixturePlacement LookUpWallFixture(int32_t tool);

// The fixture of the active tool on phase 1 (size in plan points; the sub-kind's elevation);
// later phases do nothing. Returns the new fixture, or null.
ObjectRecord* PlaceWallFixture(float x, float y, float z, int16_t phase, int16_t subKind);
ObjectRecord* DragFixtureOnWallSection(int16_t phase, const ToolDragState* drag, uint8_t keys, float* size,
                                       int16_t subKind);
// The wall points cannot take an insertion while the snap mode is one of the point snaps
// (501, 503 or 504).
bool WallPointInsertionRefused();
