// The animator's tool strips: its own tools, push buttons, tips and button layouts, given to the
// engine's strips and buttons through the program profile, and the entries the frame's strips
// and buttons answer through.
#pragma once

#include "core/program/program_profile.h"
#include "platform/wintypes.h"
#include "services/tool_button_panes.h"

struct ToolWindowRecord;

// Puts the animator's tools, push buttons, tips and layouts into its profile.
void PutDadarazaToolSwitches(ProgramProfile& p);

void SetupToolPaneButtonsForDadaraza(HWND strip, HINSTANCE instance, const ToolWindowRecord* record);
void AddToolButtonTipForDadaraza(HWND strip, HWND button, int toolId);
LRESULT ToolWindowProcForDadaraza(HWND strip, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolPaneWindowProcForDadaraza(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
void DrawToolButtonForDadaraza(HDC dc, const ToolButtonRecord* record, HWND button);
void HandleToolPaneClickForDadaraza(ToolButtonRecord* record, HWND button, UINT message);
void HandleToolButtonDoubleClickForDadaraza(ToolButtonRecord* record);
// The plan canvas's class cursor of a path tool (and of 214 and 7070); true when the ToolId has one.
bool SetToolCursorForDadaraza(int toolId);
// The Floor plan's display mask becomes the visible-plan mask.
void SelectFloorPlanDisplayMask();
