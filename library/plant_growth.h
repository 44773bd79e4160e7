// The plant growth projection of the active design: the years the plan and the 3D view grow
// the plants to, stepped from the frame's gauge.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kMinGrowthYears = 2;
inline constexpr int kMaxGrowthYears = 50;

// Sets the projection to years + step, kept within its limits, and repaints the plan; nothing
// without an active design.
void StepPlantGrowthProjection(int years, int step);
// The growth bar inside the gauge's value box (579, 1)-(631, 21), its length by the years
// clamped to 1 .. the largest projection.
void DrawPlantGrowthGauge(HDC dc, int years);
