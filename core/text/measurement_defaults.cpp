#include "core/text/measurement_defaults.h"

int32_t DefaultToImperial = 1;
int32_t ForceNewPlanDefaults = 0;
int16_t AngleFormat = 2;
int16_t ImperialFormat = 112;  // sixteenths, feet and inches, fractions
int16_t MetricFormat = 1;      // metres
