#include "builders/structure_builders.h"

// The generated parts are not built yet; each builder leaves its object as it is.
void RebuildPathway(ObjectRecord*) {}
void RebuildStaircase(ObjectRecord*) {}
void RebuildRailing(ObjectRecord*) {}
void RebuildDeck(ObjectRecord*) {}
void RebuildFreehandRoof(ObjectRecord*) {}
void RebuildRoof(ObjectRecord*) {}
void RebuildFloor(ObjectRecord*) {}
void RebuildExcavation(ObjectRecord*) {}
void RebuildCustomCeiling(ObjectRecord*) {}
