// The three INI operations the preferences use, with the Windows profile semantics: section
// and key names ignore case and the first match wins; values are trimmed and lose one pair of
// quotes; integers are read as blanks, an optional '-', decimal or "0x" hex digits up to the
// first other character (a value that is not a number reads as 0, a missing key as the
// default); a written key replaces its value in place or goes to the end of its section, a
// new section to the end of the file, which is created on the first write.
#pragma once

#include "platform/wintypes.h"

int ReadIniInt(const char* section, const char* key, int defaultValue, const char* path);
// Copies the value (or the default) cut to size - 1 characters; returns its length.
DWORD ReadIniString(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                    const char* path);
bool WriteIniString(const char* section, const char* key, const char* value, const char* path);
