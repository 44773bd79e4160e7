#include "shell/pane_edges.h"

#include "platform/gdi/gdi.h"

namespace {

// Top and left lines in the first colour, right and bottom lines in the second; every pen is
// made and freed here.
void DrawEdge(HWND window, HDC dc, const RECT* rect, int topLeftColour, int bottomRightColour) {
  if (!window || !dc || !rect) return;
  const RECT& r = *rect;
  HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(topLeftColour));
  HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(bottomRightColour));
  HGDIOBJ old = SelectObject(dc, light);
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.right, r.top);
  MoveToEx(dc, r.left, r.top, nullptr);
  LineTo(dc, r.left, r.bottom);
  SelectObject(dc, dark);
  MoveToEx(dc, r.right, r.top, nullptr);
  LineTo(dc, r.right, r.bottom);
  LineTo(dc, r.left - 1, r.bottom);
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
}

}  // namespace

void DrawRaisedEdge(HWND window, HDC dc, const RECT* rect) {
  DrawEdge(window, dc, rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

void DrawSunkenEdge(HWND window, HDC dc, const RECT* rect) {
  DrawEdge(window, dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

void DrawFlatEdge(HWND window, HDC dc, const RECT* rect) { DrawEdge(window, dc, rect, COLOR_BTNFACE, COLOR_BTNFACE); }
