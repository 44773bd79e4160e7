// Railings (kind 45): posts at the points flagged for them, balusters at even spacing and a top
// and a bottom rail along every run. A railing whose points all lack curve handles is built of
// straight runs (subtype 802), otherwise each run follows its curve (803).
#pragma once

#include "builders/stair_state.h"

struct LayerRecord;
struct ObjectRecord;

// The point flag of a post.
inline constexpr int32_t kRailingPostBit = 0x20;

// RebuildRailing is declared with the other builders (builders/structure_builders.h).
void RebuildRailingsOfLevel(LayerRecord* layer);
void RebuildAllRailings(LayerRecord* firstLayer);
// The parts of a railing of straight runs: posts where flagged, balusters and rails along every
// run (the railing's old parts already freed).
void RebuildStraightRailing(ObjectRecord* railing);
// Resets the walk from the railing's baluster spacing, so that the next chord places a baluster
// at once. A spacing not above 0 counts as 1 plan point.
void SetRailingDefaultPart(SpacingWalk* walk, ObjectRecord* railing);
// One straight run from a to b (three floats, plan points) in the direction (radians), h and s
// the railing's height and spacing in design units.
void BuildStraightRailSection(const float* a, const float* b, float angle, ObjectRecord* railing, float h, float s);
// The balusters along one chord (plan x and z; three floats each) of a curved run: the walk's
// distance carries on from chord to chord, and each baluster on the chord stands one more
// spacing further along it than the one before.
void PlaceBalustersAlongChord(ObjectRecord* railing, const float* from, const float* to);
// One baluster of a curved run and, after the first, the two rail pieces from the previous one.
// One curved run p -> q: the run's heights from its two ends, its chords sampled at
// CurveSampleCount(8) with their balusters, and the part that closes the run where the program
// builds one.
struct OutlinePoint;
void SampleRailingEdge(ObjectRecord* railing, const OutlinePoint* p, const OutlinePoint* q);
void AddCurvedRailingBaluster(ObjectRecord* railing, float x, float y, float z, float angle);
