// Operations applied to the objects of the design's floors.
#pragma once

#include <cstdint>

struct LayerRecord;

inline constexpr int32_t kOperationMove = 6000;

// Applies the operation to every object of every shown layer of the chain (with the flag, to
// the selected ones). For the move (6000) the argument points to the offset x, y, z.
void ApplyOperationToLayers(LayerRecord* first, bool selectedOnly, int32_t command, const void* argument);
