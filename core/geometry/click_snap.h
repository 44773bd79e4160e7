// How a click on the plan canvas becomes a design point when the model's point edits take one
// (InsertPointOnEdge). Snapping by the active tool's rules (grid, angle steps, object snaps) is
// the editor's: the program installs its snap at start-up. Until then the window point is taken
// as the plan point: x across, z down, y 0.
#pragma once

#include "platform/wintypes.h"

// Writes all three coordinates; tests may replace it and put it back.
extern void (*SnapPlanClick)(LONG windowX, LONG windowY, float* x, float* y, float* z);
// The step SnapPlanClick starts with.
void TakeClickAsPlanPoint(LONG windowX, LONG windowY, float* x, float* y, float* z);
