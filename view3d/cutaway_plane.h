// The cut-away plane of the 3D view: what lies beyond the slider's position is clipped away.
#pragma once

// The plane (a, b, c, d) for glClipPlane: points with a·x + b·y + c·z + d >= 0 stay.
extern double CutawayClipPlane[4];
// Computes CutawayClipPlane from the design's cut-away direction and slider position.
void ComputeCutawayClipPlane();
