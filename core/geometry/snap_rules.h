// How the plan's snap engine constrains a point by tool. The editor and the cabinet designer snap
// the same way in most things; where they differ the program profile holds one of these tables.
#pragma once

#include <cstddef>
#include <cstdint>

// What a tool's point gets before the object snap.
enum class SnapDirection : uint8_t {
  Step,          // 5-degree steps from the drag's anchor, the cursor showing the direction
  StepNoCursor,  // the same, the cursor left alone
  Polyline,      // the steps while an outline is being collected
  GridOnly,      // the grid alone
  None,          // nothing
  Select,        // the select tool's drag, by the kind of object it began on
  Other,         // the grid and the direction cursor
};

// A range of ToolIds and what their points get with and without the drag's hit record.
struct SnapToolRule {
  int32_t low, high;
  SnapDirection withHit, withoutHit;
};

struct ToolRange {
  int32_t low, high;
};

struct SnapRules {
  // The tools' rules, the first matching row taken; an unmatched tool gets Other.
  const SnapToolRule* tools = nullptr;
  size_t toolCount = 0;
  // The outline steps keep whole grid lengths with the grid on.
  bool polylineGridLengths = true;
  // Tools 202 and 7705 skip the grid and the direction steps; with this set they still get the
  // object snap, else they get nothing more.
  bool gridlessToolsObjectSnap = false;
  // Shift keeps the point to the anchor's row or column in the select tool's drags.
  bool shiftAxisLock = true;
  // A detail object's point is dragged alone while its points are edited (off: the object always
  // moves in 90-degree steps under Shift).
  bool detailPointDrag = true;
  // A deck's point is dragged alone only while it is edited by tools (the word after its alignment
  // is not 0); a deck that is not moves as a whole like any other object. Off: a deck always drags
  // its point.
  bool deckPointDragByEditWord = false;
  // The drawing tools' own rules after the direction: the equal sides of the rectangle, oval, fill
  // and arc tools and the line's perpendicular (the editor's); off: only the multigon tools (7605,
  // 7706) step, and the line tool gets the grid and forced steps unless Shift is held.
  bool drawingToolOptions = true;
  // The wall tools, whose press over a wall picks it up (and over a selected point switches to the
  // select tool), and whether that re-hit uses the point the object snap moved to.
  const ToolRange* wallTools = nullptr;
  size_t wallToolCount = 0;
  bool wallPickUpAtSnappedPoint = false;
  // The re-hit takes walls alone (off: any object the plan reaches).
  bool wallPickUpWallsOnly = true;
  // The tools whose object snap is the on-segment snap onto walls alone, whatever the mode.
  const ToolRange* wallSegmentTools = nullptr;
  size_t wallSegmentToolCount = 0;
  // The object centre and corner snaps use the hit object's own box (off: its parent group's).
  bool objectSnapOwnBox = false;
  // The tools whose segment-offset point is moved 100 units off the segment.
  const ToolRange* offsetFixtureTools = nullptr;
  size_t offsetFixtureToolCount = 0;
  // The outputs are written whenever they are given, also without a design.
  bool outputsAlwaysSet = false;
};

inline bool ToolInRanges(int32_t tool, const ToolRange* ranges, size_t count) {
  for (size_t i = 0; ranges && i < count; ++i)
    if (tool >= ranges[i].low && tool <= ranges[i].high) return true;
  return false;
}
