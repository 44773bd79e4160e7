// The room overlay list of the 3D view: copies of the faces of the room outlines and excavations,
// rebuilt while the camera moves slowly. The list is kept beside the render-item list and freed
// with it; nothing draws it.
#pragma once

struct RenderItem;

// The head of the overlay list (null when empty).
extern RenderItem* RoomOverlayList;

// Frees the overlay list and makes it again: one item for every top-level render item of a room
// outline (kind 113) or an excavation (kind 134), with copies of its faces, its kind, role, looks
// and owners.
void BuildRoomOverlayItems();
// Frees every item of the overlay list.
void FreeRoomOverlayItems();
