// The picture buttons of the tool panes as every layer of the editor sees them: their records,
// the pressed buttons, and the few things the panes' owner (the program's shell) does for them.
// Without a shell the requests find no button and do nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

// A tool window's record, kept in its window value 0: pane kind, first ToolId, button count.
// The buttons carry the ToolIds from the first one on, or, for a pane whose tools do not make one
// run of numbers, the ToolIds of the list (buttonCount of them, in the order of the buttons).
struct ToolWindowRecord {
  int16_t kind;
  int16_t firstToolId;
  int16_t buttonCount;
  const int16_t* toolIds = nullptr;
};

// The ToolId of the button at `index` of a pane.
inline int ToolIdOfPaneButton(const ToolWindowRecord& pane, int index) {
  return pane.toolIds ? pane.toolIds[index] : pane.firstToolId + index;
}

// Window value 0 of a button window: its ToolId and its own picture (the bitmap resource
// whose id is the ToolId).
struct ToolButtonRecord {
  int16_t toolId;
  HBITMAP picture;
};

// A record holding the id and the picture; null when out of memory (the picture stays the
// caller's then).
ToolButtonRecord* CreateToolButtonRecord(int16_t toolId, HBITMAP picture);
// Frees the button's picture and record and clears its window value 0.
void FreeToolButtonRecord(HWND button);
ToolButtonRecord* ToolButtonRecordOf(HWND button);

// The button drawn pressed for the active ToolId, and the one of the active snap mode.
extern HWND ActiveToolButton;
extern HWND ActiveSnapButton;

// A button's picture rule as a table, the first row that applies deciding: each row covers the
// tools from firstId to lastId (both 0: every tool) and gives the picture its state selects for
// the tool (its id plus an offset, or a picture of its own), or 0 when the row does not apply.
// The frame's panes and each program's tool groups keep their rows; the rule is the same.
struct ToolPictureRow {
  int firstId, lastId;
  int (*picture)(int toolId, HWND button);
};
// The picture of the first row that applies; 0 when none does (the button's own picture).
int PictureByRule(const ToolPictureRow* rows, size_t count, int toolId, HWND button);
template <size_t N>
int PictureByRule(const ToolPictureRow (&rows)[N], int toolId, HWND button) {
  return PictureByRule(rows, N, toolId, button);
}

// Paints a picture button: its picture through `draw`, then a sunken edge when its ToolId is
// chosenId, else a raised one while it is the hot button.
void PaintPictureButton(HWND button, void (*draw)(HDC, const ToolButtonRecord*, HWND), int chosenId);
// Redraws a window at once; nothing for a missing one.
void RepaintButtonNow(HWND window);

// Answered by the panes' owner:
// The button window of a ToolId, or null.
HWND ToolButtonOf(int toolId);
// The tool window of a pane kind, or null.
HWND ToolWindowOfKind(int kind);
// How far the shown tool strip of the plan's tabs (pane kinds 10 to 18) reaches down into the
// client area of `window`, in its client coordinates; 0 when no strip lies over it.
int PlanToolStripBottomIn(HWND window);
// Creates a hidden "ToolClass" child holding the record, with its buttons; null when it cannot
// be made.
HWND CreateToolWindow(const ToolWindowRecord& record, int x, int y, int width, int height, int controlId,
                      HWND parent);
// Draws the button's picture at (1, 1) as the tool panes show it (pressed for the active ToolId,
// the state pictures of the view buttons, else its own picture).
void DrawToolButton(HDC dc, const ToolButtonRecord* record, HWND button);
// The pointer over a button: while the program is active with a plan canvas the button becomes
// the hot one (the one before redrawn, this one drawn raised) and shows its status help.
void HoverToolButton(HWND button);
// Drops a button that is going away from the panes' list and from the pressed and hover handles.
void ForgetToolButton(HWND button);
// A double click of a button: a snap button locks its mode, the select and rotate buttons open
// their transform dialogs.
void HandleToolButtonDoubleClick(ToolButtonRecord* record, HWND button, UINT message, LPARAM lParam);

struct ToolPaneRequests {
  HWND (*toolButtonOf)(int toolId) = nullptr;
  HWND (*toolWindowOfKind)(int kind) = nullptr;
  HWND (*createToolWindow)(const ToolWindowRecord& record, int x, int y, int width, int height, int controlId,
                           HWND parent) = nullptr;
  void (*drawToolButton)(HDC dc, const ToolButtonRecord* record, HWND button) = nullptr;
  void (*hoverToolButton)(HWND button) = nullptr;
  void (*forgetToolButton)(HWND button) = nullptr;
  void (*toolButtonDoubleClick)(ToolButtonRecord* record, HWND button, UINT message, LPARAM lParam) = nullptr;
};
ToolPaneRequests& TheToolPaneRequests();
