// The object snaps: with a snap mode chosen, the point being built moves onto a characteristic
// point of what lies under the pointer.
#pragma once

#include <cstdint>

#include "core/program/tool_state.h"

struct LayerRecord;

// The second object under the pointer, hit-tested only for the intersection mode (505).
extern ToolDragState SecondSnapHit;

// Hit-tests the design under the window point and, when the snap mode's finder finds a point
// of what was hit, replaces (x, y, z) with it. Nothing without a design, outputs, allowSnap,
// a snap mode or an active tool. The hit test runs on a record of its own, so the caller's
// dragState is the same on return as on entry.
void ApplyObjectSnap(int32_t windowX, int32_t windowY, float* x, float* y, float* z, bool allowSnap,
                     const ToolDragState* dragState, bool zoomed);

// The finder of what the snap mode snaps to in the program's table of modes, for the hit record:
// true with a plan point in (outX, outZ). False for a missing output, record or floor chain, a
// record without a hit, or a mode without a finder.
bool FindSnapPoint(const ToolDragState* hit, int32_t windowX, int32_t windowY, int32_t mode, LayerRecord* floors,
                   float* outX, float* outZ);

// The finders, one per snap mode; each returns true with a plan point in (outX, outZ).
// The end point nearer to the pointer (501); a box handle gives its corner of the view rectangle.
bool SnapEndpoint(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors, float* outX,
                  float* outZ);
// The middle of the hit segment, curved or straight (502).
bool SnapSegmentCenter(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors,
                       float* outX, float* outZ);
// The middle of the box of the hit object, or of its direct parent group (503).
bool SnapObjectCenter(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors,
                      float* outX, float* outZ);
// The corner of that box on the pointer's side of its projected centre (504).
bool SnapObjectCorner(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors,
                      float* outX, float* outZ);
// A point hit by either record, or the crossing of the two hit segments (505); needs
// SecondSnapHit.
bool SnapIntersection(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors,
                      float* outX, float* outZ);
// Finds no point (506): the segment under the pointer becomes the perpendicular reference
// while that is still empty.
bool SnapPerpendicular(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors,
                       float* outX, float* outZ);
// The point the settings' segment-offset distance from the nearer end of a straight hit
// segment (507); for the fixture tools moved 100 plan points off the segment.
bool SnapSegmentOffset(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors,
                       float* outX, float* outZ);
// The hit point, or the point on the hit piece of the segment at the pointer's distance from
// its nearer end (508).
bool SnapOnSegment(const ToolDragState* hit, int32_t windowX, int32_t windowY, LayerRecord* floors, float* outX,
                   float* outZ);
