// The picture buttons of the tool panes: their record, their painter, the floor menu that a
// floor button opens and the outline drag that moves a pane by one of its buttons.
#pragma once

#include <cstdint>

#include "platform/wintypes.h"
#include "services/tool_button_panes.h"

// Draws the button's picture at (1, 1): the pressed picture (ToolId + 2000) for the active
// ToolId, the state pictures of the rendering style, 3D components, palette and plant bar
// buttons, else its own picture. Nothing without the record; a missing picture leaves it blank.
// (The panes' answer to DrawToolButton.)
void DrawFrameToolButton(HDC dc, const ToolButtonRecord* record, HWND button);
// The window procedure of the "ToolPaneClass" buttons.
LRESULT ToolPaneWindowProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Set when the floor menu closes without a choice: the next press on a tool button only
// clears it.
extern uint8_t SuppressNextToolClick;
// The state of the floor menu's "View Working Floor Only".
extern uint8_t WorkingFloorOnly;

// The floor menu of a button (or of the readout strip): work on one of the three floors, view
// all floors or the working floor only. Nothing without an active design with settings.
void ShowFloorMenu(HWND button);
// Carries out a choice of the floor menu, shared with the floor commands: 1 to 3 work on the
// floor at that place (which is shown), 4 shows every floor, 5 only the working floor. False
// without a design or for a floor the design does not have.
bool ApplyFloorChoice(int choice);

// Drags the button's parent pane over the MDI client by an outline: a press starts, moves
// follow and the release places the pane.
void DragPaneByOutline(HWND child, UINT message, LPARAM lParam);
