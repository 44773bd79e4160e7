// Process-wide state of the plan editing tools.
#pragma once

#include <cstdint>

// The current ToolId (-1 none).
extern int32_t ActiveToolId;
// Set while the pointer has moved during the current button-down drag.
extern uint8_t PlanDragMoved;

struct OutlinePoint;
struct ObjectRecord;

// The plan tools' drag record: the button position and what the hit tests found under it.
struct ToolDragState {
  uint8_t hit;
  int32_t clickX, clickY;      // plan canvas pixels
  uint8_t pointHit;            // an outline point's handle, or an object taken whole
  uint8_t edgeHit;             // an edge between firstPoint and secondPoint
  uint8_t detailHit;           // inside a 2D detail's polygon
  uint8_t cornerHit;           // a corner of a selected object's 3D box
  int16_t cornerNumber;        // 1 to 8
  OutlinePoint* firstPoint;
  OutlinePoint* secondPoint;
  float sampleBefore[3];       // view coordinates of the curve sample before the hit
  float sampleAt[3];           // and of the sample at it
  float parameterBefore;
  float parameterAt;
  ObjectRecord* object;
  float hitPosition[3];        // design coordinates of the hit
};

// The fillet tool's preview: the id of the object being filleted (-1 none) and the copy that
// the plan draws in its place.
extern int32_t FilletPreviewObjectId;
extern ObjectRecord* FilletPreviewCopy;
