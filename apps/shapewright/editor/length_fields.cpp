/*
 * Turns the text of a dialog's edit controls into lengths in design units and back. Reading passes
 * the text through SplitTyped, which keeps digits, points and signs, and then ParseModelLength
 * converts the numbers by the precision choice; writing formats by the same choice and then puts
 * in the locale's decimal separator. Both directions share PrecisionOf and the same factors, so a
 * length written with feet and inches allowed reads back within the shown precision. The results
 * depend on the globals for metric units and display unit, which must therefore be the same when a
 * field is read as when it was written.
 */
#include "apps/shapewright/editor/length_fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/text/format.h"
#include "core/text/units.h"
#include "platform/ui/ui.h"

uint8_t ShowUnitSuffix = 0;

namespace {

// The codes are consecutive, so the decimal count is the choice minus kWhole: 5060 gives 2, and
// the unnamed 5061 gives 3. The two inch forms lie above kFourDecimals, which the range tests
// below rely on.
constexpr int16_t kWhole = 5058, kTwoDecimals = 5060, kFourDecimals = 5062, kDecimalInches = 5063,
                  kFeetInches = 5064;
constexpr double kInchesPerCentimetre = 0.3937, kInchesPerDecimetre = 3.937, kInchesPerMetre = 39.37;

// Any other display unit counts as centimetres, so the result is never zero and can be divided by.
double InchesPerDisplayUnit() {
  return MetricDisplayUnit == kDisplayMetres ? kInchesPerMetre
         : MetricDisplayUnit == kDisplayDecimetres ? kInchesPerDecimetre
                                                   : kInchesPerCentimetre;
}

double ToInches(double length, const ModelSettings* s) {
  const double per = InchesPerUnit(s->I16(ModelField::kDesignUnit));
  // A unit without a positive factor passes through unchanged, here and in FromInches, which keeps
  // the two inverse and avoids a division by zero.
  return per > 0 ? length * per : length;
}
double FromInches(double inches, const ModelSettings* s) {
  const double per = InchesPerUnit(s->I16(ModelField::kDesignUnit));
  return per > 0 ? inches / per : inches;
}

// A precision choice a damaged settings block may hold falls back to the unit system's usual one.
int16_t PrecisionOf(const ModelSettings* s) {
  const int16_t choice = s->I16(ModelCommandField::kPrecision);
  if (choice >= kWhole && choice <= kFeetInches) return choice;
  return ModellerMetricUnits ? kTwoDecimals : kFeetInches;
}

// The two numbers of a typed text: the first, and the second once a '-' past the first character
// started it. Only digits, '.', the decimal comma of the locale and '-' count.
struct TypedNumbers {
  double first = 0, second = 0;
  bool split = false;
};
TypedNumbers SplitTyped(const char* text) {
  const bool comma = LocaleUsesDecimalComma();
  std::string first, second;
  bool split = false;
  const char* p = text ? text : "";
  // Blanks before the sign do not hide it: " -5" is minus five.
  while (*p == ' ' || *p == '\t') ++p;
  // Marks and letters are dropped without separating anything, so "5'6" reads as 56 while "5'-6"
  // reads as 5 and 6.
  for (const char* c = p; *c; ++c) {
    char ch = *c;
    if (comma && ch == ',') ch = '.';
    // A leading '-' is the sign of the first number. The next one starts the second number and
    // further ones are skipped: "1-2-3" gives 1 and 23.
    if (ch == '-') {
      if (c == p) first += ch;
      else if (!split) split = true, second = "0";
      continue;
    }
    if ((ch >= '0' && ch <= '9') || ch == '.') (split ? second : first) += ch;
  }
  // Conversion stops at a second point, so "1.2.3" gives 1.2, and a text without digits gives 0.
  return {std::atof(first.c_str()), std::atof(second.c_str()), split};
}

std::string DialogText(HWND dialog, int id) {
  char text[256] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void WriteText(HWND dialog, int id, const char* text, bool select) {
  SetDlgItemText(dialog, id, text);
  if (!select) return;
  // Focus and a full selection let the next key typed replace the whole text.
  SetFocus(GetDlgItem(dialog, id));
  SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
}

}  // namespace

void GetModelUnitSuffix(char* out) {
  if (!out) return;
  // Cleared before the settings are looked up, so a caller gets an empty string when there is no
  // design.
  out[0] = 0;
  const ModelSettings* s = ActiveModelSettings();
  if (!s) return;
  const char* mark = "";
  switch (s->I16(ModelField::kDesignUnit)) {
    case 1: mark = "\""; break;
    case 2: mark = "'"; break;
    case 3: mark = "yd"; break;
    case 4: mark = "mi"; break;
    case 5: mark = "mm"; break;
    case 6: mark = "cm"; break;
    case 7:
      mark = MetricDisplayUnit == kDisplayMetres       ? "m"
             : MetricDisplayUnit == kDisplayDecimetres ? "dm"
             : MetricDisplayUnit == kDisplayCentimetres ? "cm"
                                                       : "";
      break;
    case 8: mark = "m"; break;
    default: break;
  }
  std::strcpy(out, mark);
}

float ParseModelNumber(const char* text) { return static_cast<float>(SplitTyped(text).first); }

float ParseModelLength(const char* text, const ModelSettings* s) {
  if (!s) return 0;
  const TypedNumbers n = SplitTyped(text);
  double value = n.first;
  if (n.split) {
    // The feet become inches and the second number follows their sign: "-5'-6" gives -60 - 6 = -66
    // inches, which is -5.5 feet.
    const double product = n.first * 12;
    value = product >= 0 ? product + n.second : product - n.second;
  }
  const int16_t choice = PrecisionOf(s);
  // A bare number counts as inches under these choices: 66 in a design in feet reads as 5.5.
  if (choice == kDecimalInches || choice == kFeetInches) return static_cast<float>(FromInches(value, s));
  // Metric decimals are typed in the display unit and kept in decimetres: 120 cm becomes 120 *
  // 0.3937 / 3.937 = 12. Whole numbers skip the conversion, as they do when written.
  if (ModellerMetricUnits && choice > kWhole && choice <= kFourDecimals)
    return static_cast<float>(value * InchesPerDisplayUnit() / kInchesPerDecimetre);
  return static_cast<float>(value);
}

void FormatModelLength(float length, char* out, const ModelSettings* s, bool feetInches) {
  if (!out || !s) return;
  char mark[8];
  GetModelUnitSuffix(mark);
  int16_t choice = PrecisionOf(s);
  if (!feetInches && (choice == kDecimalInches || choice == kFeetInches)) choice = kTwoDecimals;
  double value = length;
  if (ModellerMetricUnits && choice > kWhole && choice <= kFourDecimals)
    value = value * kInchesPerDecimetre / InchesPerDisplayUnit();
  if (choice <= kFourDecimals) {
    std::snprintf(out, 256, "%0.*f%s", choice - kWhole, value, ShowUnitSuffix ? mark : "");
    return;
  }
  const double inches = ToInches(length, s);
  if (choice == kDecimalInches) {
    std::snprintf(out, 256, "%0.2f\"", inches);
    return;
  }
  // Feet and inches: the rounded inches that reach 12 carry into the feet (5'-11.9996" is 6'-0").
  const double v = inches / 12;
  // The cast cuts toward zero, so feet and remaining inches share a sign: -5.5 feet splits into -5
  // and -6 inches.
  long feet = static_cast<long>(v);
  float r = RoundModelValue(static_cast<float>((v - feet) * 12));
  if (std::fabs(r) >= 12.0f) {
    feet += r > 0 ? 1 : -1;
    r = 0;
  }
  const long whole = static_cast<long>(r);
  char inchText[64];
  // The sign is shown once. It stands before the feet if there are some, otherwise the inches keep
  // it, as in -6" for half a foot below zero.
  const float shown = feet != 0 ? std::fabs(r) : r;
  if (r == 0 || r == static_cast<float>(whole)) std::snprintf(inchText, sizeof inchText, "%ld\"", feet ? std::labs(whole) : whole);
  else std::snprintf(inchText, sizeof inchText, "%0.2f\"", shown);
  if (feet != 0) std::snprintf(out, 256, "%ld'-%s", feet, inchText);
  else std::snprintf(out, 256, "%s", inchText);
}

float ReadModelLengthField(HWND dialog, int controlId) {
  const ModelSettings* s = ActiveModelSettings();
  if (!dialog || !s) return 0;
  return ParseModelLength(DialogText(dialog, controlId).c_str(), s);
}

bool ModelFieldHoldsLength(HWND dialog, int controlId) {
  if (!dialog) return false;
  // An empty text passes and then reads as 0. Letters outside the set fail, so "5 ft" is refused
  // here although ParseModelLength would skip them.
  for (const char c : DialogText(dialog, controlId))
    if (!std::strchr("0123456789.,-+ \t'\"mcdyi", c)) return false;
  return true;
}

float ReadModelNumberField(HWND dialog, int controlId) {
  if (!dialog || !ActiveModelSettings()) return 0;
  return ParseModelNumber(DialogText(dialog, controlId).c_str());
}

void WriteModelLengthField(HWND dialog, int controlId, float length, const ModelSettings* s, bool select,
                           bool feetInches) {
  if (!dialog || !s) return;
  char text[256];
  FormatModelLength(length, text, s, feetInches);
  // A field shows the locale's decimal separator, which the reader takes back.
  ApplyDecimalSeparator(text);
  WriteText(dialog, controlId, text, select);
}

void WriteModelNumberField(HWND dialog, int controlId, float value, const ModelSettings* s, bool select) {
  if (!dialog || !s) return;
  int16_t choice = PrecisionOf(s);
  // The inch forms have no decimal count to derive, so a plain number gets two decimals under
  // them.
  if (choice > kFourDecimals) choice = kTwoDecimals;
  char text[64];
  std::snprintf(text, sizeof text, "%0.*f", choice - kWhole, value);
  ApplyDecimalSeparator(text);
  WriteText(dialog, controlId, text, select);
}

void SetDialogIntegerForModeller(HWND dialog, int controlId, int32_t value, bool select) {
  if (!dialog) return;
  char text[32];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  WriteText(dialog, controlId, text, select);
}
