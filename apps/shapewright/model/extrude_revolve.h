// Extrude and revolve: a flat outline (one row of points) turned into a mesh of several rows,
// reached through the operation door's codes 6004, 6005 and 6007 with their records. The new
// rows are made apart and appended all at once, or not at all.
#pragma once

#include <cstdint>

#include "apps/shapewright/model/point_transforms.h"

// The parameter record of the tools' and dialogs' shape operations: the 16 floats of the point
// transform, then one more. 6004 reads the extra float as the distance; 6007 the fourth float
// (the first resize factor) as the segment count and the extra float as the spacing.
struct ModelOperationRecord {
  PointTransformRecord transform;
  float extra;
};
static_assert(sizeof(ModelOperationRecord) == 17 * sizeof(float));

// The revolve record (6005): start and current drag point (not read), the pivot, the start and
// current angle and the sweep, radians.
struct ModelRevolveRecord {
  float startPoint[3];
  float currentPoint[3];
  float centre[3];
  float startAngle;
  float currentAngle;
  float sweep;
};

// Each does nothing for an object whose `rows` is not 1.
void ExtrudeObjectByDistance(ModelObject* object, float distance);
void ExtrudeModelObject(ModelObject* object, float spacing, int32_t segments);
void RevolveModelObject(ModelObject* object, ModelRevolveRecord* record);
