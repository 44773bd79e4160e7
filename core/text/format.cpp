/*
 * Turns lengths, angles and roof pitches into text in a caller's buffer, and rounds or clamps the
 * numbers behind them. The routines that take settings condense the design's format word to a
 * small code, pass it to an imperial or metric formatter, and swap the decimal separator at the
 * very end, because the zero stripping looks for a point. Inch fractions share one path:
 * SplitInches cuts off the whole inches, RoundInchFraction rounds the rest to steps, and
 * NormaliseFraction carries or reduces the result. Signs are set aside first, so the splitting
 * works on magnitudes and negative values round like positive ones.
 */
#include "core/text/format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/text/localisation.h"
#include "platform/base/localeinfo.h"

namespace {

constexpr char kInchMark = '"';
// A single byte, which lets FormatDialogAngleFor drop or replace the mark by touching just the
// last character of the text.
constexpr char kAngleMark = '\xBA';

// The English precision as the denominator of its fraction of an inch.
int32_t DenominatorOfWord(int16_t word) {
  // The coarsest bit set wins, and a word with none of these bits means sixteenths, so any word
  // gives a usable denominator.
  if (word & kImperialWhole) return 1;
  if (word & kImperialHalves) return 2;
  if (word & kImperialQuarters) return 4;
  if (word & kImperialEighths) return 8;
  return 16;
}

// The fraction denominator a format code rounds to; codes 0 and 5 show whole inches but
// round their fractions, where they have any, to sixteenths.
int32_t DenominatorOfCode(int16_t code) {
  switch (code) {
    case 1: case 6: case 10: case 14: return 2;
    case 2: case 7: case 11: case 15: return 4;
    case 3: case 8: case 12: case 16: return 8;
    default: return 16;
  }
}

// The nearest whole number, halves away from zero.
double RoundHalfUp(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Splits a non-negative value into whole inches and a fraction rounded to the denominator.
void SplitInches(double a, int32_t denominator, int32_t* whole, int32_t* n, int32_t* d) {
  *whole = static_cast<int32_t>(a);
  // The whole part must be stored before this call, which subtracts it from the value and may then
  // add a carry to it: 5.97 at sixteenths gives 15.52 steps, rounded to 16, and so 6 with
  // numerator 0.
  RoundInchFraction(a - *whole, denominator, whole, n, d);
}

// Appends within the buffer size, cutting the tail if it does not fit; the buffer must already
// hold a terminated text.
void Append(char* buffer, const char* tail) { std::strncat(buffer, tail, kFormatBufferSize - 1 - std::strlen(buffer)); }

}  // namespace

double FormattableMagnitude(double value) {
  double a = std::fabs(value);
  // NaN is the one value that differs from itself. It has to be caught here, since the comparison
  // below would let it through to the integer casts.
  if (!(a == a)) return 0.0;
  return a > kLargestFormattedValue ? kLargestFormattedValue : a;
}

int32_t InchPrecisionDenominator(int16_t imperialWord) { return DenominatorOfWord(imperialWord); }

int16_t ImperialFormatCodeOf(const DesignSettings* settings) {
  if (!settings) return 17;
  int16_t word = settings->imperialFormat;
  bool feetInches = word & kImperialFeetInches;
  int32_t d = DenominatorOfWord(word);
  if (d == 1) return feetInches ? 0 : 5;
  // The step numbers the denominators 2, 4, 8 and 16 as 1 to 4, and the base picks the group. Word
  // 112 (16 + 32 + 64) has step 4 with feet and fractions, giving code 4; without the fractions
  // bit it would be 9 + 4 = 13.
  int16_t step = d == 2 ? 1 : d == 4 ? 2 : d == 8 ? 3 : 4;
  if (word & kImperialFractions) return static_cast<int16_t>(feetInches ? step : 5 + step);
  return static_cast<int16_t>(feetInches ? 9 + step : 13 + step);
}

int16_t MetricFormatCodeOf(const DesignSettings* settings) {
  if (!settings) return 2;
  // Metres win over centimetres when both bits are set, and a word with neither falls through to
  // millimetres.
  if (settings->metricFormat & kMetricMetres) return 0;
  if (settings->metricFormat & kMetricCentimetres) return 1;
  return 2;
}

bool LocaleUsesDecimalComma() {
  char separator[11] = "";
  // If the locale cannot be read, the point is kept. Any separator other than a point, not just a
  // comma, counts as a decimal comma.
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, sizeof separator) == 0) return false;
  return std::strcmp(separator, ".") != 0;
}

