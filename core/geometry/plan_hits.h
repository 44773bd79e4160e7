// What lies under a click in the plan canvas: objects, outline point handles, edges (straight
// or curved), the corners of a selected object's box and 2D detail polygons. Floors are walked
// from the top down, each floor's objects from the last drawn back to the first, and the
// result goes into the plan tools' drag record.
//
// Design points are projected into the canvas with the plan zoom (and perspective when the
// view has it), clamped to -32767..32767 and made whole by adding 0.5 and truncating towards
// zero. Test rectangles hold their left and top edges but not their right and bottom ones.
// shrinkX and shrinkY move every side of a test rectangle inwards (negative values enlarge
// it).
#pragma once

#include <cstdint>
#include <vector>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

// The walk reports the n-th hit it meets on a floor (normally 1; the object snap sets 2 to find
// the object under the one being dragged).
extern int16_t HitOrdinal;

// Raised by a press of the select and rotate tools for its second round of hit tests, where the
// program's floor picks (ProgramProfile::model.floorPicks) took nothing under the press and its
// profile lets a click look past them: every object the plan shows takes part.
extern bool PlanClickPastFloorPicks;
// Raised for that press's last round, where nothing else took the click: a program without the
// editor's roof rules takes a roof by a click anywhere over it only then, so that what lies under
// a roof (a wall, a staircase) is picked before the roof.
extern bool PlanClickTakesRoofInsides;

// A quicker way to the objects of a floor that a click may reach. While set, the walk of a floor
// asks it first; when it gives a list, the walk tests only the objects in it, in its order,
// where it would have tested every object of the floor from the last drawn back to the first.
// The list must keep that order and leave out only objects that the click cannot hit: each one
// left out is a wall without children, whose box's view rectangle bound lies further than `grow`
// pixels from the click. Null, or a null answer, tests every object.
using FloorHitCandidates = const std::vector<ObjectRecord*>* (*)(LayerRecord* layer, const ToolDragState* drag,
                                                                 int32_t grow);
extern FloorHitCandidates PlanFloorHitCandidates;

// How far (in pixels) an object's box is grown around the click before its edges are tested.
int32_t PlanHitBoxGrowth();

// A null kind list or a count of 0 tests every kind; with selectedOnly only selected objects
// are tested themselves. True on a hit.
bool HitTestObjectsOnLayers(LayerRecord* firstLayer, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount);
bool HitTestLayerObjects(LayerRecord* layer, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                         int32_t kindCount);
bool HitTestObject(ObjectRecord* object, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                   int32_t kindCount);
bool HitTestObjectEdges(ObjectRecord* object, ToolDragState* drag);
bool HitTestEdge(ObjectRecord* object, OutlinePoint* point1, OutlinePoint* point2, ToolDragState* drag,
                 int32_t shrinkX, int32_t shrinkY);
// True when the click lies on the drawn edge; stores the curve samples around the hit.
bool HitTestEdgeCurve(OutlinePoint* point1, OutlinePoint* point2, ToolDragState* drag, int32_t shrinkX,
                      int32_t shrinkY);
// True when the click lies in the point's handle square (grown by the pick tolerance, at
// least 2).
bool HitTestPointHandle(const OutlinePoint* point, const ToolDragState* drag, int32_t shrinkX, int32_t shrinkY);
// True when the click lies in the 10-by-10 pixel square around the projected design point.
bool HitTestPointSquare(float x, float y, float z, const ToolDragState* drag);

// Forgets a hit: the hit byte, the four hit flags, the corner number, both points, the object
// and the hit position (the curve samples stay).
void DiscardHit(ToolDragState* drag);
