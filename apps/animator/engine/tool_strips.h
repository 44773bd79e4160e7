// The animator's tool strips: its own tools, push buttons, tips and button layouts, given to the
// engine's strips and buttons through the program profile, and the entries the frame's strips
// and buttons answer through.
#pragma once

#include "core/program/profile/frame.h"
#include "core/program/profile/plan.h"
#include "core/program/profile/tools.h"
#include "platform/wintypes.h"
#include "services/tool_button_panes.h"

struct ToolWindowRecord;

// The animator's tables of its tools: its own tools and push buttons, their tips, the strips'
// layouts, and the tools that stay chosen after a gesture (the others go back to "Select
// Objects").
const ToolsProfile::ToolButtonRow* AnimatorToolButtons(size_t* count);
const FrameProfile::ToolTipRow* AnimatorToolTips(size_t* count);
const FrameProfile::ToolPaneLayout* AnimatorToolPaneLayouts(size_t* count);
const PlanProfile::ToolRange* AnimatorKeptTools(size_t* count);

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
