// Length units of a design and the conversions between a length in the design's unit,
// inches and plan units. One plan unit is 1/72 inch of the drawn plan at the design's plan
// scale: L inches in the world are L / scale * 72 plan units. Every conversion rounds its
// result to single precision.
#pragma once

#include "core/records/design.h"

inline constexpr float kDefaultPlanScale = 36.0f;

// Inches per unit of a UnitKind (1 for the inch and for any unknown code).
double InchesPerUnit(int16_t unitKind);

// The name shown for a UnitKind in the drawing-scale lists ("Inches" ... "Meters"); null
// for an unknown code.
const char* UnitKindName(int16_t unitKind);

float InchesToPoints(float x);
float FeetToInches(float x);
float InchesToFeet(float x);
float YardsToInches(float x);
float InchesToYards(float x);
float MilesToInches(float x);
float InchesToMiles(float x);
float MillimetresToInches(float x);
float InchesToMillimetres(float x);
float CentimetresToInches(float x);
float InchesToCentimetres(float x);
float DecimetresToInches(float x);
float InchesToDecimetres(float x);
float MetresToInches(float x);
float InchesToMetres(float x);

// By the design's UnitKind (offset 150); unchanged for other codes or null settings.
float ConvertDesignUnitsToInches(float length, const DesignSettings* settings);
float ConvertInchesToDesignUnits(float inches, const DesignSettings* settings);
// By the UnitKind of the first drawing-scale value (offset 148).
float ConvertScaleUnitsToInches(float length, const DesignSettings* settings);

// A length in the design's unit to plan units; with applyZoom (low byte tested) also
// through ScaleToScreen. Unchanged without settings.
float DesignToPlanPoints(float length, const DesignSettings* settings, int applyZoom);
// Plan units to a length in the design's unit; with applyZoom the result also goes through
// ScaleToScreen (the zoom multiplies in this direction as well).
float PlanPointsToDesign(float value, const DesignSettings* settings, int applyZoom);

// A plan scale that the conversions can divide by: finite and from kSmallestPlanScale to
// kLargestPlanScale (a thousand times full size to one to a million). A scale beyond them, which
// only a damaged file holds, would turn every length into an infinity or nothing.
inline constexpr float kSmallestPlanScale = 1.0e-3f;
inline constexpr float kLargestPlanScale = 1.0e6f;
bool IsValidPlanScale(float scale);

// Validator of the dialogs that set the drawing scale: true when the two scale values
// in their units give a usable plan scale, which is then stored in *scale.
bool ValidateDrawingScale(float paperValue, int16_t paperUnit, float worldValue, int16_t worldUnit,
                          float* scale);

// Sets the plan scale from the two drawing-scale values (offsets 154 and 158). A first
// value of 0 inches, or values that give no usable scale, leave the plan scale unchanged.
void ComputeDrawingScale(DesignSettings* settings);
