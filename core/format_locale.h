// The user's number conventions as the formatters need them: the decimal separator and
// whether lengths are measured the U.S. way. Tests replace both.
#pragma once

// At most 10 characters, "." when the user's locale gives none.
const char* LocaleDecimalSeparator();
// True when the user's locale measures in U.S. units.
bool LocaleMeasuresInUSUnits();

// Replaces what the user's locale says; null restores it.
void OverrideLocaleDecimalSeparator(const char* separator);
void OverrideLocaleMeasurement(const bool* usUnits);
