#include "tools/snap.h"

// No snap rules yet: the window point is taken as the plan point (x across, z down).
void SnapPoint(LONG windowX, LONG windowY, float* x, float* y, float* z, int, const void*, int) {
  if (x) *x = static_cast<float>(windowX);
  if (y) *y = 0.0f;
  if (z) *z = static_cast<float>(windowY);
}
