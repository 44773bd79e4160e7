#include "view3d/least_roof_linings.h"

RoofLiningCalls RoofLiningCallCount;

// Not built yet: the linings are noted and nothing is drawn.
void BuildSkylightLiningTop(ObjectRecord*) { ++RoofLiningCallCount.top; }
void BuildSkylightLiningUnder(ObjectRecord*) { ++RoofLiningCallCount.under; }
void BuildSkylightPartLiningTop(ObjectRecord*, ObjectRecord*) { ++RoofLiningCallCount.partTop; }
void BuildSkylightPartLiningUnder(ObjectRecord*, ObjectRecord*) { ++RoofLiningCallCount.partUnder; }
void BuildDormerLining(ObjectRecord*) { ++RoofLiningCallCount.dormer; }
