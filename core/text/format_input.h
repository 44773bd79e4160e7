// Texts shown in and typed into edit fields: lengths, angles, pitches and plain numbers, as
// every dialog of the program shows and reads them, and the readout texts of the status readouts.
// (The dialogs' own field getters and setters are the editor's: services/dialog_fields.h.)
//
// Lengths come back in inches, angles in degrees, pitches as rise per 12. A typed "," counts
// as "." whenever the user's decimal separator is not ".". Lengths are accepted in any of
// their written forms: 10'-6 1/2, 10' 6, 10'6, 10 6, 10-6, 126, 5 1/2, 1/2, 1'-1" (English),
// 1,5 m, 150, 25 mm (metric; a number without a unit is in the design's metric unit).
#pragma once

#include <cstdint>

#include "core/records/design.h"

// Texts read from a field are at most this long.
constexpr int kFieldTextSize = 256;

// The length a text stands for, in inches, in the settings' measurement system; English
// lengths are rounded to the design's precision. *valid (when given) tells whether the
// text was a length at all: an empty or malformed text ("abc", "1/3", "1/2 3") reads as 0
// and is not valid, so that a dialog can refuse it.
float ParseLengthText(const char* text, const DesignSettings* settings, bool* valid = nullptr);
// Degrees, or degrees, minutes and seconds separated by blanks, degree signs, "'" or '"'.
float ParseAngleText(const char* text, bool degreesOnly);
// Rise per 12: the English "5 1/2" or the metric rise per 10.
float ParsePitchText(const char* text, const DesignSettings* settings);
// A whole number with a fraction ("5", "1/2"), or a whole number and a separate fraction.
float ParseFraction(const char* text, const char* fractionText);
// A decimal number; "," counts as "." when the user's separator is not ".".
float ParseFloatText(const char* text);

// The leading whole number of a text (C library conversion), kept within int32.
int32_t ParseWholeNumber(const char* text);

// The text an angle field shows: the formatted angle with the degree sign, or without any
// mark when noMark is set.
void FormatDialogAngleFor(float degrees, char* buffer, const DesignSettings* settings, bool noMark);

// The status readout of a value in the design's unit by the readout precision choice
// (5058-5064); with allowInchForms false the inch forms 5063 and 5064 read as 5060.
void FormatNumberByPrecision(float value, char* buffer, const DesignSettings* settings, bool allowInchForms);

// Turns a NUL-terminated text in place into one with its length (at most 255) in the first
// byte and the characters after it.
void ToPascalString(char* text);
