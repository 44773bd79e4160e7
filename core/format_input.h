// Values shown in and typed into edit fields: lengths, angles, pitches and plain numbers, as
// every dialog of the program shows and reads them, and the readout texts of the status readouts.
//
// Lengths come back in inches, angles in degrees, pitches as rise per 12. A typed "," counts
// as "." whenever the user's decimal separator is not ".". Lengths are accepted in any of
// their written forms: 10'-6 1/2, 10' 6, 10'6, 10 6, 10-6, 126, 5 1/2, 1/2, 1'-1" (English),
// 1,5 m, 150, 25 mm (metric; a number without a unit is in the design's metric unit).
#pragma once

#include <cstdint>

#include "core/design.h"
#include "platform/wintypes.h"

// Texts read from a field are at most this long.
constexpr int kFieldTextSize = 256;

// How the getters read a field's text: GetDlgItemText unless another reader is installed
// (null puts GetDlgItemText back).
typedef UINT (*DialogTextReader)(HWND dialog, int control, char* buffer, int size);
void SetDialogTextReader(DialogTextReader reader);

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

float GetDialogFloat(HWND dialog, int control);
int32_t GetDialogInteger(HWND dialog, int control);
float GetDialogLength(HWND dialog, int control, bool* valid = nullptr);
int32_t GetDialogLengthWhole(HWND dialog, int control, bool* valid = nullptr);
float GetDialogAngle(HWND dialog, int control, bool degreesOnly);
float GetDialogPitch(HWND dialog, int control);

// ----- setters -----
// Each writes the field's text; a setter with a focus argument, when its low byte is set,
// also moves the keyboard focus to the field and selects all its text. Length, angle and
// pitch fields show an empty text without an active design.

void SetDialogInteger(HWND dialog, int control, int32_t value, int32_t focus);
// Two decimals, with the user's decimal separator.
void SetDialogFloat(HWND dialog, int control, float value, int32_t focus);
// Checks `button` within the radio group first..last.
void SetRadioChoice(HWND dialog, int button, int first, int last);
void SetDialogCheck(HWND dialog, int control, int16_t flag);
void SetDialogLength(HWND dialog, int control, float inches, int32_t focus);
void SetDialogLengthWhole(HWND dialog, int control, int32_t inches, int32_t focus);
// The angle with the degree sign, or without any mark when noMark is set.
void SetDialogAngle(HWND dialog, int control, float degrees, int32_t focus, bool noMark);
void SetDialogPitch(HWND dialog, int control, float risePer12, int32_t focus);
// The roof angle of a pitch, with the degree sign.
void SetDialogPitchAsAngle(HWND dialog, int control, float risePer12, int32_t focus);

// The text an angle field shows: the formatted angle with the degree sign, or without any
// mark when noMark is set.
void FormatDialogAngleFor(float degrees, char* buffer, const DesignSettings* settings, bool noMark);

// The status readout of a value in the design's unit by the readout precision choice
// (5058-5064); with allowInchForms false the inch forms 5063 and 5064 read as 5060.
void FormatNumberByPrecision(float value, char* buffer, const DesignSettings* settings, bool allowInchForms);

// Turns a NUL-terminated text in place into one with its length (at most 255) in the first
// byte and the characters after it.
void ToPascalString(char* text);
