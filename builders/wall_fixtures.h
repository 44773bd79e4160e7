// The parts of the attachments that are no openings: wall fixtures (baths, basins, outlets and the
// like, ObjectKind 56) and wall accessories (pictures hung on a wall face, ObjectKind 157).
#pragma once

struct ObjectRecord;

// Gives a wall fixture its parts again: a new copy of the symbol template of its sub-kind, with
// the looks of the old parts carried over part by part and point by point, turned to its wall and
// set against the wall face on its side (the other face when flipped), lowered to its elevation
// above the wall's base. Baths, spas and showers are first stretched to the fixture's width along
// the wall and its height value across it. A wall dimension (sub-kind 138) is left alone. Without
// a host segment the copy keeps the template's place and turn; without a parent it is not moved
// at all.
void PlaceWallFixtureParts(ObjectRecord* fixture);

// Replaces an accessory's parts by its face: one open face of two rows (sill edge, head edge)
// between the jamb points, out from the wall face on the side the accessory hangs (the wall
// offset away from it), in the accessory's material 2, colour 2 and first texture-scale pair.
void BuildAccessoryFace(ObjectRecord* accessory);
