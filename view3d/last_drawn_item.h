// What the final render's general drawer and the image panel drawer remember of the item they
// drew last: its part object and its base colour, so that the next item of the same part can
// carry the colour on.
#pragma once

#include "core/shared_attributes.h"

struct ObjectRecord;

struct LastDrawnItemMemory {
  const ObjectRecord* part = nullptr;
  RGB16 colour{0, 0, 0};
};
extern LastDrawnItemMemory LastDrawnItem;
