/*
 * Drives the field parsers and readout formatters through tables of typed or numeric values and
 * the results they must give. Each length and readout case first overrides the decimal separator
 * and builds fresh settings, because the same text can be valid under one separator and refused
 * under another. Parsed lengths are checked for value and validity flag together, since a refused
 * text and a typed zero both read as 0. The last test also checks the length byte that
 * ToPascalString writes.
 */
#include "core/text/format_input.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/testing/field_fixture.h"
#include "platform/base/localeinfo.h"

namespace {

class FieldTest : public FieldFixture {};

struct LengthCase {
  int16_t readout;
  const char* separator;
  const char* text;
  float inches;
  bool valid;
};

// Both systems share one table, in which the expected value is always inches. Metric rows divide
// out through 39.37 inches per metre: "150" is 150 cm, so 1.5 * 39.37 = 59.055, and "25 mm" is
// 0.025 * 39.37 = 0.98425. A refused text must give exactly the pair 0 and false.
TEST_F(FieldTest, TypedLengths) {
  const int16_t E = kReadoutEnglish, M = kReadoutMetric;
  // Has to outlive the table, whose row keeps only the pointer from c_str().
  const std::string nines(400, '9');
  const std::vector<LengthCase> cases = {
      {E, ".", "10'-6 1/2", 126.5f, true},
      {E, ".", "10' 6", 126.0f, true},
      {E, ".", "10 6", 126.0f, true},
      {E, ".", "10-6", 126.0f, true},
      {E, ".", "126", 126.0f, true},
      {E, ".", "5 1/2", 5.5f, true},
      {E, ".", "1/2", 0.5f, true},
      {E, ".", "10'", 120.0f, true},
      {E, ".", "10'6", 126.0f, true},  // inches straight after the feet
      {E, ".", "10'6\"", 126.0f, true},
      {E, ".", "-10'-6", -126.0f, true},
      {E, ".", "-5 1/2", -5.5f, true},
      {E, ".", "-1/2", -0.5f, true},
      {E, ".", "1'-1\"", 13.0f, true},
      {E, ".", "2'-3 1/4\"", 27.25f, true},
      {E, ".", "5.03", 5.0f, true},  // rounded to sixteenths
      {E, ",", "5,5", 5.5f, true},
      {E, ".", "1/3", 0.0f, false},  // not an inch fraction
      {E, ".", "1/2 3", 0.0f, false},
      {E, ".", "abc", 0.0f, false},
      {E, ".", "10x", 0.0f, false},
      {E, ".", "", 0.0f, false},
      {E, ".", "   ", 0.0f, false},
      {E, ".", "1 2 3 4", 0.0f, false},
      {E, ".", nines.c_str(), 0.0f, false},  // no finite length
      {E, ".", "10' 6' 2", 0.0f, false},
      {E, ".", "6\" 2", 0.0f, false},  // the inch mark ends the text
      {E, ".", "5,5", 0.0f, false},    // "," is no separator in this locale
      {M, ",", "1,5 m", 59.055f, true},
      {M, ".", "1.5 m", 59.055f, true},
      {M, ".", "150", 59.055f, true},  // the design's metric unit: centimetres
      {M, ".", "25 mm", 0.98425f, true},
      {M, ".", "25mm", 0.98425f, true},
      {M, ".", "-1 m", -39.37f, true},
      {M, ".", "1,5 m", 0.0f, false},
      {M, ".", "2 km", 0.0f, false},
      {M, ".", "m", 0.0f, false},
      {M, ".", "1 m 20 cm", 0.0f, false},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(std::string(c.readout == E ? "English " : "metric ") + c.separator + " [" + c.text + "]");
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    DesignSettings s = FieldSettings(c.readout);
    // Starts as the opposite of the expected flag, so a parser that never writes it fails the
    // case.
    bool valid = !c.valid;
    EXPECT_NEAR(ParseLengthText(c.text, &s, &valid), c.inches, 1e-4);
    EXPECT_EQ(valid, c.valid);
  }
}

// Minutes count as 1/60 and seconds as 1/3600 of a degree: 45 degrees 30' 36" is 45 + 0.5 + 0.01 =
// 45.51. Minutes of 60 or more, as in "45 75", add nothing, and degreesOnly drops whatever follows
// the degrees.
TEST_F(FieldTest, TypedAngles) {
  struct Case {
    const char* text;
    bool degreesOnly;
    float degrees;
  };
  const std::vector<Case> cases = {
      {"45", false, 45.0f},   {"45 30", false, 45.5f}, {"45\xB0 30' 36", false, 45.51f}, {"45 75", false, 45.0f},
      {"45 30", true, 45.0f}, {"-10 30", false, -9.5f}, {"", false, 0.0f},               {"30\xB0", false, 30.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ParseAngleText(c.text, c.degreesOnly), c.degrees, 1e-4) << c.text;
  }
}

TEST_F(FieldTest, FractionsAndPitches) {
  EXPECT_EQ(ParseFraction("5", "1/2"), 5.5f);
  // The fraction follows the sign of the whole number: -5 with 1/2 is -5.5, not -4.5.
  EXPECT_EQ(ParseFraction("-5", "1/2"), -5.5f);
  EXPECT_EQ(ParseFraction("3/4", nullptr), 0.75f);
  EXPECT_EQ(ParseFraction("1/3", nullptr), 0.0f);
  DesignSettings english = FieldSettings(kReadoutEnglish);
  EXPECT_EQ(ParsePitchText("5 1/2", &english), 5.5f);
  EXPECT_EQ(ParsePitchText("5 1/2", nullptr), 0.0f);
  casarix::SetLocaleOverride(LOCALE_SDECIMAL, ",");
  DesignSettings metric = FieldSettings(kReadoutMetric);
  // A metric pitch is rise per 10 and comes back per 12: 2.5 * 12 / 10 = 3.
  EXPECT_NEAR(ParsePitchText("2,5", &metric), 3.0f, 1e-5);
}

// The inch forms round before they split off the feet, so 11.6 becomes 12 and shows as 1'-0",
// never as 0'-12". With unit 2 the value is in feet: 2.5 is 30 inches, or 2'-6". A value that
// rounds to zero loses its minus sign, and an unknown choice such as 17 shows two decimals without
// a mark.
TEST_F(FieldTest, Readouts) {
  struct Case {
    int16_t readout;
    int16_t choice;
    int16_t unit;
    bool inchForms;
    const char* separator;
    float value;
    const char* text;
  };
  const int16_t E = kReadoutEnglish, M = kReadoutMetric;
  const std::vector<Case> cases = {
      {E, 5063, 1, true, ".", 0.7f, "1\""},
      {E, 5063, 1, true, ".", -0.7f, "-1\""},
      {E, 5064, 1, true, ".", 11.6f, "1'-0\""},
      {E, 5064, 1, true, ".", 30.0f, "2'-6\""},
      {E, 5064, 1, true, ".", 143.6f, "12'-0\""},
      {E, 5064, 2, true, ".", 2.5f, "2'-6\""},  // the design's unit is feet
      {E, 5064, 1, true, ".", -30.0f, "-2'-6\""},
      {E, 5064, 1, true, ".", -0.2f, "0\""},
      {E, 5064, 1, false, ".", 1.234f, "1.23\""},
      {M, 5060, 1, true, ".", 39.37f, "1.00 m"},
      {M, 5060, 1, true, ",", 39.37f, "1,00 m"},
      {E, 5059, 1, true, ",", 2.25f, "2,2"},
      {E, 5062, 1, true, ".", 2.25f, "2.2500"},
      {E, 17, 1, true, ".", 2.25f, "2.25"},
  };
  for (const Case& c : cases) {
    casarix::SetLocaleOverride(LOCALE_SDECIMAL, c.separator);
    DesignSettings s = FieldSettings(c.readout);
    s.precisionChoice = c.choice;
    s.unitKind = c.unit;
    char text[256];
    FormatNumberByPrecision(c.value, text, &s, c.inchForms);
    EXPECT_STREQ(text, c.text) << c.choice << " " << c.value;
  }

  DesignSettings s = FieldSettings(kReadoutEnglish);
  char text[300];
  FormatDialogAngleFor(45.0f, text, &s, false);
  EXPECT_STREQ(text, "45\xB0");
  FormatDialogAngleFor(45.0f, text, &s, true);
  EXPECT_STREQ(text, "45");

  std::strcpy(text, "abc");
  ToPascalString(text);
  // The literal is split because a, b and c are hex digits and would otherwise be read as part of
  // the \x03 escape.
  EXPECT_EQ(std::string(text, 4), "\x03" "abc");
  std::memset(text, 'x', 280);
  text[280] = '\0';
  ToPascalString(text);
  // 280 characters are cut to the 255 that one length byte can hold. The cast is needed where char
  // is signed, as the byte would compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(text[0]), 255);
}

}  // namespace
