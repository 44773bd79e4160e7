// The fixtures placed by a single click, away from the walls (the handler is CeilingFixtureTool,
// tools/tool_handlers.h).
#pragma once

#include <cstdint>

struct DesignSettings;
struct ObjectRecord;

// What the tool places: the fixture kind code, its plan category and its elevation (design
// units) above the working elevation by the rules of its kind, under a floor of `floorHeight`.
struct CeilingFixture {
  int16_t kind;
  int32_t category;
  float elevation;
};
CeilingFixture LookUpCeilingFixture(int32_t tool, const DesignSettings* s, float floorHeight);

// Copies the kind's plan symbol to (x, z) on the working floor and groups the copies through the
// frame's Group command; the new group, or null (no symbol for the kind, or the grouping refused:
// then no copy stays behind).
ObjectRecord* PlaceFixtureSymbolGroup(float x, float z, int16_t kind);
