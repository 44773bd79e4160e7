// Carcassa's staircase, railing, post and deck-step generators and its wall and roof refits: the engine's builders under
// Carcassa's profile, which gives their parts no subtypes, paints balusters and rails in the
// owner's material 2, leaves the bounds of treads as the polygon factory made them, stands
// railings on their points' stored y (the balusters of a straight run all at its start's), lays
// no part at the end of a curved segment, walks the baluster spacing once along a railing and
// refits roof attachments silently.
// The object reader, the undo snapshots and the paste reach the same builders through the
// engine's rebuilds while Carcassa's profile is in force.
#pragma once

#include <cstdint>

#include "core/records/object.h"

struct FlightParts;
struct OutlinePoint;
struct PartLook;

// ----- staircases -----
void RebuildStaircaseForCabinet(ObjectRecord* staircase);
void BuildStairStepForCabinet(ObjectRecord* staircase, float x, float y, float z, float angle, float total);
void BuildStairStepHandrailForCabinet(const float* sideStart, const float* sideEnd, const float* otherStart,
                                      const float* otherEnd, ObjectRecord* staircase, int leftSide);
void RebuildFlightStaircaseForCabinet(ObjectRecord* staircase);
// On return the left and right start points hold the flight's end points.
void BuildStairFlightForCabinet(ObjectRecord* owner, float* leftStart, const float* leftEnd, float* rightStart,
                                const float* rightEnd, float rise, float baseY, float stepHeight, float stepDepth,
                                int32_t leftHandrail, int32_t rightHandrail, float handrailHeight,
                                int32_t treadMaterial, int32_t treadColour, int16_t treadColour3,
                                int32_t balusterMaterial, int32_t balusterColour, int16_t balusterColour3,
                                uint8_t skirt, const ValuePair* treadPair, const ValuePair* balusterPair,
                                int32_t newelMaterial, int32_t newelColour, int16_t newelColour3,
                                const ValuePair* newelPair, int32_t flightIndex);
// One tread of a flight and one side's flight handrail, the steps of that lay-out.
void BuildFlightTreadForCabinet(const FlightParts& flight, const float* previousLeft, const float* previousRight,
                                const float* currentLeft, const float* currentRight);
void BuildFlightHandrailForCabinet(const FlightParts& flight, const float* sideStart, const float* sideEnd,
                                   const float* otherStart, const float* otherEnd, float riseFrom, float riseTo);
void BuildFlightStepBalustersForCabinet(ObjectRecord* owner, const float* a, const float* b, int side, float rise,
                                        float riser, float handrailHeight, const PartLook& baluster,
                                        RGB16 balusterPen, uint8_t* footNewel, bool headNewel,
                                        const PartLook& newel);
void BuildStairLandingForCabinet(ObjectRecord* owner, float* L0, const float* L1, float* R0, const float* R1,
                                 const OutlinePoint* u, const OutlinePoint* uNext, const OutlinePoint* v,
                                 const OutlinePoint* vNext, float total, float y0);
void BuildLandingRailForCabinet(const float* start, const float* end, float angle, ObjectRecord* owner,
                                bool trimStart, bool trimEnd);

// ----- railings -----
// Subtype 802 when no point has a curve handle, 803 otherwise; every part built afresh.
void RebuildRailingForCabinet(ObjectRecord* railing);
// The steps of that rebuild: every straight run of a railing of subtype 802, and one curved run
// point -> next point.
void RebuildStraightRailingForCabinet(ObjectRecord* railing);
void LayRailingSegmentForCabinet(ObjectRecord* railing, const OutlinePoint* point, const OutlinePoint* next);
void PlaceRailingPartsAlongChordForCabinet(ObjectRecord* railing, const float* chordStart, const float* chordEnd);
void BuildRailingPartsAtForCabinet(ObjectRecord* railing, float x, float y, float z, float angle);
void BuildStraightRailingSegmentForCabinet(const float* start, const float* end, float angle, ObjectRecord* railing,
                                           float handrailHeight, float spacing);
void BuildDeckRailingPartsAtForCabinet(ObjectRecord* deck, float x, float y, float z, float angle, float height,
                                       int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair,
                                       uint8_t keepBaluster);

// ----- posts -----
// A square post 8 wide turned by the angle, up the height (design units) from the point's y, or
// from y 0 with `fromGround`.
void BuildPostFacesForCabinet(const float* point, float angle, ObjectRecord* owner, float height, uint8_t fromGround,
                              int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair);

// ----- decks -----
void RebuildDeckForCabinet(ObjectRecord* deck);
// A steps object centred on the deck's edge a -> b, as wide as the settings' steps within the edge.
void AddDeckStepOnEdgeForCabinet(ObjectRecord* deck, OutlinePoint* a, OutlinePoint* b);
// The flight of one steps object standing on the deck's side a -> b.
void BuildDeckStepsObjectForCabinet(ObjectRecord* deck, const OutlinePoint* a, const OutlinePoint* b,
                                    ObjectRecord* steps);

// ----- walls and roofs -----
// The wall's body outline (and an exterior wall's footing outline) built afresh, its stored 3D box
// measured again from them. Any other object is left as it is.
ObjectRecord* RebuildWallAttachmentsForCabinet(ObjectRecord* object);
// One attachment re-placed along its wall section: 1 when it no longer fits and was removed and
// counts, 0 otherwise (a wall-linked fixture of subtype 138 is removed uncounted).
int16_t FitOneWallAttachmentForCabinet(ObjectRecord* attachment);
// Every attachment of the wall refitted, with the wall-level message when one was removed.
int FitWallAttachmentsForCabinet(ObjectRecord* wall);
// The roof's skylights and dormers refitted without a word; its extents measured again when one
// had to go.
void FitRoofAttachmentsForCabinet(ObjectRecord* roof);
