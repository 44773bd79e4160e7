// The accessory tool (7065): the accessory chosen in the library bar (a shutter, a panel or
// another picture with a texture) hung on one face of a wall segment, a little off the wall. The
// press slides it along the segment, the pointer's side choosing the face; the release hangs it.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct ToolDragState;

// Phase 1 only: sizes are the width, height and elevation (of its top) in plan points, the wall
// offset in design units. Returns the new accessory, or null.
ObjectRecord* PlaceAccessoryOnWall(int16_t phase, const ToolDragState* drag, uint8_t keys, const float* sizes,
                                   int16_t kind, float wallOffset);
