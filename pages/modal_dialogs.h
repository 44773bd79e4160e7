// What the program's small modal dialogs share: running a template of the program's resources
// on the frame window, and the end of OK and Cancel.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

// Runs the dialog template `id` of the program's resources modally on the frame window.
INT_PTR RunProgramDialog(int id, DLGPROC proc);

// The end of a dialog's OK or Cancel: Cancel (IDCANCEL) ends it with 0; OK (IDOK) ends it with
// 1 when `accept` allows it (it reads and stores the fields, or refuses them and keeps the
// dialog open). True when the command was one of the two.
bool EndOkOrCancel(HWND dialog, int id, bool (*accept)(HWND dialog) = nullptr);

// Moves the dialog to the middle of the screen, keeping its size.
void CentreDialogOnScreen(HWND dialog);

// A dialog of one number with a spin bar beside it: the number starts at `start` (selected), the
// bar's line up and line down give next(value, up) (other codes leave it), OK ends with 1 when
// `accept` allows it and Cancel with 0. Returns what a dialog procedure returns.
INT_PTR SpinValueDialogProc(HWND dialog, UINT message, WPARAM wParam, int control, int32_t start,
                            int32_t (*next)(int32_t value, bool up), bool (*accept)(HWND dialog));
