/*
 * Checks the formatters, rounding helpers and stored measurement defaults against tables of
 * expected results. Most cases build a DesignSettings by hand and pass it to the functions ending
 * in For; the last test reaches the same formatting through the global ActiveDesign. The decimal
 * separator and measurement system come from locale overrides, which outlive a single test and are
 * therefore cleared after each one. The preferences test also changes global defaults and the
 * preferences folder, and puts them back itself.
 */
#include "core/text/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/localeinfo.h"
#include "core/text/measurement_defaults.h"
#include "core/program/preferences_store.h"
#include "core/testing/localisation_testing.h"

namespace {

// A design's settings with only the fields the formatters read set.
DesignSettings Settings(int16_t readout, int16_t imperialWord, int16_t metricWord = 1, int16_t angleFormat = 2) {
  DesignSettings s;
  std::memset(&s, 0, sizeof s);
  s.readoutSystem = readout;
  s.imperialFormat = imperialWord;
  s.metricFormat = metricWord;
  s.angleFormat = angleFormat;
  return s;
}

class FormatTest : public ::testing::Test {
 protected:
  // Runs after failed tests too, so a "," separator set by one test can't leak into the next.
  void TearDown() override { casarix::ClearLocaleOverrides(); }
};

// The format word is a set of bits, and the code depends on their combination: 1 alone gives 5,
// but with 0x20 it gives 0. The usual default 112 is 0x40 | 0x20 | 0x10 and gives 4. An empty word
// and null settings both end at 17, the plain decimal form.
TEST_F(FormatTest, ImperialFormatCodes) {
  struct Case {
    int16_t word;
    int16_t code;
  };
  const std::vector<Case> cases = {
      {112, 4}, {0x20 | 1, 0}, {0x60 | 1, 0}, {1, 5}, {0x40 | 2, 6}, {0x20 | 8, 12}, {0x20 | 4 | 2, 10},
      {0, 17},  {0x40, 9},
  };
  for (const Case& c : cases) {
    DesignSettings s = Settings(kReadoutEnglish, c.word);
    EXPECT_EQ(ImperialFormatCodeOf(&s), c.code) << "word " << c.word;
  }
  EXPECT_EQ(ImperialFormatCodeOf(nullptr), 17);
  DesignSettings cm = Settings(kReadoutMetric, 0, 2);
  EXPECT_EQ(MetricFormatCodeOf(&cm), 1);
  EXPECT_EQ(MetricFormatCodeOf(nullptr), 2);
}

// Rounding comes before the split into feet, inches and fraction. In sixteenths 11.97 is 191.52,
// which rounds to 192, a full 12 inches: code 4 carries it into 1'-0", while code 9 has no feet
// and shows 12". Likewise 0.03 is 0.48 sixteenths and shows as 0". Not-a-number reads as zero, and
// a huge value stops at 2000000000.
TEST_F(FormatTest, ImperialLengths) {
  struct Case {
    int16_t code;
    float inches;
    const char* text;
  };
  const std::vector<Case> cases = {
      {4, 13.5f, "1'-1 1/2\""},  {4, 11.97f, "1'-0\""},     {4, -6.25f, "-6 1/4\""},  {4, 0.03f, "0\""},
      {4, -0.01f, "0\""},        {4, -13.5f, "-1'-1 1/2\""}, {0, 11.6f, "1'-0\""},     {0, 11.4f, "11\""},
      {0, -30.0f, "-2'-6\""},    {9, 30.0625f, "30 1/16\""}, {9, 0.5f, "1/2\""},       {9, 11.97f, "12\""},
      {13, 14.5f, "1'-2.5\""},   {17, 14.5f, "14.5\""},      {17, -5.0625f, "-5.0625\""}, {5, 13.5f, "14\""},
      {1, 13.3f, "1'-1 1/2\""},  {4, NAN, "0\""},           {17, -1e30f, "-2000000000\""},  {2, 0.2f, "1/4\""},         {12, 30.0f, "2'-6\""},
  };
  for (const Case& c : cases) {
    char text[kFormatBufferSize];
    FormatImperialLength(c.inches, text, c.code);
    EXPECT_STREQ(text, c.text) << "code " << c.code << ", " << c.inches;
  }
}

// Metric texts are inches divided by 39.37 per metre, with at most four decimals and no trailing
// zeros: 12 inches is 0.3048 m, and 39.37 inches is "1 m" rather than "1.0000 m".
TEST_F(FormatTest, LengthsInTheDesignsSystem) {
  struct Case {
    int16_t readout;
    int16_t word;  // imperial or metric format word
    const char* separator;
    float inches;
    const char* text;
  };
  const std::vector<Case> cases = {
      {kReadoutEnglish, 112, ".", 13.5f, "1'-1 1/2\""},
      {kReadoutEnglish, 0x20 | 16, ",", 14.5f, "1'-2,5\""},
      {kReadoutMetric, 1, ".", 39.37f, "1 m"},
      {kReadoutMetric, 1, ".", 12.0f, "0.3048 m"},
      {kReadoutMetric, 2, ".", 39.37f, "100 cm"},
      {kReadoutMetric, 4, ".", 1.0f, "25.4 mm"},
      {kReadoutMetric, 4, ",", 1.0f, "25,4 mm"},
      {kReadoutMetric, 1, ",", -12.0f, "-0,3048 m"},
  };
  for (const Case& c : cases) {
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    // The case's word goes into the slot its system reads; a metric case gets 112 as its imperial
    // word.
    DesignSettings s = c.readout == kReadoutEnglish ? Settings(c.readout, c.word) : Settings(c.readout, 112, c.word);
    char text[kFormatBufferSize];
    FormatLengthFor(c.inches, text, &s);
    EXPECT_STREQ(text, c.text) << c.inches;
  }
  // Null settings must leave the caller's buffer as it was, so a caller has to fill it beforehand
  // if it may have none.
  char untouched[kFormatBufferSize] = "kept";
  FormatLengthFor(1.0f, untouched, nullptr);
  EXPECT_STREQ(untouched, "kept");
}

// A pitch value is rise per 12 whatever the system. Metric settings show it per 10, so 7 becomes 7
// * 10 / 12 = 5.83, while English settings show a fraction such as 5 1/2.
TEST_F(FormatTest, AnglesAndPitches) {
  struct Case {
    int16_t readout;
    int16_t angleFormat;
    const char* separator;
    float value;
    bool pitch;
    const char* text;
  };
  const std::vector<Case> cases = {
      {kReadoutEnglish, 2, ".", 45.0f, false, "45\xBA"},
      {kReadoutEnglish, 1, ".", 30.26f, false, "30.3\xBA"},
      {kReadoutEnglish, 1, ",", 30.26f, false, "30,3\xBA"},
      {kReadoutEnglish, 9, ".", 12.34567f, false, "12.3457\xBA"},
      {kReadoutEnglish, 2, ".", 5.5f, true, "5 1/2"},
      {kReadoutMetric, 2, ".", 12.0f, true, "10"},
      {kReadoutMetric, 2, ",", 6.0f, true, "5"},
      {kReadoutMetric, 2, ",", 7.0f, true, "5,83"},
  };
  for (const Case& c : cases) {
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    DesignSettings s = Settings(c.readout, 112, 1, c.angleFormat);
    char text[kFormatBufferSize];
    if (c.pitch) FormatPitchFor(c.value, text, &s);
    else FormatAngleDegreesFor(c.value, text, &s);
    EXPECT_STREQ(text, c.text) << c.value;
  }
  char text[kFormatBufferSize];
  FormatImperialPitch(5.5f, text, 17);
  EXPECT_STREQ(text, "5.5");
  FormatImperialPitch(5.4f, text, 0);
  EXPECT_STREQ(text, "5");
}

// Rounding goes to the nearest step of the format word, the same way on both sides of zero: in
// quarters 10.13 is 40.52 steps, so 41 steps or 10.25, and -10.13 gives -10.25.
TEST_F(FormatTest, RoundingAndClamping) {
  DesignSettings quarters = Settings(kReadoutEnglish, 0x60 | 4);
  struct Round {
    float in;
    float out;
  };
  for (const Round& r : std::vector<Round>{{10.13f, 10.25f}, {10.12f, 10.0f}, {-10.13f, -10.25f}, {10.9f, 11.0f}}) {
    float v = r.in;
    RoundToInchPrecisionFor(&v, &quarters);
    EXPECT_FLOAT_EQ(v, r.out) << r.in;
  }
  DesignSettings whole = Settings(kReadoutEnglish, 0x20 | 1);
  float v = 2.5f;
  // The function changes v in place and also returns a pointer to the result, so it can be used
  // inside an expression.
  EXPECT_FLOAT_EQ(*RoundToInchPrecisionFor(&v, &whole), 3.0f);

  struct Clamp {
    int16_t readout;
    int16_t word;
    float value, low, high, result;
  };
  // Only a value outside the range changes, and with English settings the limit it lands on is
  // rounded too: 500.3 in eighths is 4002.4 steps, so 500.25. A rounded low limit may thus rise,
  // as 0.33 does to 0.5 in halves. Metric limits are taken unrounded.
  const std::vector<Clamp> clamps = {
      {kReadoutEnglish, 8, 1000.0f, 1.0f, 500.3f, 500.25f},
      {kReadoutEnglish, 2, 0.3f, 0.33f, 10.0f, 0.5f},
      {kReadoutEnglish, 2, 3.3f, 0.33f, 10.0f, 3.3f},  // in range: not rounded
      {kReadoutEnglish, 2, 3.0f, 0.1f, 0.5f, 3.0f},    // high below 1: nothing
      {kReadoutEnglish, 2, 3.0f, 5.0f, 5.0f, 3.0f},    // low not below high: nothing
      {kReadoutMetric, 2, 0.1f, 0.3937f, 500.0f, 0.3937f},
      {kReadoutMetric, 2, 600.0f, 0.3937f, 500.0f, 500.0f},
  };
  for (const Clamp& c : clamps) {
    DesignSettings s = Settings(c.readout, c.word);
    float value = c.value;
    ClampLengthToRangeFor(&value, c.low, c.high, &s);
    EXPECT_FLOAT_EQ(value, c.result) << c.value;
  }
}

// A pitch is 12 times the tangent of the angle, so 45 degrees gives 12. Angles too steep or below
// zero, pitches above the limit and denominators such as 3 all answer 0, which a caller can't tell
// from a true zero.
TEST_F(FormatTest, PitchAngleAndFractions) {
  DesignSettings english = Settings(kReadoutEnglish, 112);
  EXPECT_FLOAT_EQ(AngleToPitchFor(45.0f, &english), 12.0f);
  EXPECT_EQ(AngleToPitchFor(89.5f, &english), 0.0f);
  EXPECT_EQ(AngleToPitchFor(-1.0f, &english), 0.0f);
  EXPECT_EQ(AngleToPitchFor(45.0f, nullptr), 0.0f);
  EXPECT_NEAR(PitchToDegrees(12.0f), 45.0f, 1e-4);
  EXPECT_EQ(PitchToDegrees(1001.0f), 0.0f);

  EXPECT_EQ(FractionToDecimal(3, 8), 0.375f);
  EXPECT_EQ(FractionToDecimal(1, 3), 0.0f);
  struct Normalise {
    int32_t n, d, w;
    int32_t n2, d2, w2;
  };
  for (const Normalise& c : std::vector<Normalise>{{8, 16, 0, 1, 2, 0}, {6, 16, 0, 3, 8, 0}, {16, 16, 4, 0, 16, 5},
                                                    {0, 16, 1, 0, 16, 1}, {5, 16, 0, 5, 16, 0}}) {
    int32_t n = c.n, d = c.d, w = c.w;
    // The whole number is the first argument, although the table lists it last. A full fraction is
    // carried into it: 4 and 16/16 become 5 and 0/16. A zero numerator keeps its denominator
    // instead of being reduced.
    NormaliseFraction(&w, &n, &d);
    EXPECT_EQ(n, c.n2);
    EXPECT_EQ(d, c.d2);
    EXPECT_EQ(w, c.w2);
  }

  struct Strip {
    const char* in;
    const char* out;
  };
  for (const Strip& c : std::vector<Strip>{{"12.500", "12.5"}, {"3.000", "3"}, {"100", "100"}, {"0", "0"}, {"1.05", "1.05"}}) {
    char text[16];
    // The text is edited in place, so it needs a writable copy. Zeros go only behind a decimal
    // point: "100" stays, and "3.000" loses the point as well.
    std::strcpy(text, c.in);
    StripTrailingZeros(text);
    EXPECT_STREQ(text, c.out);
  }
}

}  // namespace

