// The room overlay list of the 3D view, rebuilt from the room and excavation items while the
// camera moves slowly.
#pragma once

// Rebuilds the room overlay list. Least form: there is no room overlay yet, nothing is built.
void BuildRoomOverlayItems();
