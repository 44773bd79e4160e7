/*
 * Stores the options that don't alias TheSnapContext; only the closed ones start on.
 */
#include "plan/shape_options.h"

uint8_t RectangleFromCentreOption = 0;
uint8_t OvalFromCentreOption = 0;
uint8_t LineFromCentreOption = 0;
uint8_t PolygonClosedOption = 1;
uint8_t CurveClosedOption = 1;
