/*
 * Turns the active design's view orientation into coordinate indexes.
 */
#include "core/geometry/orientation_axes.h"

#include "core/records/design.h"

bool ViewAxes(int* first, int* second) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !first || !second) return false;
  switch (s->viewOrientation) {
    case 1: *first = 0; *second = 1; return true;
    case 2: *first = 0; *second = 2; return true;
    case 3: *first = 2; *second = 1; return true;
    default: return false;
  }
}

int AcrossViewAxis() {
  int a, b;
  if (!ViewAxes(&a, &b)) return -1;
  // The indexes 0, 1 and 2 sum to 3, so plan's 0 and 2 leave 1.
  return 3 - a - b;
}
