// The edit-field getters and setters: every dialog reads and shows its numbers, lengths, angles
// and pitches here.
#include "services/dialog_fields.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/text/format.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

namespace {

// Moves numbers, lengths, angles and pitches between dialog fields and the program's values. The
// getters fetch the text through one replaceable reader function and leave its meaning to the
// parsers; the text setters format into a local buffer and go through SetField, which can also
// focus the field. The reader is a function-local static shared by all dialogs, returned by
// reference so that SetDialogTextReader can assign to it.
DialogTextReader& Reader() {
  static DialogTextReader reader = GetDlgItemText;
  return reader;
}

std::string FieldText(HWND dialog, int control) {
  // The buffer starts empty and its last byte is forced to zero, so a reader that writes nothing
  // gives an empty string and one that fills the whole buffer still leaves it terminated.
  char text[kFieldTextSize] = "";
  Reader()(dialog, control, text, kFieldTextSize);
  text[kFieldTextSize - 1] = '\0';
  return text;
}

void FocusAndSelect(HWND dialog, int control, int32_t focus) {
  // Only the low byte counts: 0x101 moves the focus, 0x100 does not.
  if ((focus & 0xFF) == 0) return;
  HWND field = GetDlgItem(dialog, control);
  SetFocus(field);
  SendMessage(field, EM_SETSEL, 0, -1);
}

// The text goes in before the selection, so that the selection covers the new text.
void SetField(HWND dialog, int control, const char* text, int32_t focus) {
  SetDlgItemText(dialog, control, text);
  FocusAndSelect(dialog, control, focus);
}

}  // namespace

void SetDialogTextReader(DialogTextReader reader) { Reader() = reader ? reader : GetDlgItemText; }

float GetDialogFloat(HWND dialog, int control) {
  return dialog ? ParseFloatText(FieldText(dialog, control).c_str()) : 0.0f;
}

int32_t GetDialogInteger(HWND dialog, int control) {
  return dialog ? ParseWholeNumber(FieldText(dialog, control).c_str()) : 0;
}

float GetDialogLength(HWND dialog, int control, bool* valid) {
  if (!dialog) {
    // Lets the caller tell a missing dialog from a field that really holds zero.
    if (valid) *valid = false;
    return 0.0f;
  }
  return ParseLengthText(FieldText(dialog, control).c_str(), ActiveSettings(), valid);
}

int32_t GetDialogLengthWhole(HWND dialog, int control, bool* valid) {
  float v = GetDialogLength(dialog, control, valid);
  // Rounds the magnitude and puts the sign back afterwards, so halves move away from zero: 2.5
  // gives floor(3.0) = 3 and -2.5 gives -3, where floor(-2.5 + 0.5) would give -2.
  int32_t whole = static_cast<int32_t>(std::floor(FormattableMagnitude(v) + 0.5));
  return v < 0 ? -whole : whole;
}

float GetDialogAngle(HWND dialog, int control, bool degreesOnly) {
  return dialog ? ParseAngleText(FieldText(dialog, control).c_str(), degreesOnly) : 0.0f;
}

float GetDialogPitch(HWND dialog, int control) {
  return dialog ? ParsePitchText(FieldText(dialog, control).c_str(), ActiveSettings()) : 0.0f;
}

void SetDialogInteger(HWND dialog, int control, int32_t value, int32_t focus) {
  char text[kFormatBufferSize];
  // The cast makes the argument match %ld whichever type int32_t stands for.
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  SetField(dialog, control, text, focus);
}

void SetDialogFloat(HWND dialog, int control, float value, int32_t focus) {
  char text[kFormatBufferSize];
  std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));  // any float fits
  ApplyDecimalSeparator(text);
  SetField(dialog, control, text, focus);
}

// CheckRadioButton takes the chosen button last, while this function takes it before the group's
// range.
void SetRadioChoice(HWND dialog, int button, int first, int last) { CheckRadioButton(dialog, first, last, button); }

void SetDialogCheck(HWND dialog, int control, int16_t flag) {
  CheckDlgButton(dialog, control, flag ? BST_CHECKED : BST_UNCHECKED);
}

void SetDialogLength(HWND dialog, int control, float inches, int32_t focus) {
  // Starts empty so that SetField gets a valid string even if the formatter writes nothing.
  char text[kFormatBufferSize] = "";
  FormatLength(inches, text);
  SetField(dialog, control, text, focus);
}

void SetDialogLengthWhole(HWND dialog, int control, int32_t inches, int32_t focus) {
  SetDialogLength(dialog, control, static_cast<float>(inches), focus);
}

void SetDialogAngle(HWND dialog, int control, float degrees, int32_t focus, bool noMark) {
  char text[kFormatBufferSize] = "";
  FormatDialogAngleFor(degrees, text, ActiveSettings(), noMark);
  SetField(dialog, control, text, focus);
}

void SetDialogAngleFormatted(HWND dialog, int control, float risePer12, int32_t focus) {
  SetDialogPitch(dialog, control, risePer12, focus);
}

void SetDialogPitch(HWND dialog, int control, float risePer12, int32_t focus) {
  char text[kFormatBufferSize] = "";
  FormatPitch(risePer12, text);
  SetField(dialog, control, text, focus);
}

void SetDialogPitchAsAngle(HWND dialog, int control, float risePer12, int32_t focus) {
  SetDialogAngle(dialog, control, PitchToDegrees(risePer12), focus, false);
}

void CentreDialogOnScreen(HWND dialog) {
  RECT r{};
  GetWindowRect(dialog, &r);
  // A 400-wide dialog on a 1920-wide screen lands at (1920 - 400) / 2 = 760. One larger than the
  // screen gets a negative position and overhangs both sides equally. The zero size is ignored
  // because of SWP_NOSIZE.
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
