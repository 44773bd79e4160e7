// Setting an object's elevation onto the selected object that carries it (the plan's elevate
// commands and the object menu's elevation items).
#pragma once

#include <cstdint>

struct ObjectRecord;

// Sets the object's elevation onto the support's surface (surface 1) or base (0) and rebuilds it;
// then the support is deselected and the elevation pane shows the new elevation. False, with
// nothing changed, for a kind and support that do not go together.
bool ElevateObjectToSupport(ObjectRecord* object, ObjectRecord* support, uint8_t surface);
