// The 3D side of the eye-dropper (Find Applied): the appearance of what lies under a pixel of the
// render window, or with Shift the colour of the pixel itself.
#pragma once

#include <cstdint>

#include "core/records/object.h"

// The plant (kind 28) or kind-153 object the last pick found; the eye-dropper command clears it
// before each use.
extern ObjectRecord* EyeDropperFoundObject;

// Fills material, colour and value pair from the surface at render-window client pixel (x, y):
// the picked item's sources (each place only where the item has one), the background over
// nothing, the ground over the terrain. Shift: the screen pixel (channels times 257), material 0,
// values 100, 100, no pick. Ctrl lets plants take part. False without a design, its settings or
// any of the three places, over an empty name, and for an item that no object owns.
bool PickSurfaceAppearance3D(int x, int y, int32_t* material, RGB16* colour, ValuePair* values);
