// The builders that regenerate the parts of floors, decks, pathways, stairs, railings and
// excavations from their outlines (roofs: builders/roof_builder.h; custom ceilings:
// builders/custom_ceiling.h).
#pragma once

#include "builders/roof_builder.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

void RebuildPathway(ObjectRecord* pathway);
void RebuildStaircase(ObjectRecord* staircase);
void RebuildRailing(ObjectRecord* railing);
void RebuildDeck(ObjectRecord* deck);
// A freehand roof (kind 57) gets its sloped surface (kind 59, two rows, the second 6 inches
// above the first) and, when it has none, its slope arrow, which is then centred on the roof.
void RebuildFreehandRoof(ObjectRecord* roof);
// Puts the surface's first row on the roof's plane (falling towards the slope direction by pitch
// / 12 per unit), stores the plane a, b, c, d and the reference height s in its kind values and
// lifts the second row above it. The reference point (the lowest with facing sign 0, else the
// highest) lies at y = 0. A surface of fewer than three points a row stays flat.
void SlopeRoofPlane(ObjectRecord* roof, ObjectRecord* surface);
void RebuildFloor(ObjectRecord* floor);
// The floor's edge faces made to fit its outline and thickness of now in place, with the same
// results as RebuildFloor (the floor's 3D items go as with it), when its parts are the faces a
// rebuild made for as many edges; false, nothing changed, otherwise.
bool RefitFloorParts(ObjectRecord* floor);
void RebuildExcavation(ObjectRecord* excavation);

// ----- decks (kind 51) -----
// A deck's parts, in order: its fascias (kind 52) under every edge, the posts and railings its
// points ask for, and one flight for each of its steps (children of kind 53). Its points carry a
// flag word (1 railing on the edge from the point, 4 fascia and skirt down to the ground, 32 a
// post at the point) and the railing height (design units, the float bits of values[0]).

// Fits every step to its deck side; returns the number removed, after telling the user once.
int16_t CheckDeckSteps(ObjectRecord* deck);
// Narrows or moves one step to fit its side; 1 when it no longer fits and was freed, else 0.
int16_t FitDeckSteps(ObjectRecord* step);
void AddDeckEdgeFace(ObjectRecord* deck, const OutlinePoint* p, const OutlinePoint* q);
// The post at p and the railing of the edge p -> q, as p's flags ask.
void BuildDeckEdgeRailing(ObjectRecord* deck, const OutlinePoint* p, const OutlinePoint* q);
void BuildCurvedDeckRailing(ObjectRecord* deck, const OutlinePoint* p, const OutlinePoint* q);
// The flight of one step standing on the side a -> b.
void BuildDeckSteps(ObjectRecord* deck, const OutlinePoint* a, const OutlinePoint* b, ObjectRecord* step);
// Replace curved edges by straight pieces (points of kind 9 that carry the start point's flags
// without the post and its railing height); for a temporary copy of a deck.
void SampleCurvedOutline(ObjectRecord* object);
// One edge p -> q of a deck's outline made straight pieces: a curved edge sampled as above; a
// straight edge, in a program whose profile cuts deck edges at their steps, split at both sides of
// each step standing on it (in the order of their places), the piece in front of a step without a
// railing. The new points (kind 9) carry p's flags without the post and p's railing height.
void FlattenDeckEdge(ObjectRecord* deck, OutlinePoint* p, OutlinePoint* q);
// Every edge of the deck flattened (the closing edge last) by the program's own edge step, else
// by FlattenDeckEdge. The deck builder runs it on a copy whose edges carry the railings.
void FlattenDeckCurves(ObjectRecord* deck);
void SampleCurvedEdge(ObjectRecord* object, OutlinePoint* p, OutlinePoint* q);

// ----- pathways (kind 22) -----
// The paving band (kind 23) of the pathway's width around its line, 2 plan units lower, not
// linked anywhere; null when it cannot be made.
ObjectRecord* BuildPavingBand(ObjectRecord* pathway);
