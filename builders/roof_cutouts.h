// Builders that the design readers call for skylights, fixtures and image panels: the cut-outs
// through which the 3D model opens a roof under a skylight, a custom skylight's parts, the plan
// symbols of click-placed fixtures and the face of an image panel.
#pragma once

struct ObjectRecord;

// Builds a custom skylight's generated parts from its definition lists, fitted to its width and
// depth, centred on (centreX, centreZ), turned by angle - 90 degrees and mirrored by its flip
// flags: a copy of each footprint definition (kind 61) followed by its two cut-outs, a band for
// each frame line (19), a copy of each banded part (128). Their heights are set afterwards by
// the roof fit. Nothing changes when the footprint definitions have no width or depth.
void BuildRoofCutout(ObjectRecord* skylight, float centreX, float centreZ, float angle);
// Appends a cut-out (kind 900, sub-kind as subtype) made from the skylight's outline: 16 above
// it for sub-kind 1, 2 below for sub-kind 0, then mirrored about the skylight's box centre by
// its flip flags.
void CreateCutoutOutlineObject(ObjectRecord* skylight, int subKind);
// Appends a cut-out copy of one of a custom skylight's footprint parts, 12 lower for sub-kind 0.
void AddPartCutoutCopy(ObjectRecord* skylight, ObjectRecord* part, int subKind);
// Regenerates the plan symbol parts of a click-placed fixture.
void RebuildFixtureSymbol(ObjectRecord* fixture);
// Frees and regenerates the face of an image panel.
void RebuildImagePanel(ObjectRecord* panel);
