// The animator: start-up, its profile, the frame's panes and messages and the commands of its
// skeleton. The program is the editor's engine under the animator's profile.
#pragma once

#include <string>

#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/editor/path_panel.h"
#include "apps/animator/files/frame_requests.h"
#include "platform/wintypes.h"

// The entry of the program; the quit message's wParam, 0 when a window class cannot be
// registered.
int RunDadarazaProgram(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int show);
// The animator's twelve window classes; false at the first that cannot be registered.
bool RegisterWindowClassesForDadaraza(HINSTANCE instance);
// The help file under the home folder.
std::string GetHelpFilePathForDadaraza();
// The frame's window procedure in the animator (the editor's frame with the animator's panes).
LRESULT FrameWindowProcForDadaraza(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
bool HandleFrameCommandForDadaraza(HWND frame, WPARAM wParam, LPARAM lParam);

// The side panels, their refresh and the tool strips' redraw: editor/path_panel.h and
// files/frame_requests.h.
// Shows the path panel (true) or the video panel (false), the other hidden.
void ShowSidePanel(bool pathPanel);

// The frame's own panes, made and laid out; its messages (Casarix's notices, the tab strip, the
// wheel over the 3D view); the commands of the skeleton. The animator's profile names them
// (dadaraza_profile.cpp).
void CreateDadarazaFramePanes(HWND frame);
void LayoutDadarazaFramePanes(HWND frame);
bool DadarazaFrameMessageStep(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
void InstallDadarazaCommands();

// Set once start-up has handed the exchange file over.
extern bool DadarazaStartupComplete;

// The animator's named cursors that the editor does not have.
inline constexpr int kDadarazaOwnCursorCount = 15;
extern const char* const kDadarazaOwnCursors[kDadarazaOwnCursorCount];
// The twelve window classes.
inline constexpr int kDadarazaWindowClassCount = 12;
extern const char* const kDadarazaWindowClasses[kDadarazaWindowClassCount];
