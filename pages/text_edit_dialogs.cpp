/*
 * Routes the text dialogs and the editing of existing texts through replaceable script functions,
 * and holds the one shared result, whose text block is released here with free.
 */
#include "pages/text_edit_dialogs.h"

#include <cstdlib>

TextDialogResult TheTextDialogResult;
std::function<int(bool rotated)> TextDialogScript;
std::function<void(ObjectRecord* object, bool rotated)> TextEditScript;

void ClearTextDialogText() {
  TextDialogResult& r = TheTextDialogResult;
  std::free(r.text);
  // Cleared so that a second call frees null, which does nothing, rather than the same block
  // again.
  r.text = nullptr;
  r.rect = RECT{};
  r.angle = 0;
  r.object = nullptr;
}

int ShowEditTextDialog() { return TextDialogScript ? TextDialogScript(false) : 0; }
int ShowRotatedTextDialog() { return TextDialogScript ? TextDialogScript(true) : 0; }

void EditRotatedText(ObjectRecord* object) {
  if (TextEditScript) TextEditScript(object, true);
}
void EditMultiLineText(ObjectRecord* object) {
  if (TextEditScript) TextEditScript(object, false);
}
