// Carcassa's tool groups and tool buttons: the row of them along the top of its 3D view (the four
// navigation buttons, the rendering style and final render, the lighting, the new cabinet) and the
// hidden edit-tool column and floor button of its frame. Each routine is the editor's under
// Carcassa's profile, whose tables and switches (put there by PutCarcassaFrameValues) make it
// Carcassa's: its tips, control ids, group kinds and dividers, the pictures of the new-cabinet
// button, the two-item rendering-style popup, the command of the new-cabinet button and the
// mouse poll of the press.
#pragma once

#include <cstdint>

#include "core/program/profile/frame.h"
#include "platform/wintypes.h"

struct ToolButtonRecord;
struct ToolWindowRecord;

// Fills a group with its buttons, each with its tool tip; nothing for a missing argument or a
// kind without buttons.
void SetupToolPaneButtonsForCabinet(HWND group, HINSTANCE module, const ToolWindowRecord* record);
// The tool tip of one of the eight visible buttons; nothing without the tool-tip window, an
// argument or a tip.
void AddToolTipForCabinet(HWND group, HWND button, int toolId);
LRESULT ToolPaneWindowProcForCabinet(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ToolWindowProcForCabinet(HWND group, UINT message, WPARAM wParam, LPARAM lParam);
void DrawToolButtonForCabinet(HDC dc, const ToolButtonRecord* record, HWND button);
// The frame's corner button, pressed (flag 1) or released, at the client's top-left corner.
void DrawCornerButtonForCabinet(HDC dc, int16_t pressed);

// A left press on a button: it is the current tool while the press is handled, then the select
// tool is current again.
void HandleToolPaneClickForCabinet(ToolButtonRecord* record, HWND button, UINT message);
// A double click: the walk-through elevation or fly-around altitude of the navigation buttons,
// the sticky mode of a snap button.
void HandleToolButtonDoubleClickForCabinet(ToolButtonRecord* record, HWND button);

// The tables of the tool groups: the tips of the visible buttons, the kinds of the groups Carcassa
// makes and the items of the rendering-style popup.
const FrameProfile::ToolTipRow* CabinetToolTips(size_t* count);
const int16_t* CabinetToolGroupKinds(size_t* count);
const FrameProfile::RenderingStyleItem* CabinetRenderingStyleItems(size_t* count);
