#include "core/derived_parts.h"

// The parts are not generated yet; fences and edgings keep their outlines only.
void RebuildFenceParts(ObjectRecord*) {}
void RebuildEdgingParts(ObjectRecord*) {}
