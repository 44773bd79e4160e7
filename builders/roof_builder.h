// The roof builder: a roof (kind 14) is four corners with a pitch and a style; its slopes, hip
// ends, fascia and rake bands and undersides are generated parts, made again on every change.
//
// The outline's points p1, p2, p3, p4 in list order: p1 -> p2 and p4 -> p3 are the eaves, p1-p4
// the start end and p2-p3 the far end; the ridge runs from the middle of the start end to the
// middle of the far end. The eaves lie at the underside of the slab, 12 plan units thick.
#pragma once

#include <cstdint>

struct LayerRecord;
struct ObjectRecord;

// The roof styles (kept in the roof's first material field). Other values build like kShed.
enum RoofStyle : int32_t {
  kRoofHip = 1,
  kRoofGable = 2,
  kRoofHipGable = 3,
  kRoofGableConnector = 4,
  kRoofHipConnector = 5,
  kRoofCrossConnector = 6,
  kRoofShed = 7,
};

// Generated part kinds and the surface subtypes.
inline constexpr int16_t kRoofSurfaceKind = 32;
inline constexpr int16_t kRoofEdgeFaceKind = 35;
inline constexpr int16_t kRoofUndersideKind = 41;
inline constexpr int32_t kRoofSideP4P3 = 10;
inline constexpr int32_t kRoofSideP1P2 = 11;
inline constexpr int32_t kRoofHipAtStart = 12;
inline constexpr int32_t kRoofHipAtEnd = 13;

// The slab thickness, the fascia height and the rise of a ridge over its slopes.
inline constexpr float kRoofSlabThickness = 12.0f;

// Frees the roof's 3D items and parts, builds them again and refits its attachments. Nothing for
// a null object or one that is not a roof.
void RebuildRoof(ObjectRecord* roof);
// RebuildRoof on every object of the floor when it exists and is shown.
void RebuildRoofsOfLevel(LayerRecord* floor);
// RebuildRoofsOfLevel on every floor of the chain from `first`.
void RebuildRoofsOfAllLevels(LayerRecord* first);

// Builds the parts into the roof's (emptied) list: the end parts first, then the two slopes,
// the two eave bands and the two undersides. Called by RebuildRoof.
void BuildRoofPlanes(ObjectRecord* roof);
// The ridge's start and end (x, y, z) on the underside of the slab, where the roof's style puts
// them; false for a roof without four corners.
bool RoofRidgeUnderSlab(const ObjectRecord* roof, float start[3], float end[3]);
// Closes the part, gives it to the roof, sets its bounds and row values, takes it off its floor
// and appends it to the roof's parts. Nothing when either is null.
void AddRoofPart(ObjectRecord* part, ObjectRecord* roof);
