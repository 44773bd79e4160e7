/*
 * Defines the single shared instance, which starts with the header's member defaults.
 */
#include "core/kinds/ceiling_floor_values.h"

CeilingFloorBuilderValueSet CeilingFloorBuilderValues;
