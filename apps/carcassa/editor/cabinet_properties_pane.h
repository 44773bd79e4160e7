// Carcassa's properties pane: the engine's update on Carcassa's page routines (the engine's pages,
// in the frame's right-hand column); every update ends with the cabinet side panel refreshed and
// shown.
#pragma once

#include <cstdint>

#include "apps/carcassa/files/editor_requests.h"

struct ObjectRecord;
struct PropertiesPaneRoutines;

// UpdatePropertiesPaneForCabinet: files/editor_requests.h.
// One step of the selection walk; false when the walk must stop.
bool UpdatePropertiesPageForObject(ObjectRecord* object, int32_t* kind);
// The routines Carcassa's profile gives the pane.
const PropertiesPaneRoutines& CabinetPropertiesPaneRoutines();
