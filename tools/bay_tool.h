// The bay tool (7055): a bay pushed out of a wall. The press on a wall segment slides the bay's
// opening along it, the pointer's side choosing where it projects; the release inserts four
// wall points after the segment's start, so that the wall runs out from the first jamb, across
// the bay's outer face and back to the second jamb. No object is made.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;
struct ToolDragState;

// Phase 1 only: `size` is the bay's width in plan points (and 0), `depth` its depth in design
// units; the bay's style (angled or box) is the bay tool's setting. The bay goes in whole or not
// at all.
void PlaceBayOnWall(int16_t phase, const ToolDragState* drag, const float* size, float depth);
// The bay slide's two live distance dimensions (XOR): from each end of the segment A-B (moved
// to the measured face) to the nearer jamb, further out when other openings stand there.
void DrawBayToolFeedback(HDC dc, ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b, const float* jamb1,
                         const float* jamb2, const ObjectRecord* excluded);
