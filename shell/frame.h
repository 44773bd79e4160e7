// The frame window: the one top-level window, its MDI client and the panes docked around it.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "services/frame_panes.h"
#include "services/vivascope_status_bar.h"  // HandleShiftKeyUp
#include "services/program_services.h"
#include "services/tool_button_panes.h"
#include "shell/design_window.h"

// The frame window itself, its label bitmap and tool tips are the program's (TheProgram()).
// The status bar window is the status bar's (services/status_bar.h).
extern HWND ToolTabWindows[2], ToolVTabWindows[2];

// The tool windows in creation order; `toolIds` lists a pane's ToolIds when they are not the
// run from the first one (ToolWindowRecord).
struct ToolPaneSpec {
  int16_t kind, firstToolId, buttons;
  int x, y, width, height, controlId;
  const int16_t* toolIds = nullptr;
};
inline constexpr int kToolPaneCount = 21;
extern const ToolPaneSpec kToolPanes[kToolPaneCount];
// The record the pane's tool window keeps.
inline ToolWindowRecord RecordOfPane(const ToolPaneSpec& s) { return {s.kind, s.firstToolId, s.buttons, s.toolIds}; }
// The frame's answers to ToolWindowOfKind and CreateToolWindow (services/tool_button_panes.h).
HWND FrameToolWindowOfKind(int kind);

// Creates a hidden "ToolClass" child holding the record; null when it cannot be made.
// The vertical scroll bar's width plus one (16 when the system reports none): the unit of the
// frame's layout.
int FrameScrollBarWidth();
// A child pane of the frame (or of another window) with the control id.
HWND CreateFramePane(DWORD exStyle, const char* cls, const char* caption, DWORD style, int x, int y, int w, int h,
                     HWND parent, int id);
HWND CreateFrameToolWindow(const ToolWindowRecord& record, int x, int y, int width, int height, int controlId,
                           HWND parent);

LRESULT FrameWindowProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Whether the content updater is installed: "\TarvoUpdater\TarvoUpdater.exe" of the program folder
// names a program there (set while the frame makes its panes; the websites menu offers it then).
extern bool ContentUpdaterPresent;
bool ContentUpdaterInstalled();

// Set while a pane's pop-up menu is open.
extern uint8_t PanePopupMenuOpen;

// The wheel at a screen position: the first visible scrolling pane holding the position
// scrolls one line, else the plan zooms about the position; false when neither happened.
bool HandleFrameMouseWheel(WPARAM wParam, LPARAM lParam);

// Does nothing; a few commands and a plan tool call it.
void EmptyCommandHook();

// Lays out the MDI client and the panes in the frame's client area.
void LayoutFrame(HWND frame);
void PlaceMdiClient(HWND frame);
// Places the properties pane and the library item bar on the right of the frame, the pane at
// full height when asked or when the library kind leaves room for none below it.
// The frame's own placement of the right-hand panes (the one PlaceRightPanes calls).
void PlaceFrameRightPanes(bool fullHeight);

// Carries out a command that reached the frame (shell/frame_commands.h); true when handled.
bool HandleFrameCommand(HWND frame, WPARAM wParam, LPARAM lParam);
// Hears every command id that reaches HandleFrameCommand, before the gates; null: nobody.
using FrameCommandObserver = void (*)(int command);
void SetFrameCommandObserver(FrameCommandObserver observer);
// The path the last command 10 (or a hand-over) was asked to open; cleared with the record.
const char* LastOpenRequest();
void ClearLastOpenRequest();
