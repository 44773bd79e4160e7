/*
 * Forwards stair, railing, deck, post, wall and roof building to the shared engine routines, with
 * Carcassa's program profile in force for the length of each call. Nothing is computed or kept
 * here: an entry sets the profile, passes its arguments on in the same order, and hands back
 * whatever the routine returns. Steps the engine takes inside such a call run under that same
 * profile, so a whole rebuild needs one entry only, while the entries for single parts serve
 * callers that start further down. Calling an engine routine directly would build with whichever
 * profile happens to be current.
 */
#include "apps/carcassa/engine/stair_generators.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "builders/railing_builder.h"
#include "builders/roof_fitting.h"
#include "builders/stair_parts.h"
#include "builders/stair_services.h"
#include "builders/staircase_builder.h"
#include "builders/structure_builders.h"
#include "builders/wall_attachments.h"
#include "builders/wall_builder.h"
#include "core/kinds/deck_steps.h"
#include "core/program/profile_scope.h"

namespace {

// Every entry runs the engine's routine with Carcassa's builder values in force.
template <auto Routine, typename... Args>
auto InCabinet(Args... args) {
  // The guard must be a named local: an unnamed temporary would end at its own semicolon, and the
  // routine would then run under the caller's profile.
  ScopedProgramProfile profile{CarcassaProfile()};
  // Returning a void call is legal, so one helper serves routines with and without a result.
  // Arguments are held by value: a pointer still reaches the caller's data, but a struct would be
  // copied. A routine reached through a template argument has no default arguments, so each entry
  // spells out every one.
  return Routine(args...);
}

}  // namespace

// Parts follow the record's fields as they stand at the call, so points, kindValues, materials and
// styles are set first. Changing penStyle from nonzero to 0, for instance, shows in the parts only
// after another rebuild.
void RebuildStaircaseForCabinet(ObjectRecord* staircase) { InCabinet<RebuildStaircase>(staircase); }
void BuildStairStepForCabinet(ObjectRecord* staircase, float x, float y, float z, float angle, float total) {
  InCabinet<BuildPathStep>(staircase, x, y, z, angle, total);
}
void BuildStairStepHandrailForCabinet(const float* sideStart, const float* sideEnd, const float* otherStart,
                                      const float* otherEnd, ObjectRecord* staircase, int leftSide) {
  InCabinet<BuildPathStepRail>(sideStart, sideEnd, otherStart, otherEnd, staircase, leftSide);
}
void RebuildFlightStaircaseForCabinet(ObjectRecord* staircase) { InCabinet<RebuildStraightStaircase>(staircase); }
void BuildStairFlightForCabinet(ObjectRecord* owner, float* leftStart, const float* leftEnd, float* rightStart,
                                const float* rightEnd, float rise, float baseY, float stepHeight, float stepDepth,
                                int32_t leftHandrail, int32_t rightHandrail, float handrailHeight,
                                int32_t treadMaterial, int32_t treadColour, int16_t treadColour3,
                                int32_t balusterMaterial, int32_t balusterColour, int16_t balusterColour3,
                                uint8_t skirt, const ValuePair* treadPair, const ValuePair* balusterPair,
                                int32_t newelMaterial, int32_t newelColour, int16_t newelColour3,
                                const ValuePair* newelPair, int32_t flightIndex) {
  // Neighbouring arguments often share a type, so two swapped ones, such as treadMaterial and
  // treadColour, would still compile. leftStart and rightStart are not const: the routine gets the
  // caller's own arrays and may change them.
  InCabinet<BuildStraightFlight>(owner, leftStart, leftEnd, rightStart, rightEnd, rise, baseY, stepHeight, stepDepth,
                                 leftHandrail, rightHandrail, handrailHeight, treadMaterial, treadColour,
                                 treadColour3, balusterMaterial, balusterColour, balusterColour3, skirt, treadPair,
                                 balusterPair, newelMaterial, newelColour, newelColour3, newelPair, flightIndex);
}
void BuildFlightTreadForCabinet(const FlightParts& flight, const float* previousLeft, const float* previousRight,
                                const float* currentLeft, const float* currentRight) {
  // Written out instead of going through InCabinet, whose by-value parameters would copy the
  // FlightParts; here the routine receives the caller's own struct.
  ScopedProgramProfile profile{CarcassaProfile()};
  BuildFlightTread(flight, previousLeft, previousRight, currentLeft, currentRight);
}
void BuildFlightHandrailForCabinet(const FlightParts& flight, const float* sideStart, const float* sideEnd,
                                   const float* otherStart, const float* otherEnd, float riseFrom, float riseTo) {
  ScopedProgramProfile profile{CarcassaProfile()};
  BuildFlightHandrail(flight, sideStart, sideEnd, otherStart, otherEnd, riseFrom, riseTo);
}
void BuildFlightStepBalustersForCabinet(ObjectRecord* owner, const float* a, const float* b, int side, float rise,
                                        float riser, float handrailHeight, const PartLook& baluster,
                                        RGB16 balusterPen, uint8_t* footNewel, bool headNewel,
                                        const PartLook& newel) {
  // The two PartLook references are the reason for the written-out form here. footNewel is a
  // pointer to the caller's byte, so a change made through it outlasts the call, whereas headNewel
  // goes in by value.
  ScopedProgramProfile profile{CarcassaProfile()};
  BuildTreadBalusters(owner, a, b, side, rise, riser, handrailHeight, baluster, balusterPen, footNewel, headNewel,
                      newel);
}
void BuildStairLandingForCabinet(ObjectRecord* owner, float* L0, const float* L1, float* R0, const float* R1,
                                 const OutlinePoint* u, const OutlinePoint* uNext, const OutlinePoint* v,
                                 const OutlinePoint* vNext, float total, float y0) {
  InCabinet<BuildStairLanding>(owner, L0, L1, R0, R1, u, uNext, v, vNext, total, y0);
}
void BuildLandingRailForCabinet(const float* start, const float* end, float angle, ObjectRecord* owner,
                                bool trimStart, bool trimEnd) {
  InCabinet<BuildLandingRailRun>(start, end, angle, owner, trimStart, trimEnd);
}

