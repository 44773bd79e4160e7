// The build state that the staircase, railing and deck builders share while one of them builds:
// the running rise of the treads, the flags that decide where newels stand, the previous step
// line, the stringer rise and the two walks (treads along a stair's path, balusters along a
// curved rail). It lives for one rebuild only: every rebuild starts from a reset record, and the
// builders are not reentrant.
#pragma once

#include <cstdint>

// The walk that lays step lines one tread apart along a path stair.
struct StepWalk {
  float treadLength;  // plan points
  float progress;     // walked since the last step line
};

// The walk that places balusters one spacing apart along a curved rail.
struct SpacingWalk {
  float spacing;  // plan points
  float walked;   // since the last baluster
  int16_t placed;
  int16_t filler;
};

struct StairBuildState {
  float rise;  // accumulated rise a: the walking surface of the last step built, plan points
  uint8_t firstStep;
  uint8_t firstNewel;
  uint8_t lastStep;
  uint8_t lastRun;
  float previousLeft[3];   // the previous step line's edge points
  float previousRight[3];
  int32_t stepCount;
  float stringerRise;  // where the next flight's stringers start, plan points
  StepWalk stepWalk;
  SpacingWalk spacingWalk;
  // Curved rails: the first baluster joins no rail to a previous one.
  uint8_t firstBaluster;
  float previousBaluster[3];
  // The curved run being built: its length, the distance of the next baluster from its start,
  // the base heights of its two ends and the direction of its last baluster.
  float runLength;
  float runDistance;
  float runStartY;
  float runEndY;
  float lastBalusterAngle;
};

StairBuildState& TheStairBuildState();

// The parts a rebuild meant to make but could not (a corner or height that is no number, a
// failed allocation): counted from the start of the rebuild, kept after it for a look at what
// went missing.
int32_t SkippedStairParts();
void CountSkippedStairPart();

// One rebuild of a staircase, railing or deck: the state is reset on entry. A rebuild begun
// while another one is in progress is a programming error and stops the program.
class StairBuildScope {
 public:
  StairBuildScope();
  ~StairBuildScope();
  StairBuildScope(const StairBuildScope&) = delete;
  StairBuildScope& operator=(const StairBuildScope&) = delete;
};
// True while a StairBuildScope is open.
bool StairBuildInProgress();
