// Undo Preferences (Edit menu, command 5369): switches the undo history, and with it the crash
// rescue that reads its snapshots, on or off, and sets how many steps it keeps.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

inline constexpr int kUndoPreferencesDialogId = 1092;
inline constexpr int kUndoLevelsEdit = 5;
inline constexpr int kDeactivateUndoCheck = 10;
inline constexpr int32_t kMostUndoLevels = 50;

// The dialog's working copy of the enabled flag.
extern uint8_t UndoActiveChoice;

// Runs the dialog on the frame window; 1 on OK, 0 on Cancel. The history is started again only
// when OK changed the enabled flag or the number of levels.
INT_PTR ShowUndoPreferencesDialog();
INT_PTR CALLBACK UndoPreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
