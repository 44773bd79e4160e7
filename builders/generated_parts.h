// The list of generated parts that a deck, pathway, floor, excavation or image panel keeps as its
// kind data: parts linked by next, each naming its owner as parent without entering its child
// list, freed and made again by every rebuild.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// A new list begins: the owner's 3D items (made from the old parts) and the old parts go.
void FreeGeneratedParts(ObjectRecord* owner);
// Appends the part at the end of the owner's list (the part is freed when the list is full).
void AppendGeneratedPart(ObjectRecord* owner, ObjectRecord* part);
// A scale-model program's roof is one template: every point of its generated parts takes the
// template id of the roof's first point (nothing elsewhere, or for a roof without points).
void CarryRoofTemplateId(ObjectRecord* roof);
// Moves the owner's generated parts by (dx, dy, dz) in plan units, their extents made again from
// their points, as if they had been built at the owner's new place: an owner that was only moved
// keeps its parts. Handles are offsets from their points and stay, and so do the row values,
// which are lengths along the rows.
void ShiftGeneratedParts(ObjectRecord* owner, float dx, float dy, float dz);
// Gives every point of the part the look of `like`: its two materials, colours and pairs.
void PaintPointsLike(ObjectRecord* part, const OutlinePoint* like);
// A face of two rows of two points (positions and handles, six floats a row; both rows take the
// same handles) made on the layer in the design's look, unlinked, open, of the kind given.
ObjectRecord* MakeFacePart(const float* row1, const float* row2, const float* in, const float* out,
                           LayerRecord* layer, int16_t kind);
// Puts new rows into a face MakeFacePart made with the kind given (two rows of two points, no
// children) as if it were made again with them, in the design's look of now: its points, handles,
// row values and extents; its id and its place in the owner's list stay. False, the face left as
// it was, for anything else.
bool RefitFacePart(ObjectRecord* face, const float* row1, const float* row2, const float* in, const float* out,
                   int16_t kind);
