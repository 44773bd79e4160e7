// The tool panes: strips of small picture buttons, one button per ToolId, with which the user
// picks the plan tool, the snap mode and a few view states, or runs a command.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "services/pane_edges.h"
#include "shell/frame.h"
#include "shell/tool_buttons.h"

// A strip's record (window value 0 of a "ToolClass" window): pane kind, first ToolId, count.
using ToolStripRecord = ToolWindowRecord;


// Creates the strip's buttons, one per ToolId from the first, placed by the pane kind, each
// with its record and tool tip. Nothing for a missing argument or an unknown pane kind.
void SetupToolPaneButtons(HWND strip, HINSTANCE instance, const ToolStripRecord* record);
// The panes' answers to ToolButtonOf, HoverToolButton, ForgetToolButton and
// HandleToolButtonDoubleClick (services/tool_button_panes.h).
HWND FrameToolButtonOf(int toolId);
// Repaints the button of a ToolId at once (nothing when no pane carries it); whoever changes
// the active ToolId outside a press repaints the buttons of the old and the new one.
void RepaintToolButton(int toolId);
// The pointer over a button: while the program is active with a plan canvas the button becomes
// the hot one (the one before redrawn, this one drawn raised) and shows its status help.
void HoverFrameToolButton(HWND button);
// Drops a button that is going away from the panes' list and from the pressed and hover handles.
void ForgetFrameToolButton(HWND button);
// The record of a button's strip, or null.
const ToolStripRecord* ToolStripRecordOf(HWND button);

// A press of a button: the question of a program without designs, the change of the active
// ToolId with its cursor, and what the ToolId does on a press (the momentary buttons run their
// command on a release inside the button and hand the plan back to the select tool).
void HandleToolPaneClick(ToolButtonRecord* record, HWND button, UINT message, LPARAM lParam);
// A double click: the dialogs of a few tools and the sticky snap mode.
void HandleFrameToolButtonDoubleClick(ToolButtonRecord* record, HWND button, UINT message, LPARAM lParam);
// True for the buttons that run a command and leave the select tool active again.
bool IsMomentaryTool(int toolId);
// The momentary buttons that send the frame a command, and the command each sends.
struct PaneButtonCommand {
  int toolId, command;
};
const PaneButtonCommand* PaneButtonCommands();
int PaneButtonCommandCount();
// True for the ToolIds whose button shows its help line (the string of the ToolId) in the status
// bar while the cursor is over it.
bool ShowsStatusHelp(int toolId);

// The websites button's menu: the maker's home page and, unless its address reads "n/a", the
// add-on store; and, when the content updater is installed (ContentUpdaterPresent), "Tarvo
// Updater...".
void ShowWebsitesMenu(HWND button);
// "Tarvo Updater..." of the websites menu: tool group 0 becomes current, then the content updater
// of the program folder is started for this connection,
// "<folder>\TarvoUpdater\TarvoUpdater.exe -version 11200 -id <connection number, unsigned>".
// Nothing without a program folder.
void StartContentUpdater();

// The strips' black edges, each (window, device context, rectangle), nothing when one is
// missing (the etched dividers are services/pane_edges.h's).
// Black from (left, bottom) to (right, bottom) to (right, top + 1).
void DrawBlackBottomRightEdge(HWND window, HDC dc, const RECT* rect);
// Black from (left, bottom) to (right, bottom).
void DrawBottomBlackLine(HWND window, HDC dc, const RECT* rect);
