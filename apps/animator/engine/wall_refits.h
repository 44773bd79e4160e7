// The animator's upkeep of walls, roofs and decks after they changed: the editor's builders under
// the animator's profile. The animator differs in three things: a wall-spacing dimension measures
// from its own wall's centre line to the facing surface of the wall opposite (its own half
// thickness added without the surfaces flag), two walls joined end to end free the absorbed one
// without going through the selection, and the messages that attachments or steps had to be
// removed show the mouse cursor first when the plan's crosshairs hid it.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// Joins wall a at its end point endA to wall b at its end point endB; returns the wall that
// remains (b when either point is no end of its wall), rebuilt, refitted and redrawn.
ObjectRecord* JoinWallsAtEndsForDadaraza(ObjectRecord* a, OutlinePoint* endA, ObjectRecord* b, OutlinePoint* endB);
// A wall's body and pieces built again (any other object is returned as it is); returns it.
ObjectRecord* RebuildWallBodyForAddOns(ObjectRecord* object);
// A new body for the wall (its outline offset by its thickness), owned by the caller; null when
// the wall has none.
ObjectRecord* BuildWallBodyForDadaraza(ObjectRecord* wall);
// The wall's doors, windows and fixtures fitted to their segments again, the wall links of the
// working floor measured again; returns how many no longer fitted and were removed (the user
// told once).
int FitWallAttachmentsForAddOns(ObjectRecord* wall);
// The roof's skylights and dormers fitted to their planes; those that no longer fit are kept and
// the user told once.
void FitRoofAttachmentsForDadaraza(ObjectRecord* roof);
// The steps of a deck fitted to their sides; returns how many were removed (the user told once).
int16_t CheckDeckStepsFitForDadaraza(ObjectRecord* deck);
// One edge of a deck's outline made straight pieces: a curved edge sampled along its curve, a
// straight edge cut at both sides of each of its steps, the piece in front of a step without a
// railing.
void FlattenDeckEdgeForDadaraza(ObjectRecord* deck, OutlinePoint* start, OutlinePoint* end);
// A wall-spacing dimension of the wall measured again and placed on its segment.
void RepositionWallLinkedObjectForAddOns(ObjectRecord* object, ObjectRecord* wall);
// Moves end, the end of the ray from start, to the facing surface of the first wall of the floor
// the ray meets (the segment a -> b left out), at least 10 from start; without one end stays.
void FindNearestWallSegmentForDadaraza(const float* start, float* end, LayerRecord* floor, const OutlinePoint* a,
                                       const OutlinePoint* b);

// The profile's step before a refit's message: the cursor shown when the plan's crosshairs hid it.
void ShowCursorForRefitMessage();
