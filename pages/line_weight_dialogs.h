// Two spin dialogs: "Smooth" asks for the tension with which the selected outlines are turned
// into curves, "Line Weight..." for a custom pen width in points.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kSmoothDialogId = 1102;
inline constexpr int kLineWeightDialogId = 1001;
inline constexpr int kSpinValue = 6;  // the edit of both dialogs
inline constexpr int kSpinBar = 7;    // its vertical spin bar

// The tension last entered in "Smooth" (0 to 10); the dialog opens with it, not with the
// settings' curve tension.
extern int16_t SmoothTension;

// The next value of a spin bar's line up (`up`) or line down from `value`: the tension runs
// 0 to 10 and the weight 1 to 20, both wrapping around.
int32_t NextSmoothTension(int32_t value, bool up);
int32_t NextLineWeight(int32_t value, bool up);

// Runs "Smooth"; on OK the frame smooths the selection (command kCmdEditSmooth) with the
// entered tension, and the settings' curve tension is put back. True for OK.
bool ShowSmoothDialog(DesignSettings* settings);
// Runs "Line Weight..."; on OK the entered weight is the current and the custom line weight.
// True for OK.
bool ShowLineWeightDialog(DesignSettings* settings);
// The frame command of "Other...": the dialog, then the weight given to the selected detail
// drawings of every floor, the common properties and the line-weight button; the undo step
// "Line Weight". True for OK.
bool ApplyCustomLineWeight(DesignSettings* settings);

INT_PTR CALLBACK SmoothDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK LineWeightDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
