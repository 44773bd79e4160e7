/*
 * Draws pane dividers, edges and bitmaps into a device context supplied by the caller. The three
 * edge styles share one routine and differ only in the colours they pass, while the dividers pair
 * a shadow line with a highlight line. Objects made here are deselected before they are freed.
 */
#include "services/pane_edges.h"

#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"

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
  // LineTo leaves out its end point, so the line runs one past the left side: with left 0 and
  // right 10 it covers 10 down to 0.
  LineTo(dc, r.left - 1, r.bottom);
  // A pen cannot be freed properly while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(light);
  DeleteObject(dark);
}

void DrawLine(HDC dc, int colour, POINT from, POINT to) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

}  // namespace

void DrawVerticalDivider(HWND window, HDC dc, const RECT* r) {
  if (!window || !dc || !r) return;
  // With right at 100 the shadow falls on column 99 and the highlight on column 100, which
  // together look like a groove.
  DrawLine(dc, COLOR_BTNSHADOW, {r->right - 1, r->top + 2}, {r->right - 1, r->bottom - 3});
  DrawLine(dc, COLOR_BTNHIGHLIGHT, {r->right, r->top + 2}, {r->right, r->bottom - 3});
}

void DrawHorizontalDivider(HWND window, HDC dc, const RECT* r) {
  if (!window || !dc || !r) return;
  DrawLine(dc, COLOR_BTNSHADOW, {r->left + 1, r->bottom - 1}, {r->right + 1, r->bottom - 1});
  DrawLine(dc, COLOR_BTNHIGHLIGHT, {r->left + 1, r->bottom}, {r->right + 1, r->bottom});
}

void DrawRaisedEdge(HWND window, HDC dc, const RECT* rect) {
  DrawEdge(window, dc, rect, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

void DrawSunkenEdge(HWND window, HDC dc, const RECT* rect) {
  DrawEdge(window, dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

void DrawFlatEdge(HWND window, HDC dc, const RECT* rect) { DrawEdge(window, dc, rect, COLOR_BTNFACE, COLOR_BTNFACE); }

void DrawBitmapAt(HDC dc, HBITMAP bitmap, int x, int y) {
  if (!dc || !bitmap) return;
  BITMAP info{};
  if (!GetObject(bitmap, sizeof info, &info)) return;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  // Both contexts need the same mapping mode, because BitBlt reads the size and the source origin
  // in logical units.
  SetMapMode(memory, GetMapMode(dc));
  HGDIOBJ old = SelectObject(memory, bitmap);
  // The size as a logical vector: both corners converted, then their difference.
  POINT corners[2] = {{0, 0}, {info.bmWidth, info.bmHeight}};
  DPtoLP(dc, corners, 2);
  POINT origin{0, 0};
  // Finds the logical point of the bitmap's top-left pixel, where the copy starts.
  DPtoLP(memory, &origin, 1);
  BitBlt(dc, x, y, corners[1].x - corners[0].x, corners[1].y - corners[0].y, memory, origin.x, origin.y, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

bool DrawBitmapResourceAt(HDC dc, int id, int x, int y) {
  HINSTANCE module = ProgramResources();
  // Zero sizes without LR_DEFAULTSIZE keep the resource's own size, and the flag maps its standard
  // greys to the current 3D colours.
  HBITMAP bitmap = (HBITMAP)LoadImage(module, MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
  if (!bitmap) return false;
  DrawBitmapAt(dc, bitmap, x, y);
  DeleteObject(bitmap);
  return true;
}
