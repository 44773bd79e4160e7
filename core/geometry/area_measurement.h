// Areas of plan objects from their outlines (the shoelace sum over the plan positions x, z),
// reported in square feet, or square metres for the metric readout.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// The total area of the floor's top-level objects of one kind: rooms (walls of subtype 54) and
// decks by their points, every other kind with its curved spans. 0 without the floor or an
// active design with settings. The third argument is accepted for the callers' sake and unused.
float SumObjectAreas(LayerRecord* floor, int16_t kind, int32_t unused = 1);
// One object's area from its point positions (curved spans as straight chords).
float ComputeStraightOutlineArea(const ObjectRecord* object);
// One object's area with its curved spans sampled; 0 for fewer than 3 vertices.
float ComputeObjectArea(const ObjectRecord* object);
// True when the shoelace sum over the point positions is 0 or more.
bool IsOutlineWindingPositive(const ObjectRecord* object);
// A plan-point area in the readout's unit: the square of (plan scale / 72) gives square inches
// whatever the design's unit, then square feet, or square metres for the metric readout.
float PlanAreaToReadout(float planPointArea);
