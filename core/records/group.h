// Groups and object trees: the outermost group of an object, moving objects into and out of
// groups, and the stored extents of objects and groups.
#pragma once

#include "core/records/object.h"

// Set while the user edits inside a group, and the group being edited.
extern uint8_t GroupEditingMode;
extern ObjectRecord* EditedGroup;

// Follows the parent links up; the object itself without a parent, null for null.
ObjectRecord* FindOutermostGroup(ObjectRecord* object);
bool IsGroupMemberOrGroup(const ObjectRecord* object);
// Moves the object to the end of the edited group's children; returns the group (null without one).
ObjectRecord* MoveObjectIntoEditedGroup(ObjectRecord* object);
// Frees a group and puts its children, deselected, at the end of the group's floor.
void UngroupObject(ObjectRecord* group);

void RecomputeObjectExtents(ObjectRecord* object);
void RecomputeObjectExtentsFiltered(ObjectRecord* object, bool selectedOnly, bool noCurves);
void RecomputeGroupExtentsOnLayers(LayerRecord* first, bool selectedOnly, bool noCurves, bool selectedGroups);

bool HasMarkedOutlinePoint(const ObjectRecord* object);
bool HasLockedPoint(const ObjectRecord* object);

// Moves the objects of all floors (or the selected ones) so that the centre of their 3D box lies
// on the centre of the plan area; returns their new view rectangle in `rect` (zero without an
// active design with settings, a plan canvas and a floor).
void CenterObjectsInCanvas(bool selectedOnly, float* rect);
// The same, shifted further by the plan view's scroll offsets.
void CenterObjectsInScrolledCanvas(bool selectedOnly, float* rect);
