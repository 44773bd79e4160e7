#include "builders/roof_cutouts.h"

// The generated parts are not built yet; the objects keep what they were read with.
void BuildRoofCutout(ObjectRecord*, float, float, float) {}
void CreateCutoutOutlineObject(ObjectRecord*, int) {}
void RebuildFixtureSymbol(ObjectRecord*) {}
void RebuildImagePanel(ObjectRecord*) {}
