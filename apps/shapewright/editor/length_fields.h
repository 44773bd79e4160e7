// The modeller's length and number fields: text typed into an edit control read as a length in
// design units (feet and inches, a decimal comma, the metric display units), and lengths written
// back with the design's precision choice, unit and unit mark.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct ModelSettings;

// While set, the decimal forms carry the unit mark (a dialog sets it around filling its fields).
extern uint8_t ShowUnitSuffix;

// The unit mark of the active design's unit ('"', '\'', "yd", "mi", "mm", "cm", the metric display
// unit for decimetres, "m"); empty without a design. `out` holds at least 8 characters.
void GetModelUnitSuffix(char* out);
// A typed text as a length in design units by the precision choice and the metric flag.
float ParseModelLength(const char* text, const ModelSettings* settings);
// The first number of a text, no units.
float ParseModelNumber(const char* text);
// A length in design units as text (`out` holds 256 characters); `feetInches` allows the
// decimal-inch and feet-inch choices (else they count as two decimals).
void FormatModelLength(float length, char* out, const ModelSettings* settings, bool feetInches);
float ReadModelLengthField(HWND dialog, int controlId);
// Whether a field's text can be a length: digits, separators, signs, blanks, the foot and inch
// marks and the letters of the unit marks. The reader skips what is none of them, so a text such
// as 1e308 would read as 1308.
bool ModelFieldHoldsLength(HWND dialog, int controlId);
// The first number of a field's text, with no unit handling (0 when it has none).
float ReadModelNumberField(HWND dialog, int controlId);
void WriteModelLengthField(HWND dialog, int controlId, float length, const ModelSettings* settings, bool select,
                           bool feetInches);
void WriteModelNumberField(HWND dialog, int controlId, float value, const ModelSettings* settings, bool select);
void SetDialogIntegerForModeller(HWND dialog, int controlId, int32_t value, bool select);
