// Ids for objects and points read into an open design: a stored id is kept only while no other
// object (or point) of the design has it and it lies below the design's counter.
#pragma once

#include <cstdint>

int32_t GetUniqueObjectId(int32_t id);
int32_t GetUniquePointId(int32_t id);
