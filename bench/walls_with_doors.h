// The design of the undo benchmarks: walls 240 long, 12 apart, each with a door 60 from its start.
#pragma once

#include <cstdlib>

#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"

namespace walls_with_doors {

// An object of the kind from (0, 0, z) to (length, 0, z).
inline ObjectRecord* TwoPointObject(int16_t kind, float lineWidth, float length, float z) {
  ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, lineWidth, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
  AppendOutlinePoint(CreatePointAt(0, 0, z), o);
  AppendOutlinePoint(CreatePointAt(length, 0, z), o);
  return o;
}

inline void Add(LayerRecord* floor, int walls) {
  for (int i = 0; i < walls; ++i) {
    float z = static_cast<float>(i) * 12.0f;
    ObjectRecord* wall = TwoPointObject(ObjectKind::Wall, 6.0f, 240.0f, z);
    ObjectRecord* door = TwoPointObject(ObjectKind::Door, 1.0f, 30.0f, z);
    auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
    data->kind = ObjectKind::Door;
    data->hostPointA = wall->firstPoint;
    data->hostPointB = wall->firstPoint->next;
    data->centreFromA = 60.0f;
    data->width = 32;
    door->kindData = data;
    AppendChildObject(door, wall);
    AppendObjectToLayer(wall, floor);
  }
}

}  // namespace walls_with_doors
