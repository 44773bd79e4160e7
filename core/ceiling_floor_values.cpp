/*
 * Defines the single shared set of remembered values, all starting at zero.
 */
#include "core/ceiling_floor_values.h"

CeilingFloorBuilderValueSet CeilingFloorBuilderValues = {0.0f, 0.0f, 0.0f, 0.0f};
