// Selection lives in three flags of every outline point: selected, selectable and mark. There
// is no selection list and no flag on the object: an object's selection is derived from its
// own points and its children's points.
//
// Every operation takes a SelectionMode:
//   0, 1 select; 2 deselect; 3 toggle; 4 make selectable; 5 deselect a selected point (or every
//   point of a selected object) and make it unselectable; 7 and 8 give a selected point (or
//   every point of a selected object) mark 1 or 0. 6 and other values change nothing.
// With redraw the change is drawn in XOR in the active plan canvas (core/records/selection_marks.h).
// Null arguments do nothing; queries answer false or null for them.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// ----- points and object trees -----
void SetPointSelection(OutlinePoint* point, uint8_t mode, bool redraw);
// Modes 0-3: true when the selected flags changed (a select is refused when a point of the
// tree is unselectable). Modes 5, 7, 8: true when the object was selected and so acted on.
bool SetObjectPointsSelection(ObjectRecord* object, uint8_t mode);
// Selects through the current tool's view of the object: point by point when the tool works
// on its points (or for kind 6), else the whole tree with its selection frame.
void SelectPlanObject(ObjectRecord* object, uint8_t mode, bool redraw);
// Point by point on the object and its children.
void SelectObjectPoints(ObjectRecord* object, uint8_t mode, bool redraw);
// The same two, restricted by the selection filter and the visible-plan mask.
void SelectShownObject(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask);
void SelectShownObjectPoints(ObjectRecord* object, uint8_t mode, bool redraw, uint32_t planMask);
// Every point selected with redraw, and every roof plane child through SelectPlanObject.
void SelectWholeObject(ObjectRecord* object);
// Every partly selected child other than a roof plane is selected through SelectPlanObject.
void CompleteChildSelection(ObjectRecord* object);
// Deselects, without redraw, the openings, fixtures, skylights and dormers hanging on the
// walls, roofs and decks of the working floor.
void DeselectAttachments();
void SetSelectedRecursive(ObjectRecord* object, uint8_t value);
void SetSelectableRecursive(ObjectRecord* object, uint8_t value);
void SetMarkRecursive(ObjectRecord* object, uint8_t value);

// The door and window style choice the properties pane remembers (two values, -1: none). A
// point-by-point selection of a door or window with redraw forgets it, unless the tool is 7310.
extern int32_t RememberedOpeningStyle[2];

// ----- floors -----
// Only floors that are both shown and active take part.
void SelectLayerObjects(LayerRecord* layer, uint8_t mode, bool redraw);
// Every floor of the chain, then the selection-changed event is raised (the editor refreshes its
// properties pane unless the tool is 7310). SetListSelection(first floor, 2, true) deselects
// everything.
void SetListSelection(LayerRecord* firstLayer, uint8_t mode, bool redraw);
void SelectShownLayerObjects(LayerRecord* layer, uint8_t mode, bool redraw);
void SelectAllShownObjects(LayerRecord* firstLayer, uint8_t mode, bool redraw);
// What Select All takes: of a floor that is shown and active, every object shown under the
// design's visible-plan mask that the current plan works on (IsObjectOfPlan), with its shown
// children, and of the other shown objects the children that the current plan works on (the
// receptacles of a wall on the electrical plan). The selection filter applies as in
// SelectShownObject. The plans shown beside the current one are there to be seen by: the walls
// under a roof are not taken on the roofing plan.
void SelectCurrentPlanObjects(LayerRecord* layer, uint8_t mode, bool redraw);
void SelectAllCurrentPlanObjects(LayerRecord* firstLayer, uint8_t mode, bool redraw);
// The selection keeps only what the user sees and may work on: every object of a floor that is
// not both shown and active, and every object or child that the visible-plan mask does not show,
// is deselected (no redraw; the selection-changed event when something was). Run when a restored
// design or a floor choice may have left a selection out of sight.
void DeselectWhatIsNotShown();
// Marquee selection; the rectangle is in plan canvas pixels (left and top inside, right and
// bottom outside). Wall points inside are selected one by one; other objects when their view
// rectangle lies wholly inside; roofs by their skylights and dormers when partly inside.
void SelectLayersInRect(LayerRecord* firstLayer, const RECT* rect, uint8_t mode, bool redraw);
// The same on one floor.
void SelectLayerObjectsInRect(LayerRecord* layer, const RECT* rect, uint8_t mode, bool redraw);

// ----- what a plan click hit -----
void SelectForCurrentTool(OutlinePoint* point, ObjectRecord* object, uint8_t mode, bool redraw);
void SelectEdgeForCurrentTool(OutlinePoint* point1, OutlinePoint* point2, ObjectRecord* object, uint8_t mode,
                              bool redraw);

// ----- queries -----
// Any own point selected; otherwise walls and decks are not selected, roofs and freehand roofs
// are when a child is selected while the pointer has moved in a drag, every other kind when a
// child is selected.
bool IsObjectSelected(const ObjectRecord* object);
// Every own point selected and, except for walls and decks, every child fully selected.
bool IsObjectFullySelected(const ObjectRecord* object);
bool HasSelectedPoint(const ObjectRecord* object);
// Every own point selected (true without points).
bool AllPointsSelected(const ObjectRecord* object);
// Some child other than a roof plane has a selected point of its own.
bool HasSelectedChildPoint(const ObjectRecord* object);
// Sets LastSelectedPart to the object when one of its own points is selected, else to its
// first selected child, else null; true when one was found.
bool FindSelectedPart(ObjectRecord* object);
extern ObjectRecord* LastSelectedPart;
// Whether the tool works on the object's individual points (true for a null object or a
// ToolId of 0 or less).
bool ToolAcceptsObject(int32_t toolId, const ObjectRecord* object);
// The first selected object of the working floor other than `excluded` matching the kind,
// subtype and first material (-1 matches anything); null when `excluded` is null.
ObjectRecord* FindMatchingSelectedObject(int32_t kind, int32_t subtype, int32_t material, const ObjectRecord* excluded);
// The first selected group of the working floor that is an imported mesh (only with meshOnly)
// or whose first child is a modeller part.
ObjectRecord* FindSelectedMeshGroup(bool meshOnly);
