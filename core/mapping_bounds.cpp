#include "core/mapping_bounds.h"

// The mapping rectangles are not computed yet; the object keeps the ones it has.
void ComputeOutlineBounds(ObjectRecord*) {}
