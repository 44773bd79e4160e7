#include "core/geometry/grid_snap.h"

#include "core/program/profile/model.h"
#include "core/text/units.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The nearer multiple of the step; a point exactly half-way goes to the lower one.
float ToNearerMultiple(float v, float step) {
  const float low = step * std::floor(v / step);
  return (v - low) > (low + step - v) ? low + step : low;
}

// The line at or below the point cut to a whole plan unit. The cut is to 32 bits: a 16-bit cut
// wrapped points beyond 32767 plan units round to the far side of the plan.
float ToLineAtOrBelow(float v, float step) {
  constexpr float kLimit = static_cast<float>(std::numeric_limits<int32_t>::max() / 2);
  const float whole = std::trunc(std::fmax(-kLimit, std::fmin(kLimit, v)));
  return step * std::floor(whole / step);
}

}  // namespace

bool SnapToGrid(const DesignSettings* s, float* x, float*, float* z) {
  if (!s || !x || !z || !s->snapToGrid) return false;
  const float sx = DesignToPlanPoints(s->snapIncrement[0], s, 0);
  const float sz = DesignToPlanPoints(s->snapIncrement[1], s, 0);
  if (!(sx > 0.0f) || !(sz > 0.0f) || !std::isfinite(sx) || !std::isfinite(sz)) return false;
  if (!std::isfinite(*x) || !std::isfinite(*z)) return false;
  auto snap = CurrentModelProfile().gridSnapRoundsDown ? ToLineAtOrBelow : ToNearerMultiple;
  *x = snap(*x, sx);
  *z = snap(*z, sz);
  return true;
}
