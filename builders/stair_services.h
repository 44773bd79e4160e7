// The part services of the stairs and railings: square posts, straight railing runs, the rail
// points of a curved railing and straight stair flights, each appended to an owner's generated
// parts. Decks build their posts, railings and step flights through them.
//
// The stair and railing parts are not generated yet: every service below adds nothing, under the
// name and with the arguments its callers already use.
#pragma once

#include "core/object.h"

#include <cstdint>

// What a flight keeps between calls while a stairway of several flights is built. A caller that
// builds a single flight sets `start`, clears `lastStep` and both heights, sets `lastFlight`, and
// clears `start` afterwards.
struct StairFlightState {
  uint8_t start;
  uint8_t lastFlight;
  uint8_t lastStep;
  float runningHeights[2];
};
StairFlightState& TheStairFlightState();

// Set by the caller before the first point of a curved rail; the first point clears it instead
// of joining a rail piece to the previous point.
extern bool RailRunStartMark;

// One square post (8 plan units wide, turned by the angle) at the position (three floats), up the
// height (design units) from the position, or from y = 0 with `fromGround`.
void BuildPostFaces(const float* position, float angle, ObjectRecord* owner, float height, bool fromGround,
                    int32_t material, RGB16 colour, const ValuePair* pair);
// The balusters and rails of one straight run from start to end (three floats each); railing
// height and baluster spacing in design units.
void BuildRailingRun(const float* start, const float* end, float angle, ObjectRecord* owner, float height,
                     float spacing, int32_t material, RGB16 colour, const ValuePair* pair);
// One rail point of a curved railing, with a baluster when asked.
void AddCurvedRailPoint(ObjectRecord* owner, const float* position, float angle, float height, int32_t material,
                        RGB16 colour, const ValuePair* pair, bool baluster);

// A look of a flight's parts: a material with its colour (the texture-scale pairs go apart).
struct FlightLook {
  int32_t material;
  RGB16 colour;
};
// One straight flight along two side lines (first start to first end, second start to second
// end; three floats each) whose ends lie at the top. Rise limit and foot y in plan units; riser
// height, tread depth and handrail height in design units. The looks and pairs go to the
// flight's parts in the stair builder's order; `last` is passed on to the next flight of a
// stairway.
void BuildStairFlight(ObjectRecord* owner, const float* firstStart, const float* firstEnd, const float* secondStart,
                      const float* secondEnd, float riseLimit, float footY, float riserHeight, float treadDepth,
                      int16_t firstHandrail, int16_t secondHandrail, float handrailHeight, FlightLook look1,
                      FlightLook look2, FlightLook look3, bool skirt, const ValuePair* pair1,
                      const ValuePair* pair2, const ValuePair* pair3, FlightLook look4,
                      const ValuePair* pair4, int32_t last);
