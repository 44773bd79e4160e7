// The edit-field setters: every dialog shows its numbers, lengths, angles and pitches here.
#include <cstdio>

#include "core/format.h"
#include "core/format_input.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"

namespace {

// Only the low byte of focus counts: 1 moves the focus, 0x100 does not. The range 0 to -1 in
// EM_SETSEL selects the whole text, so that typing replaces it.
void FocusAndSelect(HWND dialog, int control, int32_t focus) {
  if ((focus & 0xFF) == 0) return;
  HWND field = GetDlgItem(dialog, control);
  SetFocus(field);
  SendMessage(field, EM_SETSEL, 0, -1);
}

// The text is set before the focus step, so the selection covers the new text and not the old.
void SetField(HWND dialog, int control, const char* text, int32_t focus) {
  SetDlgItemText(dialog, control, text);
  FocusAndSelect(dialog, control, focus);
}

}  // namespace

void SetDialogInteger(HWND dialog, int control, int32_t value, int32_t focus) {
  char text[kFormatBufferSize];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  SetField(dialog, control, text, focus);
}

void SetDialogFloat(HWND dialog, int control, float value, int32_t focus) {
  char text[kFormatBufferSize];
  std::snprintf(text, sizeof text, "%0.2f", static_cast<double>(value));  // any float fits
  ApplyDecimalSeparator(text);
  SetField(dialog, control, text, focus);
}

// CheckRadioButton takes the range first and the chosen button last, and unchecks the other
// buttons of the range.
void SetRadioChoice(HWND dialog, int button, int first, int last) { CheckRadioButton(dialog, first, last, button); }

void SetDialogCheck(HWND dialog, int control, int16_t flag) {
  CheckDlgButton(dialog, control, flag ? BST_CHECKED : BST_UNCHECKED);
}

void SetDialogLength(HWND dialog, int control, float inches, int32_t focus) {
  // Starting with an empty text gives the field something defined to show when the formatter
  // writes nothing, as without an active design.
  char text[kFormatBufferSize] = "";
  FormatLength(inches, text);
  SetField(dialog, control, text, focus);
}

void SetDialogLengthWhole(HWND dialog, int control, int32_t inches, int32_t focus) {
  // A float holds whole numbers exactly up to 16777216; beyond that the length shown may be
  // rounded.
  SetDialogLength(dialog, control, static_cast<float>(inches), focus);
}

void SetDialogAngle(HWND dialog, int control, float degrees, int32_t focus, bool noMark) {
  char text[kFormatBufferSize] = "";
  FormatDialogAngleFor(degrees, text, ActiveSettings(), noMark);
  SetField(dialog, control, text, focus);
}

void SetDialogPitch(HWND dialog, int control, float risePer12, int32_t focus) {
  char text[kFormatBufferSize] = "";
  FormatPitch(risePer12, text);
  SetField(dialog, control, text, focus);
}

void SetDialogPitchAsAngle(HWND dialog, int control, float risePer12, int32_t focus) {
  // The pitch becomes degrees first, so a rise of 12 per 12 shows as 45 degrees; passing false for
  // noMark keeps the degree sign.
  SetDialogAngle(dialog, control, PitchToDegrees(risePer12), focus, false);
}
