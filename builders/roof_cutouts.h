// Builders that the design readers call for skylights, fixtures and image panels.
#pragma once

struct ObjectRecord;

// Cuts a custom skylight's opening into its roof plane.
void BuildRoofCutout(ObjectRecord* skylight, float centreX, float centreZ, float value);
// Creates a cut-out object whose outline copies the skylight's (options 1 and 0: the two cut-outs).
void CreateCutoutOutlineObject(ObjectRecord* skylight, int option);
// Regenerates the plan symbol parts of a click-placed fixture.
void RebuildFixtureSymbol(ObjectRecord* fixture);
// Frees and regenerates the face of an image panel.
void RebuildImagePanel(ObjectRecord* panel);
