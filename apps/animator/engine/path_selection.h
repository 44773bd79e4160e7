// The animator's selection and plan hit tests: the editor's routines under the animator's
// profile. The animator edits its animation paths point by point on top of the design it was
// given, so the floors' hit test and a drag rectangle take only paths and the groups that hold
// one, and Select All only paths; a press of the select or rotate tool that finds no path takes
// the object of the design the plan shows there (a roof by a click anywhere over it). There is no
// Ctrl-key filter and none of the editor's rules for roofs, their skylights and dormers or wall
// accessories (a roof is moved whole), a click always reports the topmost hit,
// every shown floor can be picked from (a deselection reaches every floor), and tool 214 takes the
// place of the editor's Resize Segment tool: its handles are round markers, an edge click takes
// the edge's two points and nothing else, curved edges are not hit.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wintypes.h"

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

// The animator's tool of the round point markers; no tool pane of the animator offers it.
inline constexpr int32_t kAnimatorPointMarkerTool = 214;

// ----- selection
// A selected point of its own, or of a child (walls and decks not by their children).
bool HasSelectedPart(const ObjectRecord* object);
// Whether the tool edits the object point by point; kinds 2, 5, 8, 9, 14, 15, 28, 31, 102, 115,
// 125, 136, 145, 200, 201 and 1000 are edited whole, details of subtypes 1-5 and 7-9 only when
// they say so.
bool ToolAcceptsObjectForAddOns(int32_t toolId, const ObjectRecord* object);
void SetPointSelectionForDadaraza(OutlinePoint* point, uint8_t mode, bool redraw);
void SelectObjectPointsForDadaraza(ObjectRecord* object, uint8_t mode, bool redraw);
void SelectShownObjectPointsForDadaraza(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask);
void SelectShownObjectForDadaraza(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask);
// The paths of the floor, each through SelectShownObjectForDadaraza, whatever the floor's flags;
// nothing else of the floor changes.
void UpdatePathsOnFloor(LayerRecord* floor, uint8_t mode, bool redraw);
// Select All (5003): the paths of every floor while the plan is seen from above, else of the
// working floor; the side panels are told.
void SelectAllPaths();
// Every object of the floor, whatever its flags.
void SelectLayerObjectsForAddOns(LayerRecord* floor, uint8_t mode, bool redraw);
// Every floor from the first, then the side panels are told.
void SetListSelectionForAddOns(LayerRecord* firstFloor, uint8_t mode, bool redraw);
void SelectForCurrentToolForDadaraza(OutlinePoint* point, ObjectRecord* object, uint8_t mode, bool redraw);
void SelectEdgeForCurrentToolForDadaraza(OutlinePoint* a, OutlinePoint* b, ObjectRecord* object, uint8_t mode,
                                         bool redraw);
// The paths and path groups of the floor whose rectangle, made whole and grown by 2, lies wholly
// inside the rectangle (plan canvas pixels).
void SelectObjectsInRectForDadaraza(LayerRecord* floor, const RECT* rect, uint8_t mode, bool redraw);

// An animation path, or a group holding one.
bool IsAnimationPathOrGroup(const ObjectRecord* object);
// The selected key points of every path, floor by floor: what the wheel over the 3D view turns
// and the walk drag edits.
std::vector<OutlinePoint*> SelectedKeyPoints();

// ----- plan hit tests
bool HitTestLayerObjectsForDadaraza(LayerRecord* floor, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                                    int32_t kindCount);
bool HitTestObjectForAddOns(ObjectRecord* object, ToolDragState* drag, bool selectedOnly, const int16_t* kinds,
                            int32_t kindCount);
bool HitTestEdgeForDadaraza(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b, ToolDragState* drag,
                            int32_t shrinkX, int32_t shrinkY);
bool HitTestEdgeCurveForDadaraza(OutlinePoint* a, OutlinePoint* b, ToolDragState* drag, int32_t shrinkX,
                                 int32_t shrinkY);
