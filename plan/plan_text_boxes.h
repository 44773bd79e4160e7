// Text boxes of the plan: objects of kind 200 whose kind data is their in-place EDIT window.
#pragma once

#include "platform/wintypes.h"

struct ObjectRecord;

// The first top-level text box of a shown floor of the active design whose EDIT window is
// `edit` (selected ones only when asked); null when none.
ObjectRecord* FindTextObjectByEditWindow(HWND edit, bool selectedOnly);

// Refits a text box to the lines of its EDIT window. The refit is not built yet: the call is
// recorded.
void FitTextObjectToEditText(ObjectRecord* textBox);
struct TextFitCall {
  int count = 0;
  ObjectRecord* object = nullptr;
};
extern TextFitCall LastTextFit;
