// Short notes and questions the user can switch off for good with "Don't show this again": the
// placement notes of the wall tools and the day and night lighting questions.
#pragma once

#include "platform/wintypes.h"

// Each runs its template over the frame window with the caption and the message, then writes the
// box's choice into the caller's switch (true: show again). Only OK switches a note off; Cancel
// never does, even with the box checked. ShowAlertInform gives 1 for OK; ShowAlertQuestion true
// for OK, false for Cancel.
int ShowAlertInform(const char* caption, const char* message, bool* showAgain);
bool ShowAlertQuestion(const char* caption, const char* message, bool* showAgain);
INT_PTR CALLBACK AlertDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
