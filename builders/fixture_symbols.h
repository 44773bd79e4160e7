// The symbol parts of click-placed fixtures (lights, registers and the like) and of wall
// fixtures: copies of the 3D symbol template kept for the fixture's kind.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Appends to the fixture's second child list a flat copy of every part of the kind's symbol
// template, moved by the plan offset (two floats, x and z).
//
// The symbol templates are not handed to the builders yet: nothing is added.
void AddFixtureSymbolParts(ObjectRecord* fixture, int16_t kind, const float* offset);
