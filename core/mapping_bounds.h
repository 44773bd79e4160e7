// The surface-mapping rectangle of an object's outline.
#pragma once

struct ObjectRecord;

// Writes the two mapping rectangles and the mapping plane of the object.
void ComputeOutlineBounds(ObjectRecord* object);
