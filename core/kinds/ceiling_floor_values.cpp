#include "core/ceiling_floor_values.h"

CeilingFloorBuilderValueSet CeilingFloorBuilderValues;
