// The Rotate and Skew dialogs of the modeller: the selection turned about its centre by a typed
// angle, in degrees or radians, or slanted by two typed lengths, each as one undo step.
#pragma once

#include "platform/wintypes.h"

struct ModelSettings;

// The selection test, then the modal dialog; the message when nothing is selected. True when
// the dialog was confirmed.
bool ShowRotateDialogForModeller();
bool ShowSkewDialogForModeller();
// Puts a dialog in the middle of the screen, its size kept (the modeller's dialogs open so).
void CentreModelDialogOnScreen(HWND dialog);
// The one-field dialogs' procedure: centred at WM_INITDIALOG, where `init` fills the field; OK
// closes with 1 when `ok` took the field (it keeps the dialog open for a value it refused),
// Cancel with 0. Nothing without a design.
INT_PTR ModelValueDialog(HWND dialog, UINT message, WPARAM wParam, void (*init)(HWND, ModelSettings*),
                         bool (*ok)(HWND, ModelSettings*));
// A refused entry: the message (through LookupUiText, with the modeller's caption), then the
// focus back in the offending field with its text selected, so the user types over it.
void RefuseModelField(HWND dialog, int controlId, const char* message);
// A length into a dialog's field with its unit mark, selected, the feet-inch forms allowed.
void WriteDialogLength(HWND dialog, int controlId, float length, const ModelSettings* settings);
// A modeller dialog of the bundle run over the frame; true when it closed with 1. Nothing
// without a design.
bool RunModelDialog(int resource, DLGPROC proc);
