// The 60-byte font record of text objects (laid out like a Win32 LOGFONT), stored raw in files,
// and the program's default text font for texts that have none of their own.
#pragma once

#include "core/records/design.h"

using TextFontRecord = SettingsFont;
static_assert(sizeof(TextFontRecord) == 60);

extern TextFontRecord DefaultTextFont;
