// The tools' switches: the snap tools, the select tool's drags and releases, a program's own
// tool buttons and how outlines are entered.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct ObjectRecord;
struct OutlinePoint;

struct ToolsProfile {
  // The snap pane: what each mode snaps to (the editor's modes when null), the offset of the
  // picture of a held mode's button, the button of a mode reached by stepping from the current
  // one (the editor finds it by its ToolId when null), and where the program keeps its hot
  // button (the editor's HoverWindow when null).
  const SnapModeTable* snapModes = nullptr;
  int snapHeldPictureOffset = 3100;
  HWND (*snapButtonFrom)(HWND current, int32_t currentMode, int32_t mode) = nullptr;
  HWND* hotButton = nullptr;
  // The snap mode at start: the editor's 500 (none), or -1 where the program has no snap pane, so
  // that no object snap ever applies. The snap buttons show their mode's help in the status bar,
  // and choosing the segment-offset mode asks for the offset.
  int32_t startSnapMode = 500;

  // The snap pane's buttons side by side (off: one under the other).
  bool snapOffsetQuestion = true;

  // The kind of the program's own whose single points the select tool picks and drags besides
  // the editor's point-edited kinds (0: none): a press on its segment drags that segment alone,
  // and it takes the place of kind 166 among the kinds redrawn live while dragged.
  int16_t selectPointKind = 0;
  // The select tool of a program that works on a design it was handed (the animator): a press on
  // a segment selects by that program's
  // rules (a fence whole unless its segment begins a curve, floors, freehand roofs, excavations and
  // the own kind by the segment alone, a wall in segment mode whatever else is selected, every
  // other kind whole); no crossing probe nor position dimensions of a wall segment; details inside
  // a custom model are point-edited; the rubber band is drawn on the anchor too; image panels are
  // kept within the plan limits; a wall segment clicked without moving is moved by nothing (its
  // wall rebuilt and refitted); no kind is handed to a slide of its own (doors, windows, wall
  // fixtures and accessories, roof planes and steps are picked and moved as any other object), and
  // the press selects by the program's selection rules alone.
  bool selectHandedDesignRules = false;
  // The live dimension lines of the select tool's drags (null: the editor's measured segment).
  void (*selectDimensionLine)(HDC dc, const float* referenceStart, const float* referenceEnd,
                              const float* measureStart, const float* measureEnd, bool side, float offset,
                              bool feedback, bool omitSecondEnd, float extensionStart, bool labelOnly,
                              const char* suffix) = nullptr;
  // The rotate tool turns in the plan to the nearest of the eight directions from the selection's
  // centre, and freely with Shift (off: to 5-degree steps).
  bool rotateToEightDirections = false;

  // Called at every drag step (phase 2) and at the release (3) of a drag of the select tool that
  // took an object, after the tool's own feedback, with the object, the dragged point of a
  // single-point drag (still where it was; null for any other drag) and the drag's offset on x, y
  // and z.
  void (*selectDragStep)(ObjectRecord* object, OutlinePoint* point, const float* offset, int16_t phase) = nullptr;
  // Called once the release of a drag of the select tool that took an object is done, with the
  // object, the point the press took (null when it took none) and whether the release moved
  // anything. The step may free the object: nothing after it reads the drag's
  // object.
  void (*selectReleaseStep)(ObjectRecord* object, OutlinePoint* point, bool moved) = nullptr;
  // The ToolIds the program gives its own meaning (null: the editor's meanings for all): a plan
  // tool with its plan cursor (a program cursor by name; null: the arrow), or a push button
  // (command not 0) that sends that frame command when released inside. A plan tool's presses
  // go to the handler of the editor's tool `editorTool` (its own number: the editor's meaning;
  // 0: no handler, the program's tool of that number is not the editor's). A ToolId not listed
  // keeps the editor's meaning.
  struct ToolButtonRow {
    int16_t toolId;
    const char* cursor;
    int command;
    int16_t editorTool;
    bool operator==(const ToolButtonRow&) const = default;
  };
  const ToolButtonRow* toolButtons = nullptr;
  size_t toolButtonCount = 0;

  // A program's own plan tools. A tool event the program takes before the editor's table
  // (true: taken, the editor's handler is not called).
  bool (*toolEventStep)(int32_t windowX, int32_t windowY, float x, float y, float z, int16_t phase,
                        int32_t tool) = nullptr;

  // The click-per-corner outline entry: where its first corner is (the press, or the release of
  // the press), whether Tab cycles the object snaps and the snap mode is reset around the entry,
  // whether Ctrl ends it like any other key, whether crosshairs are drawn at its corners, how near
  // (plan points on each axis) a click to the previous corner is ignored and how near (pixels) to
  // the first corner it finishes the outline, and whether the entry marks the design changed.
  struct OutlineEntryRules {
    bool startsAtRelease = false, tabCyclesSnaps = true, ctrlEnds = false, crossHairs = true;
    float sameCorner = 1.0f, closeDistance = 5.0f;
    // The status bar shows the rubber segment's angle beside its length.
    bool showsAngle = false;
    bool operator==(const OutlineEntryRules&) const = default;
  };
  OutlineEntryRules outlineEntry;
  // The viewpoint tool: Shift holds the view direction to the nearer axis.
  bool viewpointShiftConstrains = false;
  // The selection rectangle is drawn dotted black (else solid magenta).
  bool marqueeDottedBlack = false;

  // The select tool's join of a wall end dropped on another wall's end: the program's own entry
  // over the editor's join (the editor's join when null).
  ObjectRecord* (*joinWallEnds)(ObjectRecord* wall, OutlinePoint* end, ObjectRecord* other,
                                OutlinePoint* otherEnd) = nullptr;

  bool operator==(const ToolsProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define TOOLS_PROFILE_FIELDS(X, L) \
  X(L, snapModes) X(L, snapHeldPictureOffset) X(L, snapButtonFrom) X(L, hotButton) \
  X(L, startSnapMode) X(L, snapOffsetQuestion) X(L, selectPointKind) \
  X(L, selectHandedDesignRules) X(L, selectDimensionLine) X(L, rotateToEightDirections) \
  X(L, selectDragStep) X(L, selectReleaseStep) X(L, toolButtons) X(L, toolButtonCount) \
  X(L, toolEventStep) X(L, outlineEntry) X(L, viewpointShiftConstrains) X(L, marqueeDottedBlack) \
  X(L, joinWallEnds)
PROFILE_FIELDS_COVER(ToolsProfile, TOOLS_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const ToolsProfile& CurrentToolsProfile();
// The running program's own row of a ToolId (its profile's table), or null when the ToolId keeps
// the editor's meaning.
const ToolsProfile::ToolButtonRow* ProgramToolButtonRow(int toolId);
// Whether the ToolId is a plan tool of the running program's own that none of the editor's rules
// for that number reach (its press's take-overs, its crosshair rule).
bool IsProgramOwnTool(int toolId);
// The editor's tool whose handler serves the ToolId in the running program: the ToolId itself
// unless the program's table names another, 0 for a tool of its own without a handler.
int EditorToolOf(int toolId);
