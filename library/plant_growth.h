// The plant growth projection of the active design: the design's growth step shown by the
// frame's gauge and stepped from its arrows. Step 1 is 3 months, 2 is 6 months, 3 is 9 months,
// 4 is a year and every step n from 5 on is n - 3 years.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

// The largest growth step (23 at start: 20 years); the growth projection dialog sets it.
extern int16_t MaxGrowthStep;
inline constexpr int16_t kDefaultMaxGrowthStep = 23;
// Set while a step of the projection is carried out; drawing the gauge then also writes its
// label into the readout strip.
extern uint8_t GrowthProjectionFlag;
// The gauge's rectangle in frame client pixels (the frame keeps it where it draws the gauge).
extern RECT PlantGrowthGaugeRect;

// The period of a growth step, "3 Months" ... "1 Year", "2 Years" (through the localisation).
std::string GrowthStepLabel(int step);

// Moves the design's growth step from `step` by `delta`, kept within 1 .. MaxGrowthStep (a step
// clamped counts as no change); every plant of the visible floors moves its own step by the
// change and is regrown, then every plant is regrown at its own step and nothing stays selected.
// Nothing unless the plan canvas, the frame and the active design exist.
void StepPlantGrowthProjection(int step, int delta);
// Fills the gauge for the step (clamped to 1 .. MaxGrowthStep) and, while the projection is being
// stepped, shows "Plant Growth at " and the step's period in the readout strip.
void DrawPlantGrowthGauge(HDC dc, int step);
