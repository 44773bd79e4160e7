/*
 * Paints the tool buttons from the records kept in their window value 0, and passes what only the
 * shell can do through a table of function pointers. Each forwarding function looks up its pointer
 * at the call and, while it is unset, returns null or does nothing, so callers need no check of
 * their own. A button without a record is still painted: the draw routine then receives a null
 * record.
 */
#include "services/tool_button_panes.h"

#include <new>

#include "core/program/profile/tools.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/pane_edges.h"

HWND ActiveToolButton;
HWND ActiveSnapButton;

ToolButtonRecord* CreateToolButtonRecord(int16_t toolId, HBITMAP picture) {
  return new (std::nothrow) ToolButtonRecord{toolId, picture};
}

ToolButtonRecord* ToolButtonRecordOf(HWND button) {
  return button ? reinterpret_cast<ToolButtonRecord*>(GetWindowLongPtr(button, 0)) : nullptr;
}

void FreeToolButtonRecord(HWND button) {
  ToolButtonRecord* record = ToolButtonRecordOf(button);
  if (!record) return;
  // Cleared before the delete, so a later lookup or a second call finds null instead of freed
  // memory.
  SetWindowLongPtr(button, 0, 0);
  if (record->picture) DeleteObject(record->picture);
  delete record;
}

void PaintPictureButton(HWND button, void (*draw)(HDC, const ToolButtonRecord*, HWND), int chosenId) {
  PAINTSTRUCT ps;
  // Called even without a draw routine: it validates the update region, and WM_PAINT would
  // otherwise keep coming.
  HDC dc = BeginPaint(button, &ps);
  if (dc && draw) {
    ToolButtonRecord* record = ToolButtonRecordOf(button);
    RECT r;
    GetClientRect(button, &r);
    InflateRect(&r, -1, -1);
    draw(dc, record, button);
    // The chosen state wins, so a pressed button stays sunken under the pointer.
    if (record && record->toolId == chosenId)
      DrawSunkenEdge(button, dc, &r);
    else if (button == (CurrentToolsProfile().hotButton ? *CurrentToolsProfile().hotButton : HoverWindow))
      DrawRaisedEdge(button, dc, &r);
  }
  EndPaint(button, &ps);
}

void RepaintButtonNow(HWND window) {
  if (!window || !IsWindow(window)) return;
  InvalidateRect(window, nullptr, TRUE);
  UpdateWindow(window);
}

ToolPaneRequests& TheToolPaneRequests() {
  // Built on first use, so it can be filled in during another file's static initialisation.
  static ToolPaneRequests requests;
  return requests;
}

HWND ToolButtonOf(int toolId) {
  return TheToolPaneRequests().toolButtonOf ? TheToolPaneRequests().toolButtonOf(toolId) : nullptr;
}

HWND ToolWindowOfKind(int kind) {
  return TheToolPaneRequests().toolWindowOfKind ? TheToolPaneRequests().toolWindowOfKind(kind) : nullptr;
}

int PlanToolStripBottomIn(HWND window) {
  int bottom = 0;
  if (!window) return bottom;
  for (int kind = 10; kind <= 18; ++kind) {
    HWND strip = ToolWindowOfKind(kind);
    if (!strip || !IsWindowVisible(strip)) continue;
    RECT r{};
    GetWindowRect(strip, &r);
    // GetWindowRect gives screen coordinates, and the rectangle is mapped as its two corner
    // points.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    // The lowest strip counts. One that ends above the client area has a negative bottom and
    // leaves the 0.
    if (r.bottom > bottom) bottom = r.bottom;
  }
  return bottom;
}

HWND CreateToolWindow(const ToolWindowRecord& record, int x, int y, int width, int height, int controlId,
                      HWND parent) {
  if (!TheToolPaneRequests().createToolWindow) return nullptr;
  return TheToolPaneRequests().createToolWindow(record, x, y, width, height, controlId, parent);
}

void DrawToolButton(HDC dc, const ToolButtonRecord* record, HWND button) {
  if (TheToolPaneRequests().drawToolButton) TheToolPaneRequests().drawToolButton(dc, record, button);
}

void HoverToolButton(HWND button) {
  if (TheToolPaneRequests().hoverToolButton) TheToolPaneRequests().hoverToolButton(button);
}

void ForgetToolButton(HWND button) {
  if (TheToolPaneRequests().forgetToolButton) TheToolPaneRequests().forgetToolButton(button);
}

void HandleToolButtonDoubleClick(ToolButtonRecord* record, HWND button, UINT message, LPARAM lParam) {
  if (TheToolPaneRequests().toolButtonDoubleClick)
    TheToolPaneRequests().toolButtonDoubleClick(record, button, message, lParam);
}

int PictureByRule(const ToolPictureRow* rows, size_t count, int toolId, HWND button) {
  for (size_t i = 0; rows && i < count; ++i) {
    const ToolPictureRow& row = rows[i];
    const bool covers = (row.firstId == 0 && row.lastId == 0) || (toolId >= row.firstId && toolId <= row.lastId);
    if (!covers || !row.picture) continue;
    // A row giving 0 does not end the search: a row for tools 5 to 9 may decline tool 7, and a
    // later 0, 0 row can still supply its picture.
    if (const int picture = row.picture(toolId, button)) return picture;
  }
  return 0;
}