void ApplyDecimalSeparator(char* text) {
  // A text without a point (feet and inches, whole numbers) is the same in every locale, and
  // asking for the locale's separator costs more than formatting the number.
  if (!text || !std::strchr(text, '.') || !LocaleUsesDecimalComma()) return;
  for (char* p = text; *p; ++p) {
    if (*p == '.') *p = ',';
  }
}

void NormaliseFraction(int32_t* whole, int32_t* numerator, int32_t* denominator) {
  // A zero numerator must leave here, because zero halves evenly for ever and the loop below would
  // go on reducing the denominator until it was odd.
  if (*numerator <= 0) return;
  if (*numerator == *denominator) {
    *numerator = 0;
    *whole += 1;
    return;
  }
  // Halving is enough to reduce the fraction because the denominators in use are powers of two:
  // 12/16 becomes 6/8 and then 3/4.
  while (*numerator % 2 == 0 && *denominator % 2 == 0) {
    *numerator /= 2;
    *denominator /= 2;
  }
}

void RoundInchFraction(double fraction, int32_t denominator, int32_t* whole, int32_t* numerator,
                       int32_t* outDenominator) {
  *outDenominator = denominator;
  double steps = RoundHalfUp(fraction * denominator);
  *numerator = static_cast<int32_t>(steps > 0 ? FormattableMagnitude(steps) : -FormattableMagnitude(steps));
  NormaliseFraction(whole, numerator, outDenominator);
}

void RoundToHalves(double f, int32_t* w, int32_t* n, int32_t* d) { RoundInchFraction(f, 2, w, n, d); }
void RoundToQuarters(double f, int32_t* w, int32_t* n, int32_t* d) { RoundInchFraction(f, 4, w, n, d); }
void RoundToEighths(double f, int32_t* w, int32_t* n, int32_t* d) { RoundInchFraction(f, 8, w, n, d); }
void RoundToSixteenths(double f, int32_t* w, int32_t* n, int32_t* d) { RoundInchFraction(f, 16, w, n, d); }

float FractionToDecimal(int32_t numerator, int32_t denominator) {
  // The listed denominators give exact binary fractions. Others, zero included, give 0, so there
  // is no division by zero; the parsers in format_input.cpp use this to recognise a valid
  // denominator.
  switch (denominator) {
    case 1: case 2: case 4: case 8: case 16:
      return static_cast<float>(numerator) / static_cast<float>(denominator);
    default:
      return 0.0f;
  }
}

void StripTrailingZeros(char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  // Without a point the zeros belong to the whole number, so "100" must not be shortened to "1".
  if (length < 2 || !std::strchr(text, '.')) return;
  // The loop stops before the first character, so the text never becomes empty and the unsigned
  // index cannot wrap.
  for (size_t i = length - 1; i >= 1; --i) {
    if (text[i] == '0') {
      text[i] = '\0';
      continue;
    }
    if (text[i] == '.') text[i] = '\0';
    break;
  }
}

