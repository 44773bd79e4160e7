// The snap engine: every point a plan tool receives is turned from a canvas point into a design
// point here and constrained by the active tool's rules (grid, direction steps from the drag's
// anchor, equal sides), and the cursor shows the snapped direction.
#pragma once

#include "core/geometry/snap_rules.h"
#include "platform/wintypes.h"

#include <cstdint>

struct OutlinePoint;
struct ToolDragState;

// "Not set" in the segment end records.
inline constexpr float kNoSegmentEnd = -999999.0f;

// What the engine keeps from one call to the next, for every program that uses the plan tools.
struct SnapContext {
  // The last direction a step produced (radians); 0 after a released step. Ctrl keeps it.
  float lastSnapAngle = 0.0f;
  // The proposed ends of a dragged outline segment (x1, z1, x2, z2), and those shown for the
  // pointer position before.
  float segmentDragEnds[4] = {kNoSegmentEnd, kNoSegmentEnd, kNoSegmentEnd, kNoSegmentEnd};
  float previousSegmentDragEnds[4] = {kNoSegmentEnd, kNoSegmentEnd, kNoSegmentEnd, kNoSegmentEnd};
  // While set only the grid applies.
  uint8_t directionSnapSuspended = 0;
  // The segment the perpendicular object snap found, and whether the current drag draws
  // perpendicular to it.
  OutlinePoint* perpendicularReference[2] = {nullptr, nullptr};
  uint8_t perpendicularActive = 0;
  // Set while the generic outline tool is collecting corners.
  uint8_t outlineDrawing = 0;
  // The equal-sides options of the rectangle tool, of the circle/oval and fill tools, and of
  // the arc tool.
  uint8_t rectangleEqualSides = 0;
  uint8_t ovalEqualSides = 0;
  uint8_t arcEqualSides = 0;
};
extern SnapContext TheSnapContext;

// The constraint key bits of PlanConstraintKeys.
inline constexpr uint8_t kShiftKeyBit = 4;
inline constexpr uint8_t kCtrlKeyBit = 8;

// The canvas point as a design point, constrained by the active tool. allowSnap permits the grid
// (direction steps apply without it); dragState is the drag's hit record or null; zoomed says the
// canvas point includes the plan zoom. Without an active design with settings the outputs are
// left as they are.
void SnapPoint(LONG windowX, LONG windowY, float* x, float* y, float* z, int allowSnap,
               const ToolDragState* dragState, int zoomed);

// A view point as a design point on the working plane of the current view: its depth is the
// view plane's height there, perspective is undone, the point is turned back and the view origin
// added; with zoomed all three are divided by the plan zoom.
void ViewPointToDesign(float viewX, float viewY, float* x, float* y, float* z, int zoomed);

// Moves the point onto the nearest 5-degree direction from the anchor, once the drag has moved
// and while Shift is up (or force is set); the length goes down to whole x grid steps with the
// grid on. Otherwise only the grid applies and the last angle is forgotten.
void AngleStepSnap(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor);
// The same, but steps only while the outline tool is collecting corners.
void AngleStepSnapForPolylines(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor);
// The same with a step of stepDegrees, applied only while Shift is held or force is set.
void AngleStepSnapBy(float anchorX, float anchorZ, float* x, float* z, int force, int setCursor,
                     int32_t stepDegrees);

// The select tool's drag of one outline point (the point hit) or segment (the segment hit):
// a point slides along one neighbouring edge while the other edge's direction steps; a segment
// moves perpendicular to itself and its new ends go to SegmentDragEnds, or the position shown
// before is kept when an edge would become too short. Nothing before the drag moved.
void SnapDraggedPointAngle(const ToolDragState* dragState, float anchorX, float anchorZ, float* x, float* z);

// The arrow cursor for a direction (radians), or the four-way move cursor with noDirection.
// Leaves the cursor alone while the plan snaps its crosshair.
void SetSnapCursor(float angle, int noDirection);

// The editor's snap rules, and the current program's (the editor's when its profile holds none).
const SnapRules& EditorSnapRules();
const SnapRules& CurrentSnapRules();
