// Locale facts the programs ask for. The decimal and thousands separators come from LC_NUMERIC
// and the measurement system from LC_MEASUREMENT (each after LC_ALL, before LANG), read without
// touching the C library's locale: printf and scanf keep '.' whatever the user's locale.
#pragma once

#include "platform/wintypes.h"

#include <string>

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
inline constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
inline constexpr LCTYPE LOCALE_NOUSEROVERRIDE = 0x80000000;
inline constexpr LCTYPE LOCALE_IMEASURE = 0x0000000D;  // "0" metric, "1" U.S.
inline constexpr LCTYPE LOCALE_SDECIMAL = 0x0000000E;
inline constexpr LCTYPE LOCALE_STHOUSAND = 0x0000000F;

// Characters written with the NUL; with size 0 the size needed. 0 and ERROR_INSUFFICIENT_BUFFER
// when the buffer is too small, ERROR_INVALID_FLAGS for a type not offered.
int GetLocaleInfo(LCID locale, LCTYPE type, LPSTR buffer, int size);

namespace casarix {

// Fixes what GetLocaleInfo answers for a type (tests); ClearLocaleOverrides undoes all.
void SetLocaleOverride(LCTYPE type, const std::string& value);
void ClearLocaleOverrides();
// Puts the C library's LC_NUMERIC back to "C" (after a toolkit has set the locale from the
// environment), so number formatting and parsing keep using '.'.
void RestoreNumericLocale();

}  // namespace casarix
