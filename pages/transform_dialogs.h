// Moving and rotating by typed values: the selection ("Move", "Rotate") or every object of the
// plan ("Move Entire Plan", "Rotate Entire Plan"). Each runs modally on the frame window,
// applies its operation to the shown floors on OK and returns 1; Cancel returns 0. The caller
// redraws the plan and records the undo step after 1 (RunTransformDialogCommand does both).
#pragma once

#include "platform/wintypes.h"

inline constexpr int kMoveDialogId = 500;
inline constexpr int kMoveEntirePlanDialogId = 1089;
inline constexpr int kRotateDialogId = 505;
inline constexpr int kRotateEntirePlanDialogId = 1090;

enum TransformControl : int {
  kMoveFirstValue = 5,   // x, or the angle in polar form
  kMoveSecondValue = 6,  // y, or the distance
  kMoveFirstLabel = 7,
  kMoveSecondLabel = 8,
  kMoveCartesian = 9,
  kMovePolar = 10,
  kRotateAngle = 3,
  kRotateDegrees = 6,
  kRotateRadians = 7,
  kRotateAngleLabel = 100,
};

int ShowMoveDialog();
int ShowMoveEntirePlanDialog();
int ShowRotateDialog();
int ShowRotateEntirePlanDialog();

// Runs the dialog of a frame command (kCmdEditMove, kCmdEditRotate, kCmdEditMoveEntirePlan,
// kCmdEditRotateEntirePlan); after OK redraws the plan and records the step "Move", "Move Entire
// Plan", "Rotate" or "Rotate Entire Plan". Returns the dialog's result (0 for another id).
int RunTransformDialogCommand(int command);

INT_PTR CALLBACK MoveDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK MoveEntirePlanDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RotateDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RotateEntirePlanDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
