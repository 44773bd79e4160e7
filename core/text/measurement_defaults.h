// The measurement defaults for new designs, kept process-wide and stored in the preferences
// section [MeasurementEngine]. A new design copies them into its settings.
#pragma once

#include <cstdint>

extern int32_t DefaultToImperial;     // 1: English readout (3), 0: metric (4)
extern int32_t ForceNewPlanDefaults;  // 1: opened designs take the defaults too
extern int16_t AngleFormat;           // decimals of an angle, 0 to 4
extern int16_t ImperialFormat;        // imperial format word
extern int16_t MetricFormat;          // metric format word
