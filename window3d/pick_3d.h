// Which render item, the ground or nothing lies under a pixel of the render window: the scene is
// drawn once more in GL selection mode through the interactive frame, with a 2 x 2 pixel pick
// region, every item under its own pick name and the ground under name 1; the nearest hit wins.
#pragma once

#include <cstddef>
#include <cstdint>

struct RenderItem;

struct PickResult {
  enum Kind : uint8_t {
    kNoHit,      // nothing was drawn under the point
    kGround,     // the terrain or the ground skirt
    kEmptyName,  // geometry drawn before any name, an overflowed buffer, or an item since freed
    kItem,       // `item`
    kFailed,     // no pick was drawn (no selection buffer, no design)
  };
  Kind kind = kNoHit;
  RenderItem* item = nullptr;
};

// Bytes of the selection buffer of one pick.
inline constexpr size_t kPickBufferBytes = 40000;

// The nearest name of a selection buffer holding `hits` records in `words` unsigned ints: the
// record with the smallest minimum depth, the first record and its first name winning ties; 0
// when no record (hits 0 or below) or none that fits the buffer.
uint32_t NearestPickName(const uint32_t* buffer, size_t words, int32_t hits);

// The pick at render-window client pixel (x, y), y growing downwards; plants take part when
// includePlants is set. Draws into the current GL context (the render window's) and leaves the
// speed, the pick request and the 3D-interaction flag as they were.
PickResult PickRenderItemAt(int32_t x, int32_t y, bool includePlants);