void FormatImperialLength(float inches, char* buffer, int16_t code) {
  if (!buffer) return;
  const long s = inches < 0 ? -1 : 1;
  const double a = FormattableMagnitude(inches);
  const int n0 = kFormatBufferSize;
  if (code == 0) {
    // The half is added before feet are split off, so the inches cannot come out as 12: 71.6
    // becomes 72.1, which is 6 feet and 0 inches.
    double r = a + 0.5;
    long feet = static_cast<long>(r / 12);
    long rest = static_cast<long>(r - 12.0 * feet);
    if (feet) std::snprintf(buffer, n0, "%ld'-%ld", feet * s, rest);
    else std::snprintf(buffer, n0, "%ld", rest * s);
  } else if (code == 5) {
    std::snprintf(buffer, n0, "%ld", static_cast<long>(a + 0.5) * s);
  } else {
    const bool withFeet = (code >= 1 && code <= 4) || (code >= 10 && code <= 13);
    const bool fractions = code >= 1 && code <= 9;
    long feet = withFeet ? static_cast<long>(a / 12) : 0;
    int32_t w, n, d;
    SplitInches(a - 12.0 * feet, DenominatorOfCode(code), &w, &n, &d);
    // The feet were cut off before rounding, so the inches can round up to a full foot. At
    // sixteenths 23.99 splits into 1 foot and 11.99 inches, which rounds to 12 and is turned into
    // 2'-0".
    if (withFeet && w >= 12) {
      w -= 12;
      feet += 1;
    }
    if (fractions) {
      // The sign goes on the leading number alone, so -18.5 reads -1'-6 1/2". Zero inches are
      // still written between feet and a fraction, as in 1'-0 1/2".
      if (n != 0 && feet) std::snprintf(buffer, n0, "%ld'-%ld %ld/%ld", feet * s, long(w), long(n), long(d));
      else if (n != 0 && w) std::snprintf(buffer, n0, "%ld %ld/%ld", w * s, long(n), long(d));
      else if (n != 0) std::snprintf(buffer, n0, "%ld/%ld", n * s, long(d));
      else if (feet) std::snprintf(buffer, n0, "%ld'-%ld", feet * s, long(w));
      else std::snprintf(buffer, n0, "%ld", w * s);
    } else {
      float v = static_cast<float>(w) + FractionToDecimal(n, d);
      // Halves to sixteenths are exact in binary, so %.20g writes 5.0625 without stray digits or
      // trailing zeros. With a negative sign a zero becomes minus zero here, which prints as "-0".
      if (feet) std::snprintf(buffer, n0, "%ld'-%.20g", feet * s, double(v));
      else std::snprintf(buffer, n0, "%.20g", double(v) * s);
    }
  }
  // A value that rounds to nothing carries no sign.
  if (std::strcmp(buffer, "-0") == 0) std::strcpy(buffer, "0");
  // The mark comes after the "-0" test, which compares the whole text.
  Append(buffer, "\"");
}

void FormatMetricLength(float inches, char* buffer, int16_t code) {
  if (!buffer) return;
  const char* suffix;
  if (code == 0) {
    // The argument is in inches, so dividing by 39.37 inches to the metre converts it; the other
    // branches use the same ratio scaled by 100 and 1000.
    std::snprintf(buffer, kFormatBufferSize, "%0.4f", double(inches / 39.37f));
    suffix = " m";
  } else if (code == 1) {
    std::snprintf(buffer, kFormatBufferSize, "%.2f", double(inches / 0.3937f));
    suffix = " cm";
  } else {
    std::snprintf(buffer, kFormatBufferSize, "%.1f", double(inches / 0.03937f));
    suffix = " mm";
  }
  // Zeros are stripped before the unit is added, as they are only found at the end of the text.
  // Stripping also turns "-0.00" into the "-0" tested next.
  StripTrailingZeros(buffer);
  if (std::strcmp(buffer, "-0") == 0) std::strcpy(buffer, "0");
  Append(buffer, LookupUiText(suffix));
}

void FormatLengthFor(float inches, char* buffer, const DesignSettings* settings) {
  // A missing design leaves the buffer untouched, so a caller that may have none must fill it
  // beforehand.
  if (!buffer || !settings) return;
  if (settings->readoutSystem == kReadoutEnglish) {
    FormatImperialLength(inches, buffer, ImperialFormatCodeOf(settings));
  } else {
    FormatMetricLength(inches, buffer, MetricFormatCodeOf(settings));
  }
  ApplyDecimalSeparator(buffer);
}

void FormatAngleFor(float value, char* buffer, const DesignSettings* settings) {
  if (!buffer || !settings) return;
  static const char* const kFormats[] = {"%.0f", "%.1f", "%.2f", "%.3f"};
  int16_t decimals = settings->angleFormat;
  // Values outside 0 to 3 use four decimals, which covers the setting 4 and keeps the table index
  // in range.
  const char* format = decimals >= 0 && decimals <= 3 ? kFormats[decimals] : "%.4f";
  std::snprintf(buffer, kFormatBufferSize - 1, format, double(value));
  StripTrailingZeros(buffer);
  if (std::strcmp(buffer, "-0") == 0) std::strcpy(buffer, "0");
  ApplyDecimalSeparator(buffer);
}

void FormatAngleDegreesFor(float degrees, char* buffer, const DesignSettings* settings) {
  if (!buffer || !settings) return;
  // The number is finished, separator included, before the mark goes on; a mark added earlier
  // would hide the trailing zeros from StripTrailingZeros.
  FormatAngleFor(degrees, buffer, settings);
  char mark[2] = {kAngleMark, '\0'};
  Append(buffer, mark);
}

