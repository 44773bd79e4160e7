/*
 * Answers the two locale questions of the formatters, looking first at an installed override and
 * otherwise at the user's environment. The locale is asked again on each call without an override,
 * so nothing has to be set up beforehand.
 */
#include "core/format_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

namespace {

// The flags are separate from the values, so that an empty separator or a false usUnits still
// counts as an override.
struct LocaleOverrides {
  bool separatorSet = false;
  std::string separator;
  bool measurementSet = false;
  bool usUnits = false;
};

LocaleOverrides& Overrides() {
  static LocaleOverrides overrides;
  return overrides;
}

// Asks the user's locale (from the environment) without touching the C locale in force.
std::string UserLocaleItem(int mask, nl_item item) {
  locale_t user = newlocale(mask, "", static_cast<locale_t>(0));
  // When the environment names a locale that cannot be loaded the item is empty; the callers then
  // settle on "." and on non-U.S. units.
  if (user == static_cast<locale_t>(0)) return std::string();
  // The text belongs to the locale object, so it is copied before freelocale.
  std::string value = nl_langinfo_l(item, user);
  freelocale(user);
  return value;
}

}  // namespace

const char* LocaleDecimalSeparator() {
  // Static because the caller gets a pointer into it; a later call may replace the text, so copy
  // it if it must last.
  static std::string separator;
  if (Overrides().separatorSet) return Overrides().separator.c_str();
  std::string value = UserLocaleItem(LC_NUMERIC_MASK, RADIXCHAR);
  if (value.size() > 10) value.resize(10);
  if (value.empty()) value.push_back('.');
  separator.swap(value);
  return separator.c_str();
}

bool LocaleMeasuresInUSUnits() {
  if (Overrides().measurementSet) return Overrides().usUnits;
  std::string value = UserLocaleItem(LC_MEASUREMENT_MASK, _NL_MEASUREMENT_MEASUREMENT);
  // This item is a single byte with a numeric value, not a digit character: 2 stands for U.S.
  // measurement.
  return !value.empty() && value[0] == 2;
}

void OverrideLocaleDecimalSeparator(const char* separator) {
  Overrides().separatorSet = separator != nullptr;
  Overrides().separator = separator ? std::string(separator).substr(0, 10) : std::string();
}

void OverrideLocaleMeasurement(const bool* usUnits) {
  Overrides().measurementSet = usUnits != nullptr;
  Overrides().usUnits = usUnits && *usUnits;
}
