// Process-wide state of the plan editing tools.
#pragma once

#include <cstdint>

#include "core/program/command_ids.h"

// The current ToolId (-1 none).
extern int32_t ActiveToolId;
// The library navigation tool: while it is current the navigator draws its own edge and
// takes more room above the item bar.
inline constexpr int32_t kLibraryNavigationTool = kCmdLibraryColorRamp;
// The style the edging tool gives new edging (0 curved, 1 straight); not saved, 0 at start.
extern int32_t EdgingStyleDefault;
// Set while the pointer has moved during the current button-down drag.
extern uint8_t PlanDragMoved;
// Set while the release of a drag given up with Escape is handed to its tool (at the press point).
extern uint8_t PlanDragCancelled;

struct OutlinePoint;
struct ObjectRecord;

// The plan tools' drag record: the button position and what the hit tests found under it. The
// canvas fills it before the gesture and nothing changes it during the gesture.
struct ToolDragState {
  uint8_t hit;                 // the click hit an object, one of its points, edges or box handles
  int32_t clickX, clickY;      // plan canvas logical units
  int16_t shiftAtClick;        // the Shift state read at the click (negative: held); 0 for tool 201
  uint8_t pointHit;            // an outline point's handle, or an object taken whole
  uint8_t edgeHit;             // an edge between firstPoint and secondPoint
  uint8_t shapePartHit;        // inside a 2D detail's polygon
  uint8_t boxHandleHit;        // a corner of a selected object's 3D box
  int16_t boxHandle;           // 1 to 8
  OutlinePoint* firstPoint;
  OutlinePoint* secondPoint;
  // On an edge hit the piece of the edge under the pointer: view x, y and depth of its start,
  // the same of its end, and the edge parameters at its start and end.
  float hitPiece[8];
  ObjectRecord* object;
  float handlePosition[3];     // design coordinates of the hit handle, point or edge sample
};

// The fillet tool's preview: the id of the object being filleted (-1 none) and the copy that
// the plan draws in its place.
extern int32_t FilletPreviewObjectId;
extern ObjectRecord* FilletPreviewCopy;

// Every value above as at start (no tool, no drag, no preview; the preview copy is not freed).
void ResetToolState();

// Set by the door and window pages' "match accessories" box: the next left press on an edge of
// a door or window fits its accessories. Every press on the plan clears it.
extern uint8_t MatchAccessoryArmed;
