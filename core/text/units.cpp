/*
 * Converts lengths with the inch as the common middle step: a unit is turned into inches by its
 * factor and out of them by dividing by the same factor. The fixed conversions and those driven by
 * a design's settings share one set of constants. The plan conversions add the plan scale and, on
 * request, the screen zoom. IsValidPlanScale guards both ends: ValidateDrawingScale accepts no
 * scale outside its range, and the plan conversions replace one found in a record.
 */
#include "core/text/units.h"

#include <cmath>

#include "core/geometry/plan_zoom.h"

namespace {

constexpr double kInchesPerFoot = 12.0;
constexpr double kInchesPerYard = 36.0;
constexpr double kInchesPerMile = 63360.0;
// The metric factors all derive from 39.37 inches per metre, not from 25.4 mm per inch, so one
// inch gives about 25.40005 mm. They must change together to stay consistent.
constexpr double kInchesPerMillimetre = 0.03937;
constexpr double kInchesPerCentimetre = 0.3937;
constexpr double kInchesPerDecimetre = 3.937;
constexpr double kInchesPerMetre = 39.37;

// The product is formed in double and rounded once, to float.
float Times(float x, double factor) { return static_cast<float>(x * factor); }
float Over(float x, double factor) { return static_cast<float>(x / factor); }

// Relies on the codes from feet to metres being contiguous. Inches and unknown codes are left out,
// so their lengths pass through unchanged.
bool HasFactor(int16_t unitKind) { return unitKind >= UnitFeet && unitKind <= UnitMetres; }

float ToInches(float length, int16_t unitKind) {
  return HasFactor(unitKind) ? Times(length, InchesPerUnit(unitKind)) : length;
}

float FromInches(float inches, int16_t unitKind) {
  return HasFactor(unitKind) ? Over(inches, InchesPerUnit(unitKind)) : inches;
}

}  // namespace

double InchesPerUnit(int16_t unitKind) {
  switch (unitKind) {
    case UnitFeet: return kInchesPerFoot;
    case UnitYards: return kInchesPerYard;
    case UnitMiles: return kInchesPerMile;
    case UnitMillimetres: return kInchesPerMillimetre;
    case UnitCentimetres: return kInchesPerCentimetre;
    case UnitDecimetres: return kInchesPerDecimetre;
    case UnitMetres: return kInchesPerMetre;
    default: return 1.0;
  }
}

const char* UnitKindName(int16_t unitKind) {
  // Indexed by code minus one, so the order must follow the unit codes.
  static constexpr const char* kNames[8] = {"Inches",      "Feet",        "Yards",      "Miles",
                                            "Millimeters", "Centimeters", "Decimeters", "Meters"};
  return unitKind >= UnitInches && unitKind <= UnitMetres ? kNames[unitKind - 1] : nullptr;
}

float InchesToPoints(float x) { return Times(x, 72.0); }
float FeetToInches(float x) { return Times(x, kInchesPerFoot); }
float InchesToFeet(float x) { return Over(x, kInchesPerFoot); }
float YardsToInches(float x) { return Times(x, kInchesPerYard); }
float InchesToYards(float x) { return Over(x, kInchesPerYard); }
float MilesToInches(float x) { return Times(x, kInchesPerMile); }
float InchesToMiles(float x) { return Over(x, kInchesPerMile); }
float MillimetresToInches(float x) { return Times(x, kInchesPerMillimetre); }
float InchesToMillimetres(float x) { return Over(x, kInchesPerMillimetre); }
float CentimetresToInches(float x) { return Times(x, kInchesPerCentimetre); }
float InchesToCentimetres(float x) { return Over(x, kInchesPerCentimetre); }
float DecimetresToInches(float x) { return Times(x, kInchesPerDecimetre); }
float InchesToDecimetres(float x) { return Over(x, kInchesPerDecimetre); }
float MetresToInches(float x) { return Times(x, kInchesPerMetre); }
float InchesToMetres(float x) { return Over(x, kInchesPerMetre); }

float ConvertDesignUnitsToInches(float length, const DesignSettings* s) {
  return s ? ToInches(length, s->unitKind) : length;
}

float ConvertInchesToDesignUnits(float inches, const DesignSettings* s) {
  return s ? FromInches(inches, s->unitKind) : inches;
}

float ConvertScaleUnitsToInches(float length, const DesignSettings* s) {
  return s ? ToInches(length, s->scaleUnit) : length;
}

// NaN fails both comparisons and infinity the upper one, so no separate test for finite values is
// needed.
bool IsValidPlanScale(float scale) { return scale >= kSmallestPlanScale && scale <= kLargestPlanScale; }

namespace {

// The plan scale the conversions divide by; a record that somehow holds an unusable one
// converts at the default scale rather than producing infinities.
float UsablePlanScale(const DesignSettings* s) {
  return IsValidPlanScale(s->planScale) ? s->planScale : kDefaultPlanScale;
}

}  // namespace

float DesignToPlanPoints(float length, const DesignSettings* s, int applyZoom) {
  if (!s) return length;
  const float inches = ConvertDesignUnitsToInches(length, s);
  // One foot at scale 36 is 12 / 36 * 72 = 24 plan units; a zoom of 0.6 then makes it 14.4.
  float result = inches / UsablePlanScale(s) * 72.0f;
  if (applyZoom & 0xFF) result = ScaleToScreen(result);
  return result;
}

float PlanPointsToDesign(float value, const DesignSettings* s, int applyZoom) {
  if (!s) return value;
  const float inches = static_cast<float>(value / 72.0f) * UsablePlanScale(s);
  float result = ConvertInchesToDesignUnits(inches, s);
  // Because the zoom multiplies here too, the two directions are inverses only without the flag:
  // at scale 36 and zoom 0.6, 12 inches become 14.4 plan units and come back as 4.32.
  if (applyZoom & 0xFF) result = ScaleToScreen(result);
  return result;
}

bool ValidateDrawingScale(float paperValue, int16_t paperUnit, float worldValue, int16_t worldUnit,
                          float* scale) {
  const float paper = ToInches(paperValue, paperUnit);
  const float world = ToInches(worldValue, worldUnit);
  // Zero paper must be caught before the division. A zero world length passes here and fails the
  // range check below, as its scale is 0.
  if (paper == 0.0f || !std::isfinite(paper) || !std::isfinite(world)) return false;
  // The sign is dropped, so 1 inch to -3 feet gives 36 as well.
  const float candidate = std::fabs(world / paper);
  if (!IsValidPlanScale(candidate)) return false;
  if (scale) *scale = candidate;
  return true;
}

void ComputeDrawingScale(DesignSettings* s) {
  if (!s) return;
  float scale;
  // The first value is measured in scaleUnit, the second in the design's own unit. The local scale
  // is read only after success, when it has been set.
  if (ValidateDrawingScale(s->scaleFirstValue, s->scaleUnit, s->scaleSecondValue, s->unitKind, &scale))
    s->planScale = scale;
}
