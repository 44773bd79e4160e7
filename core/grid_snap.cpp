#include "core/grid_snap.h"

#include "core/units.h"

#include <cmath>

static float RoundTo(float v, float step) { return step > 0.0f ? std::round(v / step) * step : v; }

bool SnapToGrid(const DesignSettings* s, float* x, float*, float* z) {
  if (!s || !x || !z || !s->snapToGrid) return false;
  const float sx = DesignToPlanPoints(s->snapIncrement[0], s, 0);
  const float sz = DesignToPlanPoints(s->snapIncrement[1], s, 0);
  if (!(sx > 0.0f) || !(sz > 0.0f) || !std::isfinite(sx) || !std::isfinite(sz)) return false;
  *x = RoundTo(*x, sx);
  *z = RoundTo(*z, sz);
  return true;
}
