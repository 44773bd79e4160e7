/*
 * Splits a length by the pitch, then turns its horizontal part by the heading.
 */
#include "view3d/offset_vector.h"

#include <cmath>

void AnglesToOffsetVector(float length, float heading, float pitch, float* x, float* y, float* z) {
  const double toRadians = M_PI / 180.0;
  const double up = length * std::sin(pitch * toRadians);
  // Made positive, so a pitch beyond 90 degrees doesn't turn the heading round.
  const double across = std::fabs(length * std::cos(pitch * toRadians));
  if (x) *x = static_cast<float>(-across * std::sin(heading * toRadians));
  if (y) *y = static_cast<float>(up);
  if (z) *z = static_cast<float>(-across * std::cos(heading * toRadians));
}
