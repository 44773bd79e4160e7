#include "shell/true_north.h"

// Not drawn yet: the dialog shows its template and stores nothing.
INT_PTR TrueNorthAngleDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