namespace {

// Order matters here, as each step builds on the file and globals left by the one before: no file,
// then out-of-range entries, then a round trip, then no folder at all.
TEST_F(FormatTest, MeasurementDefaultsInThePreferences) {
  TempProgramFolder folder;
  SetPreferencesLocation(folder.path().c_str());
  casarix::SetLocaleOverride(LOCALE_IMEASURE, "0");
  ReadUnitSettings();
  EXPECT_EQ(DefaultToImperial, 0);  // no file: the locale decides
  EXPECT_EQ(ForceNewPlanDefaults, 0);
  EXPECT_EQ(AngleFormat, 2);
  EXPECT_EQ(ImperialFormat, 112);
  EXPECT_EQ(MetricFormat, 1);
  casarix::SetLocaleOverride(LOCALE_IMEASURE, "1");
  ReadUnitSettings();
  EXPECT_EQ(DefaultToImperial, 1);

  WritePreferenceInt("MeasurementEngine", "AngleFormat", 9);  // not a format the dialog offers
  WritePreferenceInt("MeasurementEngine", "ForceNewPlanDefaults", 5);
  ReadUnitSettings();
  EXPECT_EQ(AngleFormat, 2);
  EXPECT_EQ(ForceNewPlanDefaults, 1);

  DefaultToImperial = 0;
  ImperialFormat = 0x20 | 8;
  MetricFormat = 4;
  AngleFormat = 3;
  WriteMeasurementEngineSettings();
  // The globals are set to other values before reading back. The locale override still says
  // imperial, so the 0 expected for DefaultToImperial can only come from the file.
  DefaultToImperial = 1;
  ImperialFormat = MetricFormat = AngleFormat = 0;
  ReadUnitSettings();
  EXPECT_EQ(DefaultToImperial, 0);
  EXPECT_EQ(ImperialFormat, 0x20 | 8);
  EXPECT_EQ(MetricFormat, 4);
  EXPECT_EQ(AngleFormat, 3);

  casarix::ClearLocaleOverrides();
  // Detaches the preferences from the temporary folder before that folder's object goes out of
  // scope.
  SetPreferencesLocation(nullptr);
  ImperialFormat = 112;
  MetricFormat = 1;
  AngleFormat = 2;
  ReadUnitSettings();  // without a folder nothing is read
  EXPECT_EQ(AngleFormat, 2);
}

TEST_F(FormatTest, ActiveDesignFormats) {
  char text[kFormatBufferSize] = "kept";
  ActiveDesign = nullptr;
  FormatLength(13.5f, text);
  EXPECT_STREQ(text, "kept");
  EXPECT_EQ(ImperialFormatCode(), 17);
  DesignSettings s = Settings(kReadoutEnglish, 112);
  DesignRecord design;
  std::memset(&design, 0, sizeof design);
  design.settings = &s;
  ActiveDesign = &design;
  FormatLength(13.5f, text);
  EXPECT_STREQ(text, "1'-1 1/2\"");
  EXPECT_FLOAT_EQ(AngleToPitch(45.0f), 12.0f);
  // The design and its settings are locals, so the global must let go of them before the test
  // returns. The EXPECT checks above don't leave the function on failure, so this line is reached.
  ActiveDesign = nullptr;
}

}  // namespace
