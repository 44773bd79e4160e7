// Carcassa, the cabinet designer: its profile, start-up, frame and the commands of its skeleton.
// The program is the editor's engine under Carcassa's profile.
#pragma once

#include <string>

#include "apps/carcassa/model/carcassa_profile.h"
#include "platform/wintypes.h"

// The program entry: the command line is the exchange file's path, a lone unit letter ("M" or "E",
// Casarix's cabinet command) or empty. Returns the quit message's wParam, 0 when a window class
// cannot be registered.
int RunCabinetProgram(HINSTANCE instance, const char* commandLine);
// Carcassa's fifteen window classes; false at the first that cannot be registered.
bool RegisterWindowClassesForCabinet(HINSTANCE instance);
// The help file under the home folder (without the folder while there is none).
std::string GetHelpFilePathForCabinet();
LRESULT FrameWindowProcForCabinet(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
bool HandleFrameCommandForCabinet(HWND frame, WPARAM wParam, LPARAM lParam);
// Flushes the pending redraws of the panes (the frame and Carcassa's windows call it on a key).
void RedrawPaneArea(WPARAM wParam, LPARAM lParam);

// The frame's own panes, made and laid out; its paint of the right-hand column and its messages
// from Casarix; its commands, and those of them that run without a design. Carcassa's profile
// names them (carcassa_profile.cpp).
void CreateCarcassaFramePanes(HWND frame);
void LayoutCarcassaFramePanes(HWND frame);
bool CarcassaFrameMessageStep(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
void InstallCabinetCommands();
bool CabinetCommandRunsWithoutDesign(int id);

// The frame's children of Carcassa: the two tool-button panes; the 3D view window is the
// editor's ViewFrameWindow, the status bar its StatusBarWindow.
extern HWND CabinetToolPane, CabinetSecondToolPane;
// The width of the right-hand column (side panel and properties pane) for the frame's scroll-bar
// width unit W: W + 29 + 73.
int CabinetColumnWidth(int scrollBarUnit);

// Set once start-up has handed the exchange file over.
extern bool CarcassaStartupComplete;

inline constexpr int kCarcassaOwnCursorCount = 8;
extern const char* const kCarcassaOwnCursors[kCarcassaOwnCursorCount];
inline constexpr int kCarcassaWindowClassCount = 15;
extern const char* const kCarcassaWindowClasses[kCarcassaWindowClassCount];
