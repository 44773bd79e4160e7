// The overlays of an animation path in the plan, drawn after the dispatcher drew its line: the
// arrow at its end in the direction of travel, the labels at its key points (eye elevation,
// seconds to the next point, the path's name at the first), a round marker at each key point
// and a small arrow of each key point's view, red where the view follows the path and green
// where it was turned. The path panel's four display switches choose them.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

struct PathDisplaySwitches {
  bool markers = true;     // the key-point markers and view arrows
  bool elevations = true;
  bool seconds = true;
  bool names = true;
};
extern PathDisplaySwitches PathDisplay;

// Every overlay of the path in black with the followed headings worked out afresh; the design's
// pen colour is left as it was. Nothing without a design.
void DrawAnimationPaths(HDC dc, ObjectRecord* path);
void DrawPathEndArrow(HDC dc, ObjectRecord* path);
void DrawKeyPointLabels(HDC dc, ObjectRecord* path);
void DrawKeyPointMarkers(HDC dc, ObjectRecord* path);
void DrawKeyPointViewArrows(HDC dc, ObjectRecord* path);
// A filled arrowhead from the tip towards the base (window units), red when following.
void DrawViewArrowhead(HDC dc, bool following, float tipX, float tipY, float baseX, float baseY);
