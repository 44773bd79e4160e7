// The formatters and the measurement defaults as the active design and the preferences
// file see them.
#include "core/text/format.h"
#include "core/text/measurement_defaults.h"
#include "core/program/preferences_store.h"
#include "platform/base/localeinfo.h"

// These wrappers look up the active settings on each call, so a change of design takes effect at
// once. With null settings the text routines return before writing and the buffer keeps its old
// contents.
void FormatLength(float inches, char* buffer) { FormatLengthFor(inches, buffer, ActiveSettings()); }
void FormatAngleDegrees(float degrees, char* buffer) { FormatAngleDegreesFor(degrees, buffer, ActiveSettings()); }
void FormatAngle(float value, char* buffer) { FormatAngleFor(value, buffer, ActiveSettings()); }
void FormatPitch(float risePer12, char* buffer) { FormatPitchFor(risePer12, buffer, ActiveSettings()); }
// Without settings the codes are 17 (decimal inches to sixteenths) and, below, 2 (millimetres).
int16_t ImperialFormatCode() { return ImperialFormatCodeOf(ActiveSettings()); }
int16_t MetricFormatCode() { return MetricFormatCodeOf(ActiveSettings()); }
float* RoundToInchPrecision(float* inches) { return RoundToInchPrecisionFor(inches, ActiveSettings()); }
void ClampLengthToRange(float* length, float low, float high) {
  ClampLengthToRangeFor(length, low, high, ActiveSettings());
}
float AngleToPitch(float degrees) { return AngleToPitchFor(degrees, ActiveSettings()); }

namespace {

const char kSection[] = "MeasurementEngine";

// The user's locale measures the U.S. way ("1"; "0" is metric).
bool LocaleMeasuresInUSUnits() {
  char measure[4] = "";
  // A failed query returns 0 and so counts as metric.
  return GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure) > 0 && measure[0] == '1';
}

}  // namespace

void ReadUnitSettings() {
  if (!PreferencesPath()) return;
  // The locale only supplies the fallback for this preference. Any nonzero stored value is reduced
  // to 1.
  DefaultToImperial = ReadPreferenceInt(kSection, "DefaultToImperial", LocaleMeasuresInUSUnits() ? 1 : 0) ? 1 : 0;
  ForceNewPlanDefaults = ReadPreferenceInt(kSection, "ForceNewPlanDefaults", 0) ? 1 : 0;
  // An angle format outside 0..4 decimals is not one the dialog can show: the default.
  int angle = ReadPreferenceInt(kSection, "AngleFormat", 2);
  AngleFormat = static_cast<int16_t>(angle >= 0 && angle <= 4 ? angle : 2);
  // The default 112 is 16 + 32 + 64: sixteenths, feet with inches, and fractions. It is not
  // range-checked, since the format code lookup accepts any word.
  ImperialFormat = static_cast<int16_t>(ReadPreferenceInt(kSection, "ImperialFormat", 112));
  // The default 1 is the metres bit.
  MetricFormat = static_cast<int16_t>(ReadPreferenceInt(kSection, "MetricFormat", 1));
}

void WriteMeasurementEngineSettings() {
  if (!PreferencesPath()) return;
  // The section and keys must match those in ReadUnitSettings, or the saved values would not be
  // found again.
  WritePreferenceInt(kSection, "DefaultToImperial", DefaultToImperial);
  WritePreferenceInt(kSection, "ForceNewPlanDefaults", ForceNewPlanDefaults);
  WritePreferenceInt(kSection, "AngleFormat", AngleFormat);
  WritePreferenceInt(kSection, "ImperialFormat", ImperialFormat);
  WritePreferenceInt(kSection, "MetricFormat", MetricFormat);
}
