// The faces that line a skylight's or a dormer's hole through its roof plane: for a skylight a
// band along its outline, a band along its curb (the outline offset outward by the curb width,
// dropped onto the roof plane) and the flat ring between them, on the upper surface (the rim,
// from 12 to 16 above the outline) and below (the lining, from 12 above to 2 below); for a dormer
// one band along its outline, below only.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlineVertex;
struct RoofAttachmentData;

void BuildSkylightRimFaces(ObjectRecord* skylight);
void BuildSkylightLiningFaces(ObjectRecord* skylight);
// The same on one placed cut-out part (kind 61) of a custom skylight.
void BuildCustomSkylightRimFaces(ObjectRecord* skylight, ObjectRecord* part);
void BuildCustomSkylightLiningFaces(ObjectRecord* skylight, ObjectRecord* part);
void BuildDormerLiningFaces(ObjectRecord* dormer);

// One face of the opening (the vertices owned from now on), a render item of the roof plane's
// part with the skylight's or dormer's host: a skylight's appearance A (selector 1; kinds 4 band,
// 1 ring) or B (kinds 5, 2) by reference, a dormer's white (the profile's dormer face owner kind).
void AddRoofOpeningFace(RoofAttachmentData* data, OutlineVertex* vertices, int32_t count, int16_t selector,
                        uint8_t band);