void FormatImperialPitch(float risePer12, char* buffer, int16_t code) {
  if (!buffer) return;
  // A negative pitch is shown as its size with a minus in front.
  const char* sign = risePer12 < 0 ? "-" : "";
  const double p = FormattableMagnitude(risePer12);
  const int n0 = kFormatBufferSize;
  if (code == 0 || code == 5) {
    std::snprintf(buffer, n0, "%s%ld", sign, static_cast<long>(p + 0.5));
  } else {
    int32_t w, n, d;
    // Pitches are not split into feet, so a rise of 18 stays 18, and codes that differ only in
    // showing feet give the same text.
    SplitInches(p, DenominatorOfCode(code), &w, &n, &d);
    if ((code >= 1 && code <= 4) || (code >= 6 && code <= 9)) {
      if (n == 0) std::snprintf(buffer, n0, "%s%ld", sign, long(w));
      else if (w) std::snprintf(buffer, n0, "%s%ld %ld/%ld", sign, long(w), long(n), long(d));
      else std::snprintf(buffer, n0, "%s%ld/%ld", sign, long(n), long(d));
    } else {
      std::snprintf(buffer, n0, "%s%.20g", sign, double(static_cast<float>(w) + FractionToDecimal(n, d)));
    }
  }
  if (std::strcmp(buffer, "-0") == 0) std::strcpy(buffer, "0");
}

void FormatMetricPitch(float risePer12, char* buffer) {
  if (!buffer) return;
  // The two factors together make 10/12, turning a rise per 12 into one per 10: 6 is shown as 5.
  std::snprintf(buffer, kFormatBufferSize, "%.2f", double(risePer12 / 0.3937f * 0.32808334f));
  StripTrailingZeros(buffer);
  if (std::strcmp(buffer, "-0") == 0) std::strcpy(buffer, "0");
}

void FormatPitchFor(float risePer12, char* buffer, const DesignSettings* settings) {
  if (!buffer || !settings) return;
  if (settings->readoutSystem == kReadoutEnglish) {
    FormatImperialPitch(risePer12, buffer, ImperialFormatCodeOf(settings));
  } else {
    FormatMetricPitch(risePer12, buffer);
  }
  ApplyDecimalSeparator(buffer);
}

float* RoundToInchPrecisionFor(float* inches, const DesignSettings* settings) {
  if (!inches || !settings) return inches;
  const bool negative = *inches < 0;
  double a = std::fabs(static_cast<double>(*inches));
  // Beyond this every float is a whole number already (and NaN stays what it is).
  if (!(a < kLargestFormattedValue)) return inches;
  int32_t denominator = DenominatorOfWord(settings->imperialFormat);
  if (denominator == 1) {
    a = std::floor(a + 0.5);
  } else {
    int32_t w, n, d;
    SplitInches(a, denominator, &w, &n, &d);
    a = static_cast<double>(w) + FractionToDecimal(n, d);
  }
  *inches = static_cast<float>(negative ? -a : a);
  return inches;
}

void ClampLengthToRangeFor(float* length, float low, float high, const DesignSettings* settings) {
  if (!length || !settings || low >= high || high < 1) return;
  if (settings->readoutSystem == kReadoutEnglish) {
    double step = 1.0 / DenominatorOfWord(settings->imperialFormat);
    // The low bound is rounded up and the high bound down to a step, towards the inside of the
    // range. At quarters a low of 1.3 gives 1.5 and a high of 10.6 gives 10.5. A value already
    // within the bounds is not rounded.
    if (*length < low) *length = static_cast<float>(std::ceil(low / step) * step);
    else if (*length > high) *length = static_cast<float>(std::floor(high / step) * step);
  } else {
    if (*length < low) *length = low;
    else if (*length > high) *length = high;
  }
}

float AngleToPitchFor(float degrees, const DesignSettings* settings) {
  // The upper limit corresponds to a pitch of about 1000, the limit PitchToDegrees accepts, and
  // keeps the tangent away from its pole at 90 degrees. An angle of 45 gives 12.
  if (!settings || degrees < 0 || degrees > 89.3125f) return 0.0f;
  float pitch = static_cast<float>(std::tan(degrees * 0.017453292) * 12.0);
  if (settings->readoutSystem == kReadoutEnglish) RoundToInchPrecisionFor(&pitch, settings);
  return pitch;
}

float PitchToDegrees(float risePer12) {
  if (risePer12 < 0 || risePer12 > 1000) return 0.0f;
  return static_cast<float>(std::atan(risePer12 / 12.0) * 57.29578);
}
