/*
 * Supplies the plain mapping from window to plan coordinates and the replaceable pointer that
 * starts with it.
 */
#include "core/geometry/click_snap.h"

void TakeClickAsPlanPoint(LONG windowX, LONG windowY, float* x, float* y, float* z) {
  // Each output may be null and is then skipped.
  if (x) *x = static_cast<float>(windowX);
  if (y) *y = 0.0f;
  if (z) *z = static_cast<float>(windowY);
}

void (*SnapPlanClick)(LONG, LONG, float*, float*, float*) = TakeClickAsPlanPoint;
