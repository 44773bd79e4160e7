// The Ceiling/Floor Builder's slabs: a floor and a ceiling under and over the room one wall
// object encloses, and soffit strips along its selected segments. Everything built is a floor
// slab (kind 13) on the wall's floor that the floor builder gives its faces. Lengths are in the
// design's unit.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// True when exactly one wall of the working floor is selected: it becomes the builder's chosen
// wall and the builder's elevations and floor and ceiling extensions are taken from it.
bool PickCeilingFloorRoom();

// The floor and (or) the ceiling slab over the whole outline of the wall, offset by each one's
// extension from the centre line (outwards when positive); both are selected. Returns the
// number of slabs made.
int BuildRoomFloorAndCeiling(ObjectRecord* wall, uint8_t buildFloor, float floorThickness, float floorElevation,
                             float floorExtension, uint8_t buildCeiling, float ceilingThickness,
                             float ceilingElevation, float ceilingExtension);
// Soffits from the wall's face on the extension's side out to the extension, along the
// selected segments: one slab per segment (join mode 0) or one strip per run of consecutive
// selected segments (1). Returns the number of soffits made.
int BuildRoomSoffits(ObjectRecord* wall, float thickness, float elevation, float extension, int16_t joinMode);
// One four-corner soffit slab on the floor, its points in the order given (at y 0).
ObjectRecord* BuildSoffitSlab(LayerRecord* floor, const OutlinePoint* innerA, const OutlinePoint* outerA,
                              const OutlinePoint* outerB, const OutlinePoint* innerB, float elevation,
                              float thickness);
