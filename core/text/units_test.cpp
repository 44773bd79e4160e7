/*
 * Pins the unit conversions with tables of inputs and expected results, from the fixed factors
 * through the design's units to plan units and the drawing scale. The tests that need settings
 * take them from a ScopedActiveDesign and overwrite the fields for each row. Exact comparison is
 * used where the expected value follows the same rounding, and EXPECT_FLOAT_EQ where a rounded
 * input may shift the last bits. Null settings and unusable values are tested beside the ordinary
 * ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/testing/design_fixture.h"
#include "core/text/units.h"

namespace {

struct FactorCase {
  float (*convert)(float);
  float input, expected;
};

TEST(UnitsTest, FixedFactorsRoundToSinglePrecision) {
  // Expected quotients such as float(1 / 0.03937) are computed in double and rounded once, as the
  // conversions do, which is why exact equality holds.
  const FactorCase cases[] = {
      {InchesToPoints, 1.0f, 72.0f},
      {FeetToInches, 2.0f, 24.0f},           {InchesToFeet, 18.0f, 1.5f},
      {YardsToInches, 1.0f, 36.0f},          {InchesToYards, 9.0f, 0.25f},
      {MilesToInches, 1.0f, 63360.0f},       {InchesToMiles, 31680.0f, 0.5f},
      {MillimetresToInches, 1.0f, 0.03937f}, {InchesToMillimetres, 1.0f, float(1 / 0.03937)},
      {CentimetresToInches, 1.0f, 0.3937f},  {InchesToCentimetres, 0.3937f, float(0.3937f / 0.3937)},
      {DecimetresToInches, 2.0f, float(2 * 3.937)}, {InchesToDecimetres, 3.937f, float(3.937f / 3.937)},
      {MetresToInches, 1.0f, 39.37f},        {InchesToMetres, 39.37f, float(39.37f / 39.37)},
  };
  for (const FactorCase& c : cases) EXPECT_EQ(c.convert(c.input), c.expected) << c.input;
  // The metric factors are the decimal constants, not 1 / 25.4.
  EXPECT_EQ(InchesToMillimetres(1.0f), 25.4000508f);
  // Guards against replacing the factor with the exact 25.4, which would change converted lengths
  // slightly.
  EXPECT_NE(InchesToMillimetres(1.0f), 25.4f);
}

struct UnitCase {
  int16_t unit;
  float length, inches;
};

TEST(UnitsTest, DesignUnitsConvertByTheirUnitKind) {
  // The codes 0, 9 and -1 lie outside the known units and must behave like inches.
  const UnitCase cases[] = {
      {UnitInches, 5.0f, 5.0f},   {0, 5.0f, 5.0f},  {9, 5.0f, 5.0f},  {-1, 5.0f, 5.0f},
      {UnitFeet, 2.0f, 24.0f},    {UnitYards, 2.0f, 72.0f},           {UnitMiles, 1.0f, 63360.0f},
      {UnitMillimetres, 1.0f, 0.03937f}, {UnitCentimetres, 10.0f, 3.937f},
      {UnitDecimetres, 1.0f, 3.937f},    {UnitMetres, 2.0f, 78.74f},
  };
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  for (const UnitCase& c : cases) {
    s->unitKind = c.unit;
    s->scaleUnit = c.unit;
    EXPECT_EQ(ConvertDesignUnitsToInches(c.length, s), c.inches) << c.unit;
    EXPECT_EQ(ConvertScaleUnitsToInches(c.length, s), c.inches) << c.unit;
    // The inches in the table are already rounded to float, so dividing them by the factor may
    // miss the length by a last bit.
    EXPECT_FLOAT_EQ(ConvertInchesToDesignUnits(c.inches, s), c.length) << c.unit;
  }
  EXPECT_EQ(ConvertDesignUnitsToInches(7.0f, nullptr), 7.0f);
  EXPECT_EQ(ConvertInchesToDesignUnits(7.0f, nullptr), 7.0f);
  EXPECT_STREQ(UnitKindName(UnitMillimetres), "Millimeters");
  EXPECT_EQ(UnitKindName(9), nullptr);
}

struct PlanCase {
  int16_t unit;
  float scale;
  int zoomFlag;
  // Each direction reads one of these as its input and the other as the expected result.
  float length, planPoints;
};

TEST(UnitsTest, DesignLengthsAndPlanPointsConvertBothWays) {
  // 12 inches at scale 36 are 12 / 36 * 72 = 24 plan units, and twice the scale halves them to 12.
  // The flag 0x100 has a zero low byte and so applies no zoom.
  const PlanCase toPlan[] = {
      {UnitInches, 36.0f, 0, 12.0f, 24.0f},
      {UnitFeet, 36.0f, 0, 1.0f, 24.0f},
      {UnitInches, 36.0f, 1, 12.0f, 14.4f},      // plan zoom 0.6
      {UnitInches, 36.0f, 0x100, 12.0f, 24.0f},  // only the low byte of the flag counts
      {UnitInches, 72.0f, 0, 12.0f, 12.0f},
      {UnitMetres, 36.0f, 0, 1.0f, float(39.37f / 36.0f * 72.0f)},
  };
  const PlanCase toDesign[] = {
      {UnitInches, 36.0f, 0, 12.0f, 24.0f},
      {UnitFeet, 36.0f, 0, 1.0f, 24.0f},
      {UnitInches, 36.0f, 1, 7.2f, 24.0f},  // the zoom multiplies in this direction as well
      {UnitInches, 72.0f, 0, 24.0f, 24.0f},
  };
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  // The expected 14.4 and 7.2 are 24 and 12 times this zoom; with another default those rows would
  // fail for a misleading reason.
  ASSERT_EQ(s->planZoom, 0.6f);
  for (const PlanCase& c : toPlan) {
    s->unitKind = c.unit;
    s->planScale = c.scale;
    EXPECT_FLOAT_EQ(DesignToPlanPoints(c.length, s, c.zoomFlag), c.planPoints) << c.length << " " << c.zoomFlag;
  }
  for (const PlanCase& c : toDesign) {
    s->unitKind = c.unit;
    s->planScale = c.scale;
    EXPECT_FLOAT_EQ(PlanPointsToDesign(c.planPoints, s, c.zoomFlag), c.length) << c.planPoints << " " << c.zoomFlag;
  }
  // The zoom flag is set, yet nothing changes: without settings the functions return before they
  // reach the zoom.
  EXPECT_EQ(DesignToPlanPoints(12.0f, nullptr, 1), 12.0f);
  EXPECT_EQ(PlanPointsToDesign(24.0f, nullptr, 1), 24.0f);
}

TEST(UnitsTest, AZoomOfExactlyOneOrNoActiveDesignLeavesTheValue) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  s->planZoom = 1.0f;
  EXPECT_EQ(DesignToPlanPoints(12.0f, s, 1), 24.0f);
  s->planZoom = 0.6f;
  DesignRecord* saved = ActiveDesign;
  // The settings passed in still hold 0.6, but the result stays 24, because the zoom is taken from
  // the active design and not from the argument.
  ActiveDesign = nullptr;
  EXPECT_EQ(DesignToPlanPoints(12.0f, s, 1), 24.0f);
  // Restored before the scoped design is destroyed. The check above is an EXPECT, so a failure
  // cannot skip this line.
  ActiveDesign = saved;
}

TEST(UnitsTest, AnUnusableScaleInTheRecordConvertsAtTheDefaultScale) {
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  // Both directions fall back to scale 36, so 12 inches and 24 plan units still match each other.
  for (float scale : {0.0f, -5.0f, NAN}) {
    s->planScale = scale;
    EXPECT_EQ(DesignToPlanPoints(12.0f, s, 0), 24.0f) << scale;
    EXPECT_EQ(PlanPointsToDesign(24.0f, s, 0), 12.0f) << scale;
  }
}

struct ScaleCase {
  float first;
  int16_t firstUnit;
  float second;
  int16_t designUnit;
  bool valid;
  float scale;
};

TEST(UnitsTest, DrawingScaleComesFromItsTwoValues) {
  // In the third row 2 cm are 0.7874 inches and 1 m is 39.37 inches, which gives a scale of about
  // 50.
  const ScaleCase cases[] = {
      {1.0f, UnitInches, 3.0f, UnitFeet, true, 36.0f},
      {1.0f, UnitInches, -3.0f, UnitFeet, true, 36.0f},
      {2.0f, UnitCentimetres, 1.0f, UnitMetres, true, float(39.37f / 0.7874f)},
      {0.0f, UnitInches, 3.0f, UnitFeet, false, 0.0f},   // no paper length
      {1.0f, UnitInches, 0.0f, UnitFeet, false, 0.0f},   // would give a scale of 0
      {1.0f, UnitInches, INFINITY, UnitFeet, false, 0.0f},
  };
  ScopedActiveDesign design;
  DesignSettings* s = design.settings();
  for (const ScaleCase& c : cases) {
    // A valid scale is positive, so -1 surviving a rejected row proves that the output was not
    // written.
    float validated = -1.0f;
    EXPECT_EQ(ValidateDrawingScale(c.first, c.firstUnit, c.second, c.designUnit, &validated), c.valid) << c.second;
    // A usable scale that no row produces, so both an update and a kept value can be recognised.
    s->planScale = 20.0f;
    s->scaleFirstValue = c.first;
    s->scaleUnit = c.firstUnit;
    s->scaleSecondValue = c.second;
    s->unitKind = c.designUnit;
    ComputeDrawingScale(s);
    if (c.valid) {
      EXPECT_FLOAT_EQ(validated, c.scale);
      EXPECT_FLOAT_EQ(s->planScale, c.scale);
    } else {
      EXPECT_EQ(validated, -1.0f);
      EXPECT_EQ(s->planScale, 20.0f) << "an unusable scale keeps the old one";
    }
  }
  // Passes by returning at all: null settings must not be dereferenced.
  ComputeDrawingScale(nullptr);
}

}  // namespace
