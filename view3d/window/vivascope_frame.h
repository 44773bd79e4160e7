// The 3D view's frame window ("VivascopeClass"): its tool strips, render window, cut-away pane,
// palette bar and status bar, the layout on resize, and the strip of small buttons along its
// bottom edge that step the walking speed, the field of view, the surface opacity, the viewpoint
// and the cut-away direction of the active design.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

LRESULT VivascopeFrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Takes the lighting values an add-on tool left in "TarvoMsgData.dat" ([GSPData]) in the program
// folder into the active design, each brought into its range.
void ReadLightingMessageData();

// The bottom-strip buttons, in hit-test order.
enum class StripButton {
  kNone,
  kCutawayUp,
  kCutawayDown,
  kSlower,
  kFaster,
  kNarrower,
  kWider,
  kFromLeft,
  kFromRight,
  kFromTop,
  kFromBottom,
  kMoreTransparent,
  kLessTransparent,
};
// The button under a client point of the frame (the opacity buttons only while see-through).
StripButton StripButtonAt(HWND frame, POINT p);
// The hover help text of a button, null for none.
const char* StripButtonHelp(StripButton button);
