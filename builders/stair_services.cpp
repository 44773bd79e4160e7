/*
 * Holds the run mark and the one flight record that stair code shares, and defines part services
 * whose bodies are empty, so calling them leaves the owner as it was.
 */
#include "builders/stair_services.h"

bool RailRunStartMark = false;

// Value-initialised on the first call; later calls return the same record, with whatever was last
// written to it.
StairFlightState& TheStairFlightState() {
  static StairFlightState state{};
  return state;
}

// The stair and railing parts are not generated yet: nothing is added.
void BuildPostFaces(const float*, float, ObjectRecord*, float, bool, int32_t, RGB16, const ValuePair*) {}
void BuildRailingRun(const float*, const float*, float, ObjectRecord*, float, float, int32_t, RGB16,
                     const ValuePair*) {}
void AddCurvedRailPoint(ObjectRecord*, const float*, float, float, int32_t, RGB16, const ValuePair*, bool) {}
void BuildStairFlight(ObjectRecord*, const float*, const float*, const float*, const float*, float, float, float,
                      float, int16_t, int16_t, float, FlightLook, FlightLook, FlightLook, bool, const ValuePair*,
                      const ValuePair*, const ValuePair*, FlightLook, const ValuePair*, int32_t) {}
