// The faces that line a skylight's or dormer's hole through the roof. Not built yet: for now the
// holes are cut and left unlined.
#pragma once

struct ObjectRecord;

void BuildSkylightLiningTop(ObjectRecord* skylight);
void BuildSkylightLiningUnder(ObjectRecord* skylight);
void BuildSkylightPartLiningTop(ObjectRecord* skylight, ObjectRecord* part);
void BuildSkylightPartLiningUnder(ObjectRecord* skylight, ObjectRecord* part);
void BuildDormerLining(ObjectRecord* dormer);

// How many times each was called since the count was last cleared (for tests of the cut walk).
struct RoofLiningCalls {
  int top = 0, under = 0, partTop = 0, partUnder = 0, dormer = 0;
};
extern RoofLiningCalls RoofLiningCallCount;
