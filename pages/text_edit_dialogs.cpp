#include "pages/text_edit_dialogs.h"

// Least forms: no dialog is shown.
void EditRotatedText(ObjectRecord*) {}
void EditMultiLineText(ObjectRecord*) {}
