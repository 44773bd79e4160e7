#include "view3d/least_room_overlay.h"

// Least form: the room overlay is not built yet.
void BuildRoomOverlayItems() {}
