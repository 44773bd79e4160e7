// Rebuilders that the 3D drops call and whose builders are not written yet.
#pragma once

#include <cstdint>

#include "core/shared_attributes.h"

struct ObjectRecord;
struct ValuePair;

// Gives a skylight's frame parts the material, colour and value pair.
void PropagateMaterialToFrameParts(ObjectRecord* skylight, int32_t material, const RGB16& colour,
                                   const ValuePair& values);
