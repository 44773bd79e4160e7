// The buttons of the modeller's tool groups: each group's buttons laid out by its kind, their
// pictures by the state their tool stands for, the button under the cursor, the tips and what a
// press does (a frame command, or the tool made current with its cursor).
#pragma once

#include <cstdint>
#include <string>

#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/model/modeller_state.h"
#include "platform/wintypes.h"
#include "services/tool_button_panes.h"

// Fills a new group window with its buttons, each with its record and tip; nothing for a kind
// without buttons.
void SetupToolPaneButtonsForModeller(HWND group, HINSTANCE module, const ModellerToolGroup* record);
// Registers the tip of a tool (none for tools without one).
void AddModelToolTip(HWND group, HWND button, int toolId);
// Registers a tip with the caller's text as it is.
void AddToolTipText(HWND window, HWND tool, const char* text);
// Takes back a tip given by AddToolTipText, for a window that goes before the program ends (a
// dialog's control); nothing when it has none.
void RemoveToolTipText(HWND tool);
LRESULT CALLBACK ToolPaneWindowProcForModeller(HWND button, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ToolWindowProcForModeller(HWND group, UINT message, WPARAM wParam, LPARAM lParam);
// The six tips of the hidden toolbar window, by its rectangles.
void AddToolbarToolTips(HWND tipWindow);
// The hidden toolbar window's procedure (the owner of the tips).
LRESULT CALLBACK ToolbarWindowProcForModeller(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The picture a button shows now (its bitmap resource number; its resting picture when it is
// the tool id itself), by the modeller's rows of the buttons' picture rule.
int ModelToolButtonPicture(int toolId, HWND button);
void DrawToolButtonForModeller(HDC dc, const ToolButtonRecord* record, HWND button);
void DrawPaneRaisedEdge(HWND window, HDC dc, const RECT* rect);
void DrawPaneSunkenEdge(HWND window, HDC dc, const RECT* rect);
// The press on a button while a design is open.
void HandleToolPaneClickForModeller(ToolButtonRecord* record, HWND button, UINT message);
// The translucency button: with something selected, the Object Translucency dialog up and to the
// left of the cursor, its OK the step "Object Translucency"; with nothing selected a note says so.
// True when the dialog was confirmed.
bool OpenTranslucencyFromToolPane();
void HandleToolButtonDoubleClickForModeller(ToolButtonRecord* record, HWND button);
// The button of a tool in the frame's groups, or null.
HWND ModelToolButton(int toolId);
// Gives the design view the cursor of a tool.
void SetModelToolCursor(int toolId);
// The cursor over a button: it becomes the one drawn raised and the status bar shows its text.
void HoverModelToolButton(HWND button);
// The button drawn raised because the cursor is over it (null: none).
extern HWND ModelHoverButton;
// The keyboard shortcut of the tool's command ("Ctrl+D"), empty when it has none.
std::string ModelToolShortcut(int toolId);
// The frame command a command button sends (0: the tool is an interactive one).
int ModelToolCommand(int toolId);
