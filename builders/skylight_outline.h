// The plan shapes of regular skylights, the rebuild of a skylight after a change of its size,
// angle or shape, the rebuild of every custom skylight and the finish of a custom skylight's
// frame.
#pragma once

#include <cstdint>

#include "core/appearance/shared_attributes.h"

struct LayerRecord;
struct ObjectRecord;
struct RoofAttachmentData;
struct ValuePair;

// The skylight shapes that can be placed.
inline constexpr int16_t kSkylightRectangle = 800;
inline constexpr int16_t kSkylightOctagon = 801;
inline constexpr int16_t kSkylightCircle = 802;
inline constexpr int16_t kSkylightCustom = 806;
inline constexpr int kSkylightCirclePointCount = 36;
inline constexpr int kSkylightMostShapePoints = kSkylightCirclePointCount;

// The shape's points about (cx, cz), x and z only: the size from the data when `useData` is set
// and data is given, else from the design's current skylight width and depth.
//   rectangle: (cx - w/2, cz - d/2), (cx + w/2, cz - d/2), (cx + w/2, cz + d/2), (cx - w/2, cz + d/2)
//   octagon: 8 points at 45, 90, ... 360 degrees on the circle of diameter w
//   circle: 36 points every 10 degrees falling from 180 (180, 170, ... 10, 360, ... 190)
// A point at angle t lies at (cx + r cos t, cz - r sin t).
void SkylightRectanglePoints(float cx, float cz, float (*points)[3], bool useData, const RoofAttachmentData* data);
void SkylightOctagonPoints(float cx, float cz, float (*points)[3], bool useData, const RoofAttachmentData* data);
void SkylightCirclePoints(float cx, float cz, float (*points)[3], bool useData, const RoofAttachmentData* data);
// The points of a shape (800, 801, 802) into `points` (room for kSkylightMostShapePoints); the
// count, 0 for any other shape.
int SkylightShapePoints(int16_t shape, float cx, float cz, float (*points)[3], bool useData,
                        const RoofAttachmentData* data);

// Frees the generated parts and all five definition lists and clears their heads.
void FreeRoofAttachmentParts(RoofAttachmentData* data);
// Rebuilds the skylight about the centre of its outline after its size, angle or shape changed:
// a custom skylight's parts (its definition reloaded unless `keepDefinition`) and the rectangle
// around them; a regular skylight's outline on its roof and its two cut-outs. The caller refits
// the roof afterwards.
void ReshapeSkylight(ObjectRecord* skylight, ObjectRecord* roof, bool keepDefinition);
// Rebuilds every custom skylight of the design, of one floor, or one skylight, and fits each to
// its roof again; each returns how many skylights no longer fitted and were removed.
int RebuildAllSkylightCutouts();
int RebuildSkylightCutoutsOfLevel(LayerRecord* floor);
int RebuildCustomSkylight(ObjectRecord* skylight);

// Gives every point of the attachment's frame parts (kinds 19 and 128) the material (as
// materials A and B), the colour (colours A and B) and the value pair (both pairs).
void PropagateMaterialToFrameParts(ObjectRecord* attachment, int32_t material, const RGB16& colour,
                                   const ValuePair& values);