void RebuildRailingForCabinet(ObjectRecord* railing) { InCabinet<RebuildRailing>(railing); }
void RebuildStraightRailingForCabinet(ObjectRecord* railing) { InCabinet<RebuildStraightRailing>(railing); }
void LayRailingSegmentForCabinet(ObjectRecord* railing, const OutlinePoint* point, const OutlinePoint* next) {
  InCabinet<SampleRailingEdge>(railing, point, next);
}
void PlaceRailingPartsAlongChordForCabinet(ObjectRecord* railing, const float* chordStart, const float* chordEnd) {
  InCabinet<PlaceBalustersAlongChord>(railing, chordStart, chordEnd);
}
void BuildRailingPartsAtForCabinet(ObjectRecord* railing, float x, float y, float z, float angle) {
  InCabinet<AddCurvedRailingBaluster>(railing, x, y, z, angle);
}
void BuildStraightRailingSegmentForCabinet(const float* start, const float* end, float angle, ObjectRecord* railing,
                                           float handrailHeight, float spacing) {
  InCabinet<BuildStraightRailSection>(start, end, angle, railing, handrailHeight, spacing);
}
// Height and look come from the caller here, unlike BuildRailingPartsAtForCabinet, which is given
// only the railing, a place and an angle.
void BuildDeckRailingPartsAtForCabinet(ObjectRecord* deck, float x, float y, float z, float angle, float height,
                                       int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair,
                                       uint8_t keepBaluster) {
  InCabinet<AddDeckEdgeBaluster>(deck, x, y, z, angle, height, material, colour, colour3, pair, keepBaluster);
}

void BuildPostFacesForCabinet(const float* point, float angle, ObjectRecord* owner, float height, uint8_t fromGround,
                              int32_t material, int32_t colour, int16_t colour3, const ValuePair* pair) {
  InCabinet<BuildPostFaces>(point, angle, owner, height, fromGround, material, colour, colour3, pair);
}

// A repeated call replaces the deck's parts and does not add to them: with a step's optionB
// cleared from 1 to 0, the next rebuild leaves fewer parts than before.
void RebuildDeckForCabinet(ObjectRecord* deck) { InCabinet<RebuildDeck>(deck); }
void BuildDeckStepsObjectForCabinet(ObjectRecord* deck, const OutlinePoint* a, const OutlinePoint* b,
                                    ObjectRecord* steps) {
  InCabinet<BuildDeckSteps>(deck, a, b, steps);
}
// The new step hangs under the deck as a child with its own OpeningData. Options set on it
// afterwards reach the deck's parts at the next RebuildDeckForCabinet.
void AddDeckStepOnEdgeForCabinet(ObjectRecord* deck, OutlinePoint* a, OutlinePoint* b) {
  InCabinet<AddDeckStepOnEdge>(deck, a, b);
}

// Runs the rebuild of the wall itself, not just a fitting of its attachments. The pointer returned
// is RebuildWall's own result, so don't assume that it equals the argument.
ObjectRecord* RebuildWallAttachmentsForCabinet(ObjectRecord* object) { return InCabinet<RebuildWall>(object); }
int16_t FitOneWallAttachmentForCabinet(ObjectRecord* attachment) {
  return InCabinet<FitOneWallAttachment>(attachment);
}
int FitWallAttachmentsForCabinet(ObjectRecord* wall) { return InCabinet<FitWallAttachments>(wall); }
void FitRoofAttachmentsForCabinet(ObjectRecord* roof) { InCabinet<FitRoofAttachments>(roof); }
