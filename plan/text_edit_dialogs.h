// The Edit Text dialogs of the rotated and multi-line texts, and the result they leave.
//
// The multi-line editor (templates 1098, 1099 and 1100, by the alignment of the text under
// edit) and the rotated-text editor (1101) are modal; while one runs, TheTextDialogResult is
// its state. OK leaves the typed text, the font, the measured box (multi-line) or the angle
// (rotated) there and makes the font the default of new texts.
#pragma once

#include "files/text_font.h"
#include "platform/wintypes.h"

#include <cstdint>

struct ObjectRecord;

// The text dialogs' result: the text (whoever takes it owns it, a malloc block; null when the
// box was empty or the dialog cancelled), its measured box (left, top, right, bottom: left and
// top 0, right the widest line and bottom the lines' height, both grown by a tenth), the
// rotation angle in whole degrees (rotated text only), the working font and the object under
// edit (none for a new text).
struct TextDialogResult {
  char* text = nullptr;
  RECT rect{};
  int32_t angle = 0;
  TextFontRecord font{};
  ObjectRecord* object = nullptr;
};
extern TextDialogResult TheTextDialogResult;
// Frees the text held and clears the rest but the font.
void ClearTextDialogText();

// Templates and controls.
inline constexpr int kEditTextLeftDialog = 1098, kEditTextCentredDialog = 1099, kEditTextRightDialog = 1100;
inline constexpr int kEditRotatedTextDialog = 1101;
enum EditTextControl : int {
  kEditTextBox = 3,
  kEditTextFont = 4,
  kTextAngleFirst = 300,   // 300-307: 0, 45, ... 315 degrees
  kTextAngleCustom = 308,  // "Custom:"
  kTextAngleDegrees = 309,
};

// The dialogs for the state's object (set it, or null for a new text, and clear the result
// text before); 1 for OK, 0 for Cancel.
int ShowEditTextDialog();
int ShowRotatedTextDialog();
// Edit an existing text object through its dialog: OK writes the text, font and size (or
// angle) into it, an emptied text deletes it, Cancel leaves it as it was. Nothing for a text
// of the other kind.
void EditRotatedText(ObjectRecord* object);
void EditMultiLineText(ObjectRecord* object);

INT_PTR CALLBACK EditTextDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RotatedTextDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
