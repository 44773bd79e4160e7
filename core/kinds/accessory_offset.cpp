/*
 * One changeable global, shared by all code that includes the header.
 */
#include "core/kinds/accessory_offset.h"

float AccessoryWallOffset = 2.0f;
