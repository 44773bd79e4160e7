// The slides of the objects placed on one segment of a host outline (doors, windows, wall
// fixtures, accessories, bays, deck steps): while the button is held a preview slides along the
// segment A-B with live distance dimensions, and the jambs it ends at are handed back. Each slide
// is a modal loop inside the press that polls the pointer until every button is up.
//
// Jambs and the depth point are (x, z) float pairs in plan points; distances run along the
// segment from A. `size` holds the width and the height (for a wall attachment its depth from
// the wall line). The bounds keep the jambs 2.0 inside [lower, upper]; a held jamb stays where
// it is and the dragged one keeps at least 18.0 from it.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;
struct ToolDragState;

// The opening's jambs for the snapped pointer (x, z in whole plan points): centred on the
// pointer's straight-line distance from A, or with a held jamb the other one at the pointer.
// The available length is not used.
void ComputeOpeningJambs(const OutlinePoint* a, const OutlinePoint* b, const float* size, float available,
                         float lower, float upper, int32_t x, int32_t z, float* jamb1, float* jamb2, uint8_t hold1,
                         uint8_t hold2);
// The same along the foot of the perpendicular from the pointer onto line A-B. Writes the wall's
// direction A->B (radians) and the jambs' midpoint (the foot point); returns the side of the wall
// the pointer is on (1 left of A->B as the plan shows it).
uint8_t ComputeFixtureJambs(const OutlinePoint* a, const OutlinePoint* b, const float* size, float available,
                            float lower, float upper, float x, float z, float* jamb1, float* jamb2, uint8_t hold1,
                            uint8_t hold2, float* wallAngle, float* foot);
// The wall-spacing dimension's rule: ComputeFixtureJambs with the pointer as a float point,
// which also writes the pointer's distance from the wall line into the size's depth.
uint8_t ComputeDimensionJambs(const OutlinePoint* a, const OutlinePoint* b, float* size, float available,
                              float lower, float upper, const float* pointer, float* jamb1, float* jamb2,
                              uint8_t hold1, uint8_t hold2, float* wallAngle, float* foot);

// The slide of a door, window or deck steps (kind 16, 17, 53): a black three-pixel jamb-to-jamb
// line (a hollow double line for windows), dotted jamb lines the working floor's height and the
// live dimensions. For an existing object (its drag state and opening data given) the grab
// offset keeps the grabbed place under the pointer, and the elevation views hold it level.
// The design's grid spacings are 1.0 during the slide. Returns 1 when the pointer ended
// elsewhere than where it was at entry. The jambs are in/out.
uint8_t TrackAttachmentOnWall(ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, const float* size,
                              float available, float lower, float upper, int32_t pressX, int32_t pressY,
                              float* jamb1, float* jamb2, uint8_t hold1, uint8_t hold2, int16_t kind,
                              const ToolDragState* existing, const OpeningData* existingData,
                              const ObjectRecord* excluded);
// The slide of a wall fixture or accessory (by its sub-kind): the pointer is projected onto the
// wall line, its side of the wall chooses the face, the feedback shows the fixture's face
// symbol. Writes the side and the depth point (the foot point moved the depth towards the side);
// a wall-spacing dimension (138) placed anew or dragged by a point takes the pointer's distance
// from the wall as its depth.
uint8_t AttachToWallSection(ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, float* size, float available,
                            float lower, float upper, int32_t pressX, int32_t pressY, float* jamb1, float* jamb2,
                            uint8_t hold1, uint8_t hold2, int16_t subKind, const ToolDragState* existing,
                            const OpeningData* existingData, const ObjectRecord* excluded, uint8_t* side,
                            float* depthPoint);
// The bay tool's slide: AttachToWallSection with the bay's own dimensions and a line across half
// the wall as its face symbol; for new bays only.
uint8_t TrackBayOnWall(ObjectRecord* host, OutlinePoint* a, OutlinePoint* b, float* size, float available,
                       float lower, float upper, int32_t pressX, int32_t pressY, float* jamb1, float* jamb2,
                       uint8_t hold1, uint8_t hold2, int16_t subKind, const ToolDragState* existing,
                       const OpeningData* existingData, const ObjectRecord* excluded, uint8_t* side,
                       float* depthPoint);

// The face symbol of the wall-attachment feedback (jambs and foot point as x, y, z), in the DC's
// pen and raster mode, on walls only: the fixture kind's symbol on the chosen face, a wall-spacing
// dimension line, a line across the wall for accessories and wall breaks, else a line from the
// foot point to the face.
void DrawWallAttachmentFeedback(HDC dc, const float* jamb1, const float* foot, const float* jamb2, float wallAngle,
                                uint8_t side, int16_t subKind, ObjectRecord* wall, float width, float depth,
                                uint8_t startAtCentre);
