// Translated printf formats: a language file may replace a format's words but not what it
// reads from its arguments.
#pragma once

// The translation of a printf format when it has the same conversions, in the same order, as
// the format itself ("%s", "%0.2f", ... with "%%" ignored); otherwise the format itself, so a
// translation with a missing, extra or different conversion never reaches printf.
const char* LookupFormatText(const char* format);
