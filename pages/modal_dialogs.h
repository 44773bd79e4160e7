// What the program's small modal dialogs share: running a template of the program's resources
// on the frame window, and the end of OK and Cancel.
#pragma once

#include "services/dialog_fields.h"  // CentreDialogOnScreen

#include <cstdint>

#include "platform/wintypes.h"

// Runs the dialog template `id` (or the one named) of the program's resources modally on the
// frame window.
INT_PTR RunProgramDialog(int id, DLGPROC proc);
INT_PTR RunProgramDialog(LPCSTR templateName, DLGPROC proc);

struct DesignSettings;
// The same for a dialog of the design's settings: `slot` (the dialog procedure's own pointer)
// holds the settings while the dialog runs. False without settings; true after OK (result 1).
bool RunSettingsDialog(int id, DLGPROC proc, DesignSettings* settings, DesignSettings*& slot);
bool RunSettingsDialog(LPCSTR templateName, DLGPROC proc, DesignSettings* settings, DesignSettings*& slot);

// The end of a dialog's OK or Cancel: Cancel (IDCANCEL) ends it with 0; OK (IDOK) ends it with
// 1 when `accept` allows it (it reads and stores the fields, or refuses them and keeps the
// dialog open). True when the command was one of the two.
bool EndOkOrCancel(HWND dialog, int id, bool (*accept)(HWND dialog) = nullptr);

// A dialog of one number with a spin bar beside it: the number starts at `start` (selected), the
// bar's line up and line down give next(value, up) (other codes leave it), OK ends with 1 when
// `accept` allows it and Cancel with 0. Returns what a dialog procedure returns.
INT_PTR SpinValueDialogProc(HWND dialog, UINT message, WPARAM wParam, int control, int32_t start,
                            int32_t (*next)(int32_t value, bool up), bool (*accept)(HWND dialog));

// True when the field's text starts with a number (blanks before it allowed), as the dialogs'
// number fields must hold before they are read.
bool FieldHoldsNumber(HWND dialog, int control);

// Refuses what a field holds: `message` in an information box over the dialog (a beep when it is
// null), then the field focused with its text selected. Returns false, for an accept routine.
bool RefuseField(HWND dialog, int control, const char* message);

// A number a field gave, held to its range: true when it lies from `least` to `most` (a number
// that is not finite never does); otherwise the field is refused with `message` (the dialog
// stays open, for the user to mend it) and false comes back. Values are refused rather than
// quietly held to the range: the user would find a size they never typed.
bool FieldValueInRange(HWND dialog, int control, double value, double least, double most, const char* message);

// The length a field holds, in inches, when the length parser reads its text whole; otherwise the
// field is refused with kUnreadableLengthText (its text kept, for the user to mend) and false
// comes back. A text such as 2'-6"abc is no length: read as far as it goes it would give 6 inches.
inline constexpr const char* kUnreadableLengthText = "Please enter the value as a length.";
bool ReadLengthField(HWND dialog, int control, float* inches);
