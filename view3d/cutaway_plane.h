// The cut-away of the 3D view: clip plane 0 removes what lies beyond the slider's position along
// the design's cut-away direction (0 and 2 along z from either end, 1 and 3 along x, 4 from
// above). The plane is recomputed at every frame set-up, so a cut keeps its place in design
// units while the design grows.
#pragma once

#include <cstdint>

// The design's box for the cut (min y, min x, min z, max y, max x, max z), widened by 100 on
// every side, and its length along the direction (never 0).
extern float CutawayBox[6];
extern float CutawayRange;
// The plane (a, b, c, d) for glClipPlane: points with a·x + b·y + c·z + d >= 0 stay.
extern double CutawayClipPlane[4];

// The box and range of the active design for its direction: every floor's objects, or for the
// cut from above the built objects of the visible floors.
void ComputeCutawayRange();
// The plane of the active design's position and direction over the last computed range; the
// cut from above takes MirrorPlane as its height while a mirror image is drawn.
void ComputeCutawayClipPlane();

// The range length of a box along a direction, 1 where it has no extent.
float CutawayRangeOf(const float* box, int16_t direction);
// The plane of a position and direction over a box and range; `mirrorHeight` replaces the cut
// from above's height when given.
void CutawayPlaneFor(int16_t direction, float position, const float* box, float range, const float* mirrorHeight,
                     double plane[4]);
