// The colours of the built-in materials, by material id.
#pragma once

#include "core/appearance/shared_attributes.h"

#include <cstdint>

// The table (6 bytes an entry) and its number of entries; empty until the catalogue is loaded.
extern const RGB16* MaterialColourTable;
extern int32_t MaterialColourCount;

// The colour of a material id; no colour (all channels -1) for an id outside the table.
RGB16 MaterialColourOf(int32_t materialId);
