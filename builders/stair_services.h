// The part services of the stairs and railings that decks build with as well: square posts, the
// balusters and rails of a straight run and of a curved one, and a straight flight of treads.
// Each appends its parts to an owner's generated parts. Colours are passed as one int32 holding
// the first two channels and one int16 holding the third; pairs as pointers to two percentages.
#pragma once

#include "core/records/object.h"

#include <cstdint>

// One square post, 8 plan points wide and turned by the angle (radians), at the point (three
// floats), up the height (design units) from the point, or from y = 0 with `fromBase`.
void BuildPostFaces(const float* point, float angle, ObjectRecord* owner, float height, uint8_t fromBase,
                    int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair);

// The balusters and rails of one straight deck edge from start to end (three floats each):
// balusters of the height (design units) at the spacing (design units), all standing at the
// start's height; rails from the start's to the end's height in the owner's material 5.
void BuildDeckEdgeRailSection(const float* start, const float* end, float angle, ObjectRecord* owner, float height,
                              float spacing, int32_t material, int32_t colour, int16_t colour3,
                              const ValuePair* pair);

// One baluster of a curved rail at (x, y, z), the height in design units, and the two rail
// pieces from the previous baluster unless it is the first of the run (the build state's first
// baluster flag). With `keep` clear the baluster itself is left out and only the rails are made.
void AddDeckEdgeBaluster(ObjectRecord* owner, float x, float y, float z, float angle, float height,
                         int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair, uint8_t keep);

// One straight flight between the side lines L0 -> L1 and R0 -> R1 (three floats each; on return
// L0 and R0 hold the flight's end on each side). The total rise and y0 in plan points; riser,
// depth and handrail height in design units; handrail flags 1 to build. The caller sets the
// build state (rise 0, first step, last run) before the first flight.
void BuildStraightFlight(ObjectRecord* owner, float* L0, const float* L1, float* R0, const float* R1, float total,
                         float y0, float riser, float depth, int32_t leftHandrail, int32_t rightHandrail,
                         float handrailHeight, int32_t treadMaterial, int32_t treadColour, int16_t treadColour3,
                         int32_t balusterMaterial, int32_t balusterColour, int16_t balusterColour3, uint8_t skirt,
                         const ValuePair* treadPair, const ValuePair* balusterPair, int32_t newelMaterial,
                         int32_t newelColour, int16_t newelColour3, const ValuePair* newelPair, int32_t flightIndex);

// Set by the deck builder while it builds a deck whose outline has curve handles: the rails of
// its straight edges are then made as curved-rail pieces.
extern uint8_t DeckCurvedOutline;
