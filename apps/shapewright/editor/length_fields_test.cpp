// The modeller's length fields as tables: typed texts under each precision choice and unit system
// against the value read, values against the text written, and a round trip of every choice and
// metric display unit.
#include "apps/shapewright/editor/length_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/testing/model_fixture.h"

namespace {

class LengthFieldsTest : public ModelFixture {
 protected:
  void TearDown() override {
    ModellerMetricUnits = false;
    MetricDisplayUnit = kDisplayCentimetres;
    ShowUnitSuffix = 0;
    ModelFixture::TearDown();
  }
  // Feet and the precision choice, or metric (decimetres) with a display unit.
  void Use(int16_t precision, bool metric = false, int16_t display = kDisplayCentimetres) {
    ModellerMetricUnits = metric;
    MetricDisplayUnit = display;
    settings()->Set<int16_t>(ModelField::kDesignUnit, metric ? 7 : 2);
    settings()->Set<int16_t>(ModelCommandField::kPrecision, precision);
  }
};

TEST_F(LengthFieldsTest, TypedTextsRead) {
  struct Case {
    const char* text;
    int16_t precision;
    bool metric;
    float value;  // design units: feet, or decimetres in metric
  };
  const Case cases[] = {
      {"5-6", 5064, false, 5.5f},       {"5'-6\"", 5064, false, 5.5f},  {"66", 5064, false, 5.5f},
      {"5'6", 5064, false, 56 / 12.0f}, {"5 ft 6 in", 5064, false, 56 / 12.0f}, {"30", 5064, false, 2.5f},
      {"-5'-6", 5064, false, -5.5f},
      {" -5", 5064, false, -5 / 12.0f},  // a blank before the sign was read as plus five inches
      {"1.2.3", 5060, false, 1.2f},     {"abc", 5064, false, 0},        {"1-2-3", 5064, false, 35 / 12.0f},
      {"18", 5063, false, 1.5f},        {"7.25", 5061, false, 7.25f},   {"120", 5060, true, 12},
      {"120cm", 5060, true, 12},        {"120", 5058, true, 120},       {"30", 9999, false, 2.5f},  // damaged: feet-inches
      {"120", 9999, true, 12},          // damaged in metric: two decimals in the display unit
  };
  for (const Case& c : cases) {
    Use(c.precision, c.metric);
    EXPECT_NEAR(ParseModelLength(c.text, settings()), c.value, 1e-4) << '"' << c.text << "\" " << c.precision;
  }
  EXPECT_FLOAT_EQ(ParseModelNumber(" -5"), -5);
  EXPECT_FLOAT_EQ(ParseModelNumber("5-6"), 5);
}

TEST_F(LengthFieldsTest, ValuesWritten) {
  struct Case {
    float value;
    int16_t precision;
    bool metric;
    bool suffix, feetInches;
    const char* text;
  };
  const Case cases[] = {
      {5.5f, 5064, false, false, true, "5'-6\""},
      {66.5f / 12, 5064, false, false, true, "5'-6.50\""},
      {(5 * 12 + 11.9996f) / 12, 5064, false, false, true, "6'-0\""},  // was 5'-12": the inches not carried
      {-0.5f, 5064, false, false, true, "-6\""},
      {-5.5f, 5064, false, false, true, "-5'-6\""},
      {1.5f, 5063, false, false, true, "18.00\""},
      {5.5f, 5064, false, false, false, "5.50"},
      {5.5f, 5064, false, true, false, "5.50'"},
      {12, 5060, true, false, true, "120.00"},
      {12, 5060, true, true, true, "120.00cm"},
      {12, 5058, true, false, true, "12"},
      {12, 9999, true, false, true, "120.00"},  // damaged in metric: as two decimals
      {2.5f, 9999, false, false, true, "2'-6\""},  // damaged: as feet and inches
  };
  for (const Case& c : cases) {
    Use(c.precision, c.metric);
    ShowUnitSuffix = c.suffix;
    char text[256];
    FormatModelLength(c.value, text, settings(), c.feetInches);
    EXPECT_STREQ(text, c.text) << c.value << ' ' << c.precision;
  }
}

TEST_F(LengthFieldsTest, WrittenTextsReadBack) {
  const float values[] = {0, 5.5f, -3.25f, 12.75f, 0.4f};
  for (int16_t precision = 5058; precision <= 5064; ++precision)
    for (int16_t display : {int16_t(0), kDisplayCentimetres, kDisplayDecimetres, kDisplayMetres}) {
      const bool metric = display != 0;
      if (metric && precision > 5062) continue;
      Use(precision, metric, metric ? display : kDisplayCentimetres);
      for (float v : values) {
        char text[256];
        FormatModelLength(v, text, settings(), true);
        // What the choice shows is what reads back, to the choice's precision.
        const int decimals = precision == 5064 ? 2 : precision == 5063 ? 2 : precision - 5058;
        double step = std::pow(10.0, -decimals);
        if (precision >= 5063) step /= 12;  // inches of a foot
        if (metric && precision > 5058) step *= (display == kDisplayMetres ? 39.37 : display == kDisplayDecimetres ? 3.937 : 0.3937) / 3.937;
        EXPECT_NEAR(ParseModelLength(text, settings()), v, step / 2 + 1e-4) << text << ' ' << precision << ' ' << display;
      }
    }
}

}  // namespace
