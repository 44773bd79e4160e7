// The select tool's drag of an object it was pressed on: the slide routines of the kinds that
// run their own loop at the press, the drag of one outline point, the move of the whole
// selection, and the wall's own steps: a segment dragged with the walls joined to it following,
// and a dropped wall end that joins, closes or extends the wall.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

// What the select tool keeps from the press to the end of the release of one drag.
struct SelectDragState {
  uint8_t pointDrag = 0;            // the drag moves one outline point
  uint8_t endDrag = 0;              // that point is an end of the outline by its links
  uint8_t endNeighbourIsNext = 0;   // the dragged end is the first point
  OutlinePoint* endNeighbour = nullptr;
  OutlinePoint* draggedEnd = nullptr;
  ObjectRecord* endObject = nullptr;
  float savedNeighbourPosition[3] = {0, 0, 0};  // walls only: where both were at the press
  float savedEndPosition[3] = {0, 0, 0};
  // The points that bound the live dimension lines.
  OutlinePoint* dimPrev = nullptr;
  OutlinePoint* dimFirst = nullptr;
  OutlinePoint* dimNext = nullptr;
  OutlinePoint* dimSecond = nullptr;
  int16_t ringWrap = 0;  // -1: dimPrev found by wrapping to the last point; +1: dimNext to the first
  OutlinePoint* prevPoint = nullptr;  // the dragged point's neighbours, given back their selection
  OutlinePoint* nextPoint = nullptr;
  uint8_t prevWasSelected = 0;
  uint8_t nextWasSelected = 0;
  // The segment drag of a wall: the crossings of the probe line through the press with the
  // other walls, the probe's foot on the segment and its far point, its direction.
  uint8_t segmentDragMode = 0;
  float* crossings = nullptr;
  int32_t crossingCount = 0;
  float crossingFoot[2] = {0, 0};
  float crossingProbe[2] = {0, 0};
  float perpendicularAngle = 0.0f;
  uint8_t crossingsValid = 0;
  uint8_t isWall = 0;
  int16_t savedViewOrientation = 0;  // while the orientation is forced
  uint8_t positionDimsShown = 0;
  float selectionBox[6] = {0, 0, 0, 0, 0, 0};  // min y, x, z, max y, x, z at the press
  // Set while the orientation is forced to the front view.
  uint8_t orientationForced = 0;
};
extern SelectDragState TheSelectDragState;

// The press on a freehand roof's direction line: turns the line about the roof's centre in
// 15-degree steps until the button is released.
void DragFreehandRoofDirection();

// The three wall sections around the dragged segment at the position the snap engine proposes
// (SegmentDragEnds): filled bands of the wall's thickness, in NOT-XOR mode when the flags hold 4.
void DrawDraggedWallSections(HDC dc, ObjectRecord* wall, const RECT* clip, uint32_t flags, const float* dragRecord,
                             const ToolDragState* drag);
// A red band of the given thickness centred on the segment (x1, z1)-(x2, z2), without outline.
void DrawWallSectionPolygon(HDC dc, float x1, float y1, float z1, float x2, float y2, float z2, float thickness);

// The wall steps of the select tool, at the places of its drag that name them.
// The press on a wall's segment: whether the drag moves only the segment.
bool IsSegmentDragWanted(ObjectRecord* object);
// The press on a wall's segment: the probe across it and the crossings it meets.
void SetUpCrossingProbe(SelectDragState& st, const ToolDragState& drag, float x, float z);
// The segment drag's feedback of one call: the crossing distances, the neighbour dimensions
// and the bands.
void DrawSegmentDragFeedback(HDC dc, SelectDragState& st, const ToolDragState& drag, const RECT* clip,
                             const float* dragRecord, float x, float z);
// The release of a segment drag: the segment and the wall ends joined to it move.
void MoveDraggedSegment(SelectDragState& st, ToolDragState& drag);
// The end of a wall end drag: join, close into a ring, or extend.
void CompleteWallEndDrag(SelectDragState& st, ToolDragState& drag);
// The count of selected objects other than walls on every floor.
int32_t SelectedNonWallCount();
