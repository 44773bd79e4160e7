// The 3D view's frame window ("VivascopeClass"): its tool strips, render window, cut-away pane,
// palette bar and status bar, the layout on resize, and the strip of small buttons along its
// bottom edge that step the walking speed, the field of view, the surface opacity, the viewpoint
// and the cut-away direction of the active design.
#pragma once

#include <cstddef>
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

// What a program's 3D view frame is made of, where it differs between the programs (the
// profile's viewLayout; the editor's below when it has none).
// A button of the strip: its rectangle (both edges included), relative to the client's bottom
// or top; the command a viewpoint button sends the frame (0 for the others); its hover text
// (null: the editor's text of the button).
struct VivascopeStripRow {
  StripButton button;
  bool fromBottom;
  int left, right, top, bottom;
  int command;
  const char* help;
};
// A tool group the frame makes at its top, shown without activation: its record, place and
// control id.
struct VivascopeToolGroup {
  int16_t kind, firstToolId, buttonCount;
  int x, y, width, height, controlId;
};
struct VivascopeLayout {
  const VivascopeStripRow* strip;
  size_t stripCount;
  // The tops of the speed, field-of-view, viewpoint and opacity pictures above the client's
  // bottom (their x are 3, 75, 148 and 187), and the dividers after them (at x 68, 141, 180 and
  // 253) from and to these heights above it (below it when negative), etched in the button
  // colours or drawn black.
  int speedTop, fieldOfViewTop, viewpointTop, opacityTop;
  int dividerTop, dividerBottom;
  bool etchedDividers;
  // The tool groups (none: the editor's strips by the profile's counts and side panes).
  const VivascopeToolGroup* groups;
  size_t groupCount;
  // The render window as made, before the first layout: its left edge (-1: the profile's
  // renderWindowLeft) and the client's height it leaves below it; framed by a client and a window
  // edge, clipping its siblings and children.
  int renderLeftAtCreate, renderBottomAtCreate;
  bool renderWindowEdges;
  // A close of the frame brings the select tool back whatever tool is current (else only after
  // the one-shot tools).
  bool closeForcesSelectTool;
  // A frame of tool groups with the cut-away slider too; the slider runs down the left edge from
  // `cutawayTop` to `cutawayBelow` above the client's bottom.
  bool groupsWithCutaway;
  int cutawayTop, cutawayBelow;
};
// The editor's frame, and the one the running program shows.
const VivascopeLayout& EditorVivascopeLayout();
const VivascopeLayout& CurrentVivascopeLayout();
