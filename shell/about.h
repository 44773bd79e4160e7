// The splash shown at start-up, the About dialog and the credits picture.
#pragma once

#include "platform/wintypes.h"

inline constexpr int kSplashDialog = 2000;
inline constexpr int kCreditsDialog = 2002;
inline constexpr int kAboutDialog = 9100;
inline constexpr int kProgramInfoString = 9101;
// How long the splash stays, in milliseconds of the tick count.
inline constexpr DWORD kSplashMilliseconds = 1000;

INT_PTR SplashDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CreditsPictureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

INT_PTR ShowSplashDialog(HWND owner);
INT_PTR ShowAboutDialog(HWND owner);
INT_PTR ShowCreditsPicture(HWND owner);

// "12.0.3".
const char* ProgramVersionText();
