#include "view3d/cutaway_plane.h"

double CutawayClipPlane[4] = {0.0, 0.0, 0.0, 1.0};

// The cut-away is not built yet: the plane keeps everything.
void ComputeCutawayClipPlane() {
  CutawayClipPlane[0] = CutawayClipPlane[1] = CutawayClipPlane[2] = 0.0;
  CutawayClipPlane[3] = 1.0;
}
