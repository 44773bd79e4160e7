// An object's outline points as an array, for walks that index rows and neighbours.
#pragma once

#include "core/outline.h"

#include <vector>

// The points in list order, counted from the list itself (never from the stored count), at
// most kMaxOutlinePoints of them.
inline std::vector<OutlinePoint*> OutlinePointsOf(const ObjectRecord* object) {
  std::vector<OutlinePoint*> points;
  for (OutlinePoint* p = object ? object->firstPoint : nullptr;
       p && points.size() < static_cast<size_t>(kMaxOutlinePoints); p = p->next)
    points.push_back(p);
  return points;
}
