// Carcassa's extents and single point edits: the engine's under Carcassa's profile. An imported
// mesh group is measured by its own outline like any object, a group's own box is not counted in
// the box extents, an inserted point is of kind 1, dormers take no point edits and imported meshes
// do, the object snap modes 501, 503 and 504 refuse an insert, a delete removes a wall's or deck's
// attachments on the point's edges without asking, and each edit is one undo step of Carcassa's
// ring ("Add Point", "Remove Point") taken once the point is linked or unlinked.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ObjectRecord;
struct OutlinePoint;

// Whether the snap mode in force refuses an insert: 501, 503 and 504 would move the click off the
// edge.
bool InsertRefusedBySnapMode();

void AccumulateObjectExtentsForCabinet(ObjectRecord* object, bool selectedOnly, float* box, bool noCurves);
void AccumulateBoxExtentsForCabinet(ObjectRecord* object, bool selectedOnly, float* box);
OutlinePoint* CreateOutlinePointForCabinet(int16_t kind, uint8_t selected, uint8_t mark, const float* inHandle,
                                           const float* position, const float* outHandle, const float* fourth,
                                           ObjectRecord* owner);
// A point on the edge from `point` at the click's distance from it; null when refused.
OutlinePoint* InsertPointOnEdgeForCabinet(ObjectRecord* object, OutlinePoint* point, bool enable, POINT click);
// Removes the selected point unless the object would keep too few (the message says how many).
bool DeleteOutlinePointForCabinet(ObjectRecord* object, OutlinePoint* point, bool enable);

// The units and formats dialog (4000): the engine's, its texts through the localisation lookup,
// the properties pane refreshed before the frame is redrawn. No menu item, key or command of
// Carcassa opens it.
INT_PTR CALLBACK UnitsDialogProcForCabinet(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
