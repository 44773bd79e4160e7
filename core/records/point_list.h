// An object's outline points as an array, for walks that index rows and neighbours.
#pragma once

#include "core/records/outline.h"

#include <algorithm>
#include <vector>

// The points in list order, counted from the list itself (never from the stored count), at
// most kMaxOutlinePoints of them.
inline std::vector<OutlinePoint*> OutlinePointsOf(const ObjectRecord* object) {
  std::vector<OutlinePoint*> points;
  // The stored count only sizes the buffer, so that the usual outline takes one allocation
  // rather than one for every doubling; the list alone says what the points are, and a count
  // that a file got wrong reserves no more than a small outline's worth.
  if (object && object->pointCount > 0)
    points.reserve(static_cast<size_t>(std::min<int32_t>(object->pointCount, 1024)));
  for (OutlinePoint* p = object ? object->firstPoint : nullptr;
       p && points.size() < static_cast<size_t>(kMaxOutlinePoints); p = p->next)
    points.push_back(p);
  return points;
}
