// The Rotate and Skew dialogs of the modeller: the selection turned about its centre by a typed
// angle, in degrees or radians, or slanted by two typed lengths, each as one undo step.
#pragma once

#include "platform/wintypes.h"

// The selection test, then the modal dialog; the message when nothing is selected. True when
// the dialog was confirmed.
bool ShowRotateDialogForModeller();
bool ShowSkewDialogForModeller();
// Puts a dialog in the middle of the screen, its size kept (the modeller's dialogs open so).
void CentreModelDialogOnScreen(HWND dialog);
