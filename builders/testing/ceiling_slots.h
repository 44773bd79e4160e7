// Test helper for the custom ceiling builders: which of the ceiling's material slots a part's
// points are painted from, the slots told apart by their materials.
#pragma once

#include <cstdint>

#include "core/records/object.h"
#include "core/records/outline.h"

// The slot (2 to 5) every point of the part is painted with, where slotMaterial[k] is slot k's
// material; 0 when unpainted, -1 when mixed.
inline int PaintedCeilingSlot(const ObjectRecord* part, const int32_t (&slotMaterial)[6]) {
  int slot = -2;
  for (const OutlinePoint* p = part->firstPoint; p; p = p->next) {
    int s = 0;
    for (int k = 2; k <= 5; ++k)
      if (p->materials[0] == slotMaterial[k] && p->materials[1] == slotMaterial[k]) s = k;
    if (slot == -2) slot = s;
    else if (slot != s) return -1;
  }
  return slot;
}
