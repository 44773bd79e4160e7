// The object snaps: with a snap mode chosen, the point being built moves onto a characteristic
// point of what lies under the pointer.
#pragma once

#include <cstdint>

struct ToolDragState;
struct LayerRecord;

// Hit-tests the design under the window point and, when the snap mode's finder finds a point
// of what was hit, replaces (x, y, z) with it. Nothing without a design, outputs, allowSnap,
// a snap mode or an active tool. The hit test runs on a record of its own, so the caller's
// dragState is the same on return as on entry.
void ApplyObjectSnap(int32_t windowX, int32_t windowY, float* x, float* y, float* z, bool allowSnap,
                     const ToolDragState* dragState, bool zoomed);

// The finder of the snap mode for the hit record: true with a point in (outX, outZ). None of
// the finders is built yet, so no mode finds a point.
bool FindSnapPoint(const ToolDragState* hit, int32_t windowX, int32_t windowY, int32_t mode, LayerRecord* floors,
                   float* outX, float* outZ);
