// Test helper for the scenes with a window: the data of a standard window cased on its wall's face,
// in the middle of the wall's first segment.
#pragma once

#include <cstdlib>

#include "builders/door_window_styles.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"

// A standard window `width` wide and `height` high (plan points), `elevation` above the floor,
// centred `centre` along the wall's first segment of `length`, cased `trim` wide; both sides
// without a material and in the colour given. Free it with free() (its object does).
inline OpeningData* CasedWindowData(ObjectRecord* wall, float length, float centre, float width, float height,
                                    float elevation, float trim, RGB16 colour) {
  auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
  d->kind = ObjectKind::Window;
  d->style = kStyleStandardWindow;
  d->hostPointA = wall->firstPoint;
  d->hostPointB = wall->firstPoint->next;
  d->centreFromA = centre;
  d->centreToB = length - centre;
  d->width = width;
  d->height = height;
  d->elevation = elevation;
  d->trimWidth = trim;
  for (OpeningData::Side& side : d->sides) side.colour = colour;
  return d;
}
