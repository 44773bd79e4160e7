#include "builders/least_drop_rebuilders.h"

// Not written yet: the frame parts keep their look.
void PropagateMaterialToFrameParts(ObjectRecord*, int32_t, const RGB16&, const ValuePair&) {}
