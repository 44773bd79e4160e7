/*
 * Reads typed lengths, fractions, angles and pitches back into numbers, and writes a few dialog
 * texts. Commas become points first where the locale uses them, and then the text is split into
 * tokens. Lengths are parsed strictly, with ParseLengthText choosing the English or metric parser
 * and reporting whether the whole text was understood. The fraction, angle and pitch readers are
 * lenient and take what the C conversions can read. English results are rounded to the design's
 * precision, so a typed value agrees with the one shown.
 */
#include "core/text/format_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/program/command_ids.h"
#include "core/text/format.h"
#include "core/text/units.h"

namespace {

void CommaToPoint(std::string& text) {
  // In a point locale commas stay, so the strict readers refuse "1,5" while the strtod ones stop
  // at the comma and give 1.
  if (!LocaleUsesDecimalComma()) return;
  for (char& c : text) {
    if (c == ',') c = '.';
  }
}

std::vector<std::string> Split(const std::string& text, const char* separators) {
  std::vector<std::string> tokens;
  size_t pos = 0;
  // Runs of separators are skipped together, so no token is empty, and a text of separators alone
  // gives an empty list.
  while ((pos = text.find_first_not_of(separators, pos)) != std::string::npos) {
    size_t end = text.find_first_of(separators, pos);
    if (end == std::string::npos) end = text.size();
    tokens.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return tokens;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading whole number of a text, kept within int32 (C library conversion otherwise).
int32_t WholeNumber(const char* text) {
  // Leading blanks are skipped and conversion stops at the first character that does not fit, so
  // "12/16" gives 12 and a text without digits gives 0.
  long v = std::strtol(text, nullptr, 10);
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// A whole decimal number: optional sign when allowed, then digits, then an optional point
// and digits; at least one digit.
bool ReadNumber(const std::string& text, bool signAllowed, double* value) {
  size_t i = 0;
  if (signAllowed && i < text.size() && text[i] == '-') ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  // The scan must reach the end of the text. This shuts out forms that strtod itself would take,
  // such as "1e3", "0x10" or "inf", while "5." and ".5" pass and a lone point fails.
  if (digits == 0 || i != text.size()) return false;
  *value = std::strtod(text.c_str(), nullptr);
  return true;
}

// "n/d" with whole numbers and one of the denominators 1, 2, 4, 8, 16.
bool ReadFraction(const std::string& text, bool signAllowed, double* value) {
  size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  std::string top = text.substr(0, slash), bottom = text.substr(slash + 1);
  size_t start = signAllowed && !top.empty() && top[0] == '-' ? 1 : 0;
  if (top.size() == start || bottom.empty()) return false;
  for (size_t i = start; i < top.size(); ++i) {
    if (!IsDigit(top[i])) return false;
  }
  for (char c : bottom) {
    if (!IsDigit(c)) return false;
  }
  // Nine characters at most keep both numbers well inside int32, so WholeNumber does not clamp
  // them.
  if (top.size() > 9 || bottom.size() > 9) return false;
  int32_t n = WholeNumber(top.c_str()), d = WholeNumber(bottom.c_str());
  // FractionToDecimal gives 0 for an unsupported denominator, so 3/5 and 1/0 are refused before
  // the division below. A numerator above the denominator is accepted: 20/16 is 1.25.
  if (FractionToDecimal(1, d) == 0.0f) return false;
  *value = static_cast<double>(n) / d;
  return true;
}

// One part of an English length: feet (a number with "'"), a number or a fraction.
struct LengthPart {
  enum Kind { kFeet, kNumber, kFraction } kind;
  double value;
};

// The typed text after the common first pass: once a digit has been seen every "-" is a
// blank (10'-6 reads as 10' 6, a leading minus stays), and "," is "." where the user's
// separator is not ".".
std::string FirstPass(const char* text) {
  std::string t = text ? text : "";
  bool digitSeen = false;
  for (char& c : t) {
    if (IsDigit(c)) digitSeen = true;
    else if (c == '-' && digitSeen) c = ' ';
  }
  // Commas are converted after the dashes; the two passes touch different characters and do not
  // affect each other.
  CommaToPoint(t);
  return t;
}

bool ParseEnglish(const std::string& text, const DesignSettings* settings, float* result) {
  std::vector<std::string> tokens = Split(text, " \t");
  // Three tokens are enough for feet, inches and a fraction. The empty case must be ruled out
  // before the last token is looked at.
  if (tokens.empty() || tokens.size() > 3) return false;
  // Only the last token may carry the inch mark.
  if (tokens.back().size() > 1 && tokens.back().back() == '"') tokens.back().pop_back();
  std::vector<LengthPart> parts;
  for (size_t i = 0; i < tokens.size(); ++i) {
    std::string token = tokens[i];
    // A minus is accepted on the first part alone and then applies to the whole length.
    bool first = parts.empty();
    size_t mark = token.find('\'');
    if (mark != std::string::npos) {
      double feet;
      if (!ReadNumber(token.substr(0, mark), first, &feet)) return false;
      parts.push_back({LengthPart::kFeet, feet});
      token = token.substr(mark + 1);  // inches written straight after the feet: 10'6
      if (token.empty()) continue;
      first = false;
    }
    double value;
    if (ReadNumber(token, first, &value)) parts.push_back({LengthPart::kNumber, value});
    else if (ReadFraction(token, first, &value)) parts.push_back({LengthPart::kFraction, value});
    else return false;
  }
  // Counted again because one token can hold two parts: 10'6 is both feet and inches.
  if (parts.size() > 3) return false;

  // The accepted shapes: [feet] [inches] [fraction], where two plain numbers are feet and
  // inches and a fraction comes last.
  double feet = 0, inches = 0;
  const auto kind = [&](size_t i) { return i < parts.size() ? parts[i].kind : LengthPart::Kind(-1); };
  size_t next = 0;
  if (kind(0) == LengthPart::kFeet) {
    feet = parts[next++].value;
  } else if (kind(0) == LengthPart::kNumber && kind(1) == LengthPart::kNumber) {
    // Two plain numbers in a row make the first one feet, so "5 6" is 66 inches, while "5 1/2" has
    // a fraction second and stays 5.5 inches.
    feet = parts[next++].value;
  }
  if (kind(next) == LengthPart::kNumber) inches = parts[next++].value;
  // The sign bit is read instead of comparing with zero, because "-0' 6" yields minus zero feet
  // and must still give -6.
  bool negative = std::signbit(feet) || std::signbit(inches);
  if (kind(next) == LengthPart::kFraction) {
    negative = negative || parts[next].value < 0;
    // Magnitudes are added and the sign is applied at the end, so "-5 1/2" is -5.5 and not -4.5.
    inches = std::fabs(inches) + std::fabs(parts[next++].value);
  }
  // Parts left over mean an order that is not accepted, such as a fraction before the inches or
  // feet given twice.
  if (next != parts.size()) return false;
  double total = std::fabs(feet) * 12 + std::fabs(inches);
  *result = static_cast<float>(negative ? -total : total);
  RoundToInchPrecisionFor(result, settings);
  return true;
}

bool ParseMetric(const std::string& text, const DesignSettings* settings, float* result) {
  size_t start = text.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  size_t end = start;
  // The scan takes digits and points freely and leaves the check to ReadNumber, so "1.2.3" is
  // refused as a whole. The unit may follow with or without a blank: "12cm" and "12 cm" are equal.
  if (end < text.size() && text[end] == '-') ++end;
  while (end < text.size() && (IsDigit(text[end]) || text[end] == '.')) ++end;
  double value;
  if (!ReadNumber(text.substr(start, end - start), true, &value)) return false;
  std::vector<std::string> rest = Split(text.substr(end), " \t");
  if (rest.size() > 1) return false;
  // A number without a unit is taken in the unit the design displays. A written unit overrides it.
  int code = MetricFormatCodeOf(settings);
  if (rest.size() == 1) {
    if (rest[0] == "m") code = 0;
    else if (rest[0] == "cm") code = 1;
    else if (rest[0] == "mm") code = 2;
    else return false;
  }
  // These are the factors FormatMetricLength divides by, so shown and typed values match: 2.5 cm
  // gives 0.98425 inches. Metric input is not rounded to the inch precision.
  float v = static_cast<float>(value);
  *result = code == 0 ? v * 39.37f : code == 1 ? v * 0.3937f : v * 0.03937f;
  return true;
}

}  // namespace

// The text goes straight to strtol, so it must not be null.
int32_t ParseWholeNumber(const char* text) { return WholeNumber(text); }

float ParseLengthText(const char* text, const DesignSettings* settings, bool* valid) {
  float result = 0.0f;
  bool ok = false;
  if (settings && text && *text) {
    std::string t = FirstPass(text);
    ok = settings->readoutSystem == kReadoutEnglish ? ParseEnglish(t, settings, &result)
                                                    : ParseMetric(t, settings, &result);
    // A very long row of digits can parse and still overflow to infinity, which is reported as
    // invalid. The valid flag is what tells a typed 0 from a failure, as both return 0.
    if (!ok || !std::isfinite(result)) {
      ok = false;
      result = 0.0f;
    }
  }
  if (valid) *valid = ok;
  return result;
}

float ParseFraction(const char* text, const char* fractionText) {
  if (!text) return 0.0f;
  double whole = 0;
  int32_t n = 0, d = 0;
  // A slash in the first text makes it the whole fraction, and the second text is then ignored.
  // Otherwise "6" with "1/2" gives 6.5.
  if (const char* slash = std::strchr(text, '/')) {
    n = WholeNumber(text);
    d = WholeNumber(slash + 1);
  } else {
    whole = std::strtod(text, nullptr);
    if (fractionText) {
      n = WholeNumber(fractionText);
      const char* s = std::strchr(fractionText, '/');
      // A second text without a slash gets denominator 0, for which FractionToDecimal returns 0,
      // so it adds nothing.
      d = s ? WholeNumber(s + 1) : 0;
    }
  }
  double fraction = FractionToDecimal(n, d);
  double total = std::fabs(whole) + std::fabs(fraction);
  // The sign of either piece covers the sum: "-6" with "1/2" is -6.5.
  return static_cast<float>(whole < 0 || fraction < 0 ? -total : total);
}

float ParseFloatText(const char* text) {
  std::string t = text ? text : "";
  CommaToPoint(t);
  return static_cast<float>(std::strtod(t.c_str(), nullptr));
}

float ParseAngleText(const char* text, bool degreesOnly) {
  if (!text || !*text) return 0.0f;
  std::string t = text;
  CommaToPoint(t);
  // The marks for degrees, minutes and seconds act as separators along with blanks, so the
  // position of a token decides its meaning.
  std::vector<std::string> tokens = Split(t, " \xB0'\"");
  if (tokens.empty()) return 0.0f;
  double degrees = std::strtod(tokens[0].c_str(), nullptr);
  if (degreesOnly) return static_cast<float>(degrees);
  // The second token counts as minutes and the third as seconds, and later ones are ignored: 30 15
  // 36 gives 30 + 0.25 + 0.01 = 30.26.
  for (size_t i = 1; i < 3 && i < tokens.size(); ++i) {
    long part = WholeNumber(tokens[i].c_str());
    // Minutes or seconds outside 0 to 59 count as 0 and do not spoil the rest of the angle.
    if (part < 0 || part > 59) part = 0;
    degrees += static_cast<double>(part) / (i == 1 ? 60.0 : 3600.0);
  }
  return static_cast<float>(degrees);
}

float ParsePitchText(const char* text, const DesignSettings* settings) {
  if (!text || !*text || !settings) return 0.0f;
  std::string t = text;
  CommaToPoint(t);
  if (settings->readoutSystem != kReadoutEnglish) {
    // The factors come to 1.2, turning a rise per 10 into one per 12, the reverse of
    // FormatMetricPitch: 5 becomes 6.
    return static_cast<float>(std::strtod(t.c_str(), nullptr)) * 0.3937f * (12.0f / 3.937f);
  }
  std::vector<std::string> tokens = Split(t, " ");
  if (tokens.empty()) return 0.0f;
  // At most two tokens are used, a whole number and a fraction, so "6 1/2" gives 6.5.
  float pitch = ParseFraction(tokens[0].c_str(), tokens.size() > 1 ? tokens[1].c_str() : nullptr);
  RoundToInchPrecisionFor(&pitch, settings);
  return pitch;
}

void FormatDialogAngleFor(float degrees, char* buffer, const DesignSettings* settings, bool noMark) {
  if (!buffer) return;
  // The buffer is emptied here because FormatAngleDegreesFor would leave its old contents in
  // place.
  if (!settings) {
    buffer[0] = '\0';
    return;
  }
  FormatAngleDegreesFor(degrees, buffer, settings);
  size_t length = std::strlen(buffer);
  if (length == 0) return;
  // The last byte is the mark that FormatAngleDegreesFor has just appended, so it can be cut off
  // or replaced without searching.
  if (noMark) buffer[length - 1] = '\0';
  else buffer[length - 1] = '\xB0';
}

void FormatNumberByPrecision(float value, char* buffer, const DesignSettings* settings, bool allowInchForms) {
  if (!buffer || !settings) return;
  int choice = settings->precisionChoice;
  // Where inch forms are not wanted, both fall back to two decimals, the choice that also adds a
  // unit for English and metric designs.
  if (!allowInchForms && (choice == kCmdDesignPrecisionInches || choice == kCmdDesignPrecisionFeetInches))
    choice = kCmdDesignPrecision2;
  const int size = kFormatBufferSize;
  switch (choice) {
    case kCmdDesignPrecision0: std::snprintf(buffer, size, "%0.0f", double(value)); break;
    case kCmdDesignPrecision1: std::snprintf(buffer, size, "%0.1f", double(value)); break;
    case kCmdDesignPrecision2:
      if (settings->readoutSystem == kReadoutEnglish) std::snprintf(buffer, size, "%0.2f\"", double(value));
      else if (settings->readoutSystem == kReadoutMetric) std::snprintf(buffer, size, "%0.2f m", double(value / 39.37f));
      else std::snprintf(buffer, size, "%0.2f", double(value));
      break;
    case kCmdDesignPrecision3: std::snprintf(buffer, size, "%0.3f", double(value)); break;
    case kCmdDesignPrecision4: std::snprintf(buffer, size, "%0.4f", double(value)); break;
    case kCmdDesignPrecisionInches: {
      double inches = ConvertDesignUnitsToInches(value, settings);
      // The magnitude is rounded and the sign put back on an integer, so -2.5 gives -3 and -0.3
      // gives a plain 0.
      long whole = static_cast<long>(std::floor(FormattableMagnitude(inches) + 0.5));
      std::snprintf(buffer, size, "%ld\"", inches < 0 ? -whole : whole);
      break;
    }
    case kCmdDesignPrecisionFeetInches: {
      // Feet and whole inches; a negative length shows its size behind a minus.
      double inches = ConvertDesignUnitsToInches(value, settings);
      const char* sign = inches < 0 ? "-" : "";
      double a = FormattableMagnitude(inches);
      long feet = static_cast<long>(a / 12);
      long rest = static_cast<long>((a / 12 - feet) * 12 + 0.5);
      // The remainder can round up to a whole foot: 23.7 splits into 1 foot and 11.7 inches, which
      // rounds to 12 and becomes 2'-0".
      if (rest == 12) {
        feet += 1;
        rest = 0;
      }
      if (feet == 0 && rest == 0) sign = "";
      if (feet) std::snprintf(buffer, size, "%s%ld'-%ld\"", sign, feet, rest);
      else std::snprintf(buffer, size, "%s%ld\"", sign, rest);
      break;
    }
    default: std::snprintf(buffer, size, "%0.2f", double(value)); break;
  }
  ApplyDecimalSeparator(buffer);
}

void ToPascalString(char* text) {
  if (!text) return;
  size_t length = std::strlen(text);
  // The length has to fit in one byte, so longer texts are cut to 255 characters.
  if (length > 255) length = 255;
  // Source and target overlap, which memmove allows and memcpy does not. The terminator is not
  // moved along, so the result must be read by its length byte: "cat" becomes 3, c, a, t, filling
  // the same four bytes.
  std::memmove(text + 1, text, length);
  text[0] = static_cast<char>(static_cast<unsigned char>(length));
}
