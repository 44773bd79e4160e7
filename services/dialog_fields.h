// The edit fields of the program's dialogs: lengths, angles, pitches and plain numbers read from
// and written into them, in the forms core/text/format_input.h parses and formats.
#pragma once

#include <cstdint>

#include "core/text/format_input.h"
#include "platform/wintypes.h"

// How the getters read a field's text: GetDlgItemText unless another reader is installed
// (null puts GetDlgItemText back).
typedef UINT (*DialogTextReader)(HWND dialog, int control, char* buffer, int size);
void SetDialogTextReader(DialogTextReader reader);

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
// The pitch field of a property page: the slope as rise per 12 in the design's fraction format
// (English) or as rise per 10 (metric), the form GetDialogPitch reads back.
void SetDialogAngleFormatted(HWND dialog, int control, float risePer12, int32_t focus);
// The roof angle of a pitch, with the degree sign.
void SetDialogPitchAsAngle(HWND dialog, int control, float risePer12, int32_t focus);

// Moves the dialog to the middle of the screen, keeping its size, z-order and activation.
void CentreDialogOnScreen(HWND dialog);
