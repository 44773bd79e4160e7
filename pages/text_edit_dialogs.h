// The Edit Text dialogs of the rotated and multi-line texts, and the result they leave.
#pragma once

#include "files/text_font.h"
#include "platform/wintypes.h"

#include <cstdint>
#include <functional>

struct ObjectRecord;

// The text dialogs' result: the text (whoever takes it owns it, a malloc block), its rectangle
// (left, top, right, bottom), the rotation angle in whole degrees (rotated text only), the
// working font and the object under edit (none for a new text).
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

// Least forms: the dialogs are not built yet. A new-text dialog answers what the script says
// (non-zero for OK, leaving its result), Cancel (0) without one; editing an existing text hands
// the object to the edit script, or leaves the text as it is.
extern std::function<int(bool rotated)> TextDialogScript;
extern std::function<void(ObjectRecord* object, bool rotated)> TextEditScript;

// The dialogs for a new text; non-zero on OK.
int ShowEditTextDialog();
int ShowRotatedTextDialog();
// Edit an existing text object through its dialog.
void EditRotatedText(ObjectRecord* object);
void EditMultiLineText(ObjectRecord* object);
