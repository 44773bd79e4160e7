// The builders' switches: how the doors, windows, walls, ceilings, staircases, railings and
// roofs are built from their records, and the steps a program hooks into them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"
#include "core/program/profile/fields.h"
#include "core/geometry/snap_kinds.h"
#include "core/geometry/snap_rules.h"

struct FlightParts;
struct StepWalk;
struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;

struct BuildersProfile {
  // The planes and shells a custom ceiling builds (its cap and drop planes, its barrel and the
  // barrel's end caps) take the ceiling's material slots 2 to 5 as their own (off: they keep a new
  // record's; their points are painted from the ceiling's slots either way).
  bool ceilingPartsTakeSlots = true;
  // The glazed leaf of a door of style 508, built last by the standard opening frame (null: the
  // engine's French-door leaf); a program whose leaf is made its own way puts its builder here.
  void (*frenchDoorLeafStep)(ObjectRecord* door, OpeningData* data) = nullptr;

  // How far a wall fixture's back stands off the wall face (plan points; 0: on the face).
  float wallFixtureFaceGap = 0.1f;
  // A flipped wall accessory's face has the points of its rows reversed, so that it faces out on the
  // flipped side (off: the rows keep the unflipped order; the face still hangs on the flipped side).
  bool flippedAccessoryReversesRows = true;

  // A program without the content libraries that still fills its own library bar pages.
  bool doorWindowModels = true;   // the generated parts of doors, windows and wall fixtures

  // A wall-spacing dimension measures from its own wall's centre line to the facing surface of
  // the wall it meets (the met wall's half thickness taken off where the search stops, at least
  // 10 left), and adds its own wall's half thickness when its surfaces flag is off (off: the
  // search stops at the met wall's centre line, and with the surfaces flag both half
  // thicknesses come off).
  bool wallLinksToFacingSurface = false;

  // Of two walls joined end to end, the absorbed one is freed as it is, the selection left alone
  // (off: it is selected and deleted as a selection would be).
  bool wallJoinFreesAbsorbed = false;
  // Called just before a wall or deck refit tells the user that attachments or steps had to be
  // removed, so that a program whose plan hid the cursor for a drag can show it for the message.
  void (*beforeRefitMessage)() = nullptr;

  // The samplers of a curved staircase's and a curved railing's edges p -> q (null: the
  // editor's); the railing's is also the step of its rebuild's curved runs.
  void (*stairEdgeSampler)(ObjectRecord* staircase, const OutlinePoint* p, const OutlinePoint* q, StepWalk* walk,
                           float total) = nullptr;
  void (*railingEdgeSampler)(ObjectRecord* railing, const OutlinePoint* p, const OutlinePoint* q) = nullptr;

  // The generated parts of staircases, railings and decks: the subtypes their newel posts,
  // balusters and rail pieces get (below 0: none, the factory's stays); balusters and rails in the
  // owner's material 2 with its colour 2 and pair 2 (off: the stair balusters' material 4 and the
  // rails' material 5); the bounds of a tread or landing slab computed again once it is a tread
  // (off: as the polygon factory left them); railings standing on their points' elevations (off:
  // on the points' stored y); the balusters of a straight railing following the run from one
  // end's height to the other's (off: all at the start's); a curved segment ending in a part on its
  // end point; and the baluster spacing walked afresh on every segment (off: once per railing).
  // The kind of a curved railing's rails (44, the deck rails' kind; 39, the balusters' and posts').
  int32_t newelPostSubtype = 192;
  int32_t balusterSubtype = 193;
  int32_t railPieceSubtype = 156;
  bool stairPartsInMaterial2 = false;
  bool treadBoundsRecomputed = true;
  bool railingsOnElevations = true;
  bool straightBalustersFollowRun = true;
  bool curvedSegmentEndPart = true;
  bool railingSpacingPerSegment = true;
  int16_t curvedRailingRailKind = 44;
  // The step a railing's rebuild runs for all its straight runs (null: the builders' own; its
  // curved runs go through railingEdgeSampler above).
  void (*straightRailingStep)(ObjectRecord* railing) = nullptr;

  // The steps of a straight staircase's flight: one tread, and one side's handrail (null: the
  // builders' own).
  void (*flightTreadStep)(const FlightParts& flight, const float* p, const float* q, const float* l,
                          const float* r) = nullptr;
  void (*flightHandrailStep)(const FlightParts& flight, const float* a, const float* b, const float* c,
                             const float* d, float h1, float h2) = nullptr;

  // A roof whose skylights or dormers had to be moved or removed by its fitting tells the user so
  // (off: they are refitted silently and the roof's extents measured again).
  bool roofFittingTells = true;

  // The builders' steps of a scale-model program: the template id of a wall segment or roof
  // carried into its generated parts and, in place of a material, into its wall-face and
  // roof-face render items; and roof cut-outs made of their cut-out shapes alone.
  bool tagsTemplates = false;
  bool roofCutoutsOnly = false;

  // Deck railings stop at the deck's steps by the outline: its straight edges are cut at both
  // sides of each step, by the program's own edge step (the editor's when null).
  bool deckEdgesCutAtSteps = false;
  void (*flattenDeckEdge)(ObjectRecord* deck, OutlinePoint* start, OutlinePoint* end) = nullptr;

  bool operator==(const BuildersProfile&) const = default;
};

// Every switch of the layer, in order (see core/program/profile/fields.h).
#define BUILDERS_PROFILE_FIELDS(X, L) \
  X(L, ceilingPartsTakeSlots) X(L, frenchDoorLeafStep) X(L, wallFixtureFaceGap) \
  X(L, flippedAccessoryReversesRows) X(L, doorWindowModels) X(L, wallLinksToFacingSurface) \
  X(L, wallJoinFreesAbsorbed) X(L, beforeRefitMessage) X(L, stairEdgeSampler) \
  X(L, railingEdgeSampler) X(L, newelPostSubtype) X(L, balusterSubtype) X(L, railPieceSubtype) \
  X(L, stairPartsInMaterial2) X(L, treadBoundsRecomputed) X(L, railingsOnElevations) \
  X(L, straightBalustersFollowRun) X(L, curvedSegmentEndPart) X(L, railingSpacingPerSegment) \
  X(L, curvedRailingRailKind) X(L, straightRailingStep) X(L, flightTreadStep) \
  X(L, flightHandrailStep) X(L, roofFittingTells) X(L, tagsTemplates) X(L, roofCutoutsOnly) \
  X(L, deckEdgesCutAtSteps) X(L, flattenDeckEdge)
PROFILE_FIELDS_COVER(BuildersProfile, BUILDERS_PROFILE_FIELDS);

// The running program's switches of the layer (the layer of its profile in effect; the empty
// profile's until a program installs one).
const BuildersProfile& CurrentBuildersProfile();
