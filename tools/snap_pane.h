// The snap pane: nine picture buttons, one per snap mode (500 to 508). A click chooses a mode
// for one use, a double click locks it, and Tab (Shift+Tab backwards) steps through the modes.
#pragma once

#include "platform/wintypes.h"

struct ToolButtonRecord;

// The window procedure of the "SnapPaneClass" buttons.
LRESULT SnapPaneWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// A click on a snap button: without a design the question whether to make one; while another
// program holds the design its warning; otherwise the button's mode becomes the one chosen,
// unlocked, and a newly chosen segment-offset mode asks for its distance. Clicking the chosen
// button again changes nothing. Nothing when an argument is missing.
void PressSnapButton(HDC windowDc, ToolButtonRecord* record, HWND button);

// The button's picture at (1, 1): for the chosen mode its chosen picture (mode + 2000) or, when
// locked, its locked picture (mode + the profile's held offset, 3100 in the editor; never for the
// one-use mode); for the others the button's own.
void DrawSnapButtonBitmap(HDC dc, const ToolButtonRecord* record, HWND button);

// For the tools' pointer loops: when the pane exists and the first waiting key press is Tab,
// takes it from the queue and steps the mode (CycleSnapMode), returning what that returned.
// Every other waiting message stays queued for the loop. False otherwise.
bool HandleSnapTabKey();

// The mode becomes the current one and its button the pressed and hot one; the previous and
// the new button are redrawn at once. The lock is left as it is.
void ChooseSnapButton(int mode, HWND button);

// True while the frame's snap pane exists.
bool SnapPaneExists();

// Opens the segment-offset dialog when the segment-offset mode is newly chosen; the dialog of
// the tool options unless replaced (tests count the calls).
extern int (*SnapSegmentOffsetDialog)();
