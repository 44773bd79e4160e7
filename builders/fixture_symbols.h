// The symbol parts of click-placed fixtures (lights, registers and the like) and of wall
// fixtures: copies of the 3D symbol template registered for the fixture's kind.
#pragma once

#include <cstdint>

struct ObjectRecord;

// Appends to the fixture's second child list a flat copy (without children) of every part of the
// kind's symbol template and, after each part, of each of that part's children, moved by the plan
// offset (two floats, x and z). The copies are of kind 111, deselected, on the fixture's floor;
// then the plan is repainted. Nothing is added when no template has the kind; nothing at all
// happens without an active design, a fixture or an offset.
void AddFixtureSymbolParts(ObjectRecord* fixture, int16_t kind, const float* offset);
