#include "core/grid_snap.h"

#include "core/units.h"

#include <cmath>

namespace {

// The nearer multiple of the step; a point exactly half-way goes to the lower one.
float ToNearerMultiple(float v, float step) {
  const float low = step * std::floor(v / step);
  return (v - low) > (low + step - v) ? low + step : low;
}

}  // namespace

bool SnapToGrid(const DesignSettings* s, float* x, float*, float* z) {
  if (!s || !x || !z || !s->snapToGrid) return false;
  const float sx = DesignToPlanPoints(s->snapIncrement[0], s, 0);
  const float sz = DesignToPlanPoints(s->snapIncrement[1], s, 0);
  if (!(sx > 0.0f) || !(sz > 0.0f) || !std::isfinite(sx) || !std::isfinite(sz)) return false;
  *x = ToNearerMultiple(*x, sx);
  *z = ToNearerMultiple(*z, sz);
  return true;
}
