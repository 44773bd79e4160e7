// Parts generated along the outlines of fences (kind 25) and edgings (kind 24): boards, rail
// pieces, posts and gate panels for a fence, small blocks of random height for an edging. The
// parts are point-list objects kept as the owner's kind data (a list linked by next); every
// rebuild frees them and places them again. Lengths are plan units.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

inline constexpr int kFenceGatePointKind = 6;  // the edge from such a point is a gate
inline constexpr int kFencePostSubtype = 154;
inline constexpr int kFenceGatePanelSubtype = 155;
// The fence style whose sizes are the fence's own (posts and sections).
inline constexpr int kCustomFenceStyle = 704;

// Nothing for another kind, fewer than 2 points or more than one row: the old parts stay.
void RebuildFenceParts(ObjectRecord* fence);
void RebuildEdgingParts(ObjectRecord* edging);

// Part builders: a part placed at (x0, y0, z0) and turned about it by the plan angle.
void AddFenceBoard(ObjectRecord* fence, float x0, float y0, float z0, float angle, float width, float height);
void AddFenceSectionPart(ObjectRecord* fence, float x0, float y0, float z0, float angle, float width, float height);
void AddFencePost(ObjectRecord* fence, float x0, float y0, float z0, float angle, float width, float height);
void AddCustomGatePanel(ObjectRecord* fence, float x0, float y0, float z0, float angle, float width, float height);
void AddRailPieces(ObjectRecord* fence, float x0, float y0, float z0, float angle, float width, float thickness,
                   float height);
void AddEdgingBlock(ObjectRecord* edging, float x0, float y0, float z0, float angle);

// One edge from p to q.
void BuildFenceSection(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildFenceGate(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildCustomFenceSection(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildCustomFenceGate(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
// One edge by the fence's style: a gate edge (from a point of kind 6) or a straight one.
void BuildCurvedFenceEdge(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildStraightFenceEdge(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);

// The spacing of edging blocks carried along the path.
struct EdgingPlacement {
  float spacing;
  float carried;
};
// The steps a curved edging edge is sampled at: the design's curve steps times the program's
// factor (10 without a design).
int32_t EdgingCurveSteps();
void PlaceEdgingAlongEdge(ObjectRecord* edging, const OutlinePoint* p, const OutlinePoint* q, EdgingPlacement* state);
void PlacePartsAlongSegment(ObjectRecord* edging, const float* start, const float* end, EdgingPlacement* state);
