/*
 * Turns a pointer position into a point of the design, moves freshly placed objects to it and
 * draws the square that follows the pointer. The drop point's meaning depends on the view
 * orientation in the active settings, and both move functions read that orientation again, so the
 * view has to stay the same from the drop point to the moves. One move covers the coordinate the
 * view does not show and the other covers the two it shows; together they make the whole way.
 */
#include "library/library_drop.h"

#include <cstdint>

#include "core/records/design.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/transforms.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/shell_requests.h"

void (*LibraryDragBoxObserver)(POINT at, COLORREF colour) = nullptr;

namespace {

// Adds one half and cuts the fraction, so 12.6 becomes 13 and 12.4 becomes 12, then passes through
// 16 bits.
float Whole16(float v) { return static_cast<float>(static_cast<int16_t>(static_cast<int32_t>(v + 0.5f))); }
int32_t Whole(float v) { return static_cast<int32_t>(v + 0.5f); }

// The centre of the plan bounds, where the placed objects were centred.
void BoundsCentre(const DesignSettings* s, float* x, float* z) {
  // The halving is done in whole numbers: bounds of 0 and 25 give a centre of 12, not 12.5.
  const int32_t left = Whole(s->planLeft), right = Whole(s->planRight);
  const int32_t top = Whole(s->planTop), bottom = Whole(s->planBottom);
  *x = static_cast<float>(left + (right - left) / 2);
  *z = static_cast<float>(top + (bottom - top) / 2);
}

void MoveSelected(LayerRecord* floor, float dx, float dy, float dz) {
  TransformParams move{};
  move.offset[0] = dx, move.offset[1] = dy, move.offset[2] = dz;
  // The braces above left the scales at 0; 1 is the factor that keeps the size.
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  ApplyOperationToLayer(floor, true, kOperationMove, &move);
}

void DrawSquare(POINT at, COLORREF colour) {
  // Called before the frame is looked up, so the observer hears of a square even when there is no
  // window to draw it on.
  if (LibraryDragBoxObserver) LibraryDragBoxObserver(at, colour);
  HWND frame = TheProgram().frame;
  HDC dc = frame ? GetWindowDC(frame) : nullptr;
  if (!dc) return;
  const int old = SetROP2(dc, R2_NOTXORPEN);
  HPEN pen = CreatePen(PS_DOT, 1, colour);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  const int left = at.x - 22, top = at.y - 22, right = at.x + 22, bottom = at.y + 22;
  MoveToEx(dc, left, top, nullptr);
  // LineTo leaves out its end pixel, so each corner belongs to one side only; drawn twice in this
  // mix it would cancel itself.
  LineTo(dc, right - 1, top);
  LineTo(dc, right - 1, bottom - 1);
  LineTo(dc, left, bottom - 1);
  LineTo(dc, left, top);
  MoveToEx(dc, at.x - 10, at.y, nullptr);
  LineTo(dc, at.x + 10, at.y);
  MoveToEx(dc, at.x, at.y - 10, nullptr);
  LineTo(dc, at.x, at.y + 10);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
  SetROP2(dc, old);
  ReleaseDC(frame, dc);
}

POINT FrameWindowPoint(POINT screen) {
  RECT r{};
  // The window rectangle is used, not the client area, because GetWindowDC counts from the
  // window's outer corner. Without a frame the screen point comes back unchanged.
  if (HWND frame = TheProgram().frame) GetWindowRect(frame, &r);
  return {screen.x - r.left, screen.y - r.top};
}

}  // namespace

POINT EntryPointerOnScreen(HWND entry, LPARAM position) {
  // The words are read as signed numbers because a captured mouse can be left of or above the
  // entry: 0xFFFB means -5, not 65531.
  POINT p{static_cast<int16_t>(LOWORD(position)), static_cast<int16_t>(HIWORD(position))};
  ClientToScreen(entry, &p);
  return p;
}

bool LibraryDropPointAt(POINT screen, LibraryDropPoint* drop) {
  *drop = {};
  const DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return true;
  if (!ActivePlanCanvas) return false;
  POINT at = screen;
  ScreenToClient(ActivePlanCanvas, &at);
  HDC dc = GetDC(ActivePlanCanvas);
  DPtoLP(dc, &at, 1);
  ReleaseDC(ActivePlanCanvas, dc);
  float p[3] = {0, 0, 0};
  SnapCanvasPoint(at.x, at.y, p);
  // A snapped point of x 10, y 20, z 30 becomes a 30, b 20, across 10 in view 3. The value across
  // the view is not rounded.
  switch (s->viewOrientation) {
    case 1: *drop = {Whole16(p[0]), Whole16(p[1]), p[2]}; break;
    case 3: *drop = {Whole16(p[2]), Whole16(p[1]), p[0]}; break;
    default: *drop = {Whole16(p[0]), Whole16(p[2]), p[1]}; break;
  }
  const float left = float(Whole(s->planLeft)), right = float(Whole(s->planRight));
  const float top = float(Whole(s->planTop)), bottom = float(Whole(s->planBottom));
  // In view 3 the horizontal value is a z, so it is held against top and bottom instead of left
  // and right.
  switch (s->viewOrientation) {
    case 1: return drop->a >= left && drop->a < right;
    case 3: return drop->a >= top && drop->a < bottom;
    default: return drop->a >= left && drop->a < right && drop->b >= top && drop->b < bottom;
  }
}

void MoveSelectionAcrossView(LayerRecord* floor, const LibraryDropPoint& drop) {
  DesignSettings* s = ActiveSettings();
  if (!s || !floor || drop.across == 0.0f) return;
  const int16_t view = s->viewOrientation;
  // Picks a view that shows the axis to be moved along: view 1 for the plan's heights, view 2 for
  // the other two. The settings are shared, so the old orientation has to be put back after the
  // move.
  s->viewOrientation = view == 2 || (view != 1 && view != 3) ? 1 : 2;
  if (view == 1) MoveSelected(floor, 0, 0, drop.across);
  else if (view == 3) MoveSelected(floor, drop.across, 0, 0);
  else MoveSelected(floor, 0, drop.across, 0);
  s->viewOrientation = view;
}

void MoveSelectionInView(LayerRecord* floor, const LibraryDropPoint& drop) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !floor) return;
  // From the bounds' centre (the origin with the usual bounds) to the drop point.
  float cx = 0, cz = 0;
  BoundsCentre(s, &cx, &cz);
  switch (s->viewOrientation) {
    // Only x and z are taken relative to the centre, as the bounds have no height: a drop at x 120
    // with the centre at 100 moves by 20.
    case 1: MoveSelected(floor, drop.a - cx, drop.b, 0); break;
    case 3: MoveSelected(floor, 0, drop.b, drop.a - cz); break;
    default: MoveSelected(floor, drop.a - cx, 0, drop.b - cz); break;
  }
}

void LibraryDragFeedback::Show(POINT screen, COLORREF colour) {
  const POINT at = FrameWindowPoint(screen);
  if (shown_ && at.x == at_.x && at.y == at_.y && colour == colour_) return;
  // Has to run before the new place and colour are stored, since erasing redraws the old square
  // from them.
  Erase();
  shown_ = true;
  at_ = at;
  colour_ = colour;
  DrawSquare(at, colour);
}

void LibraryDragFeedback::Erase() {
  // The check matters: drawing a square that is not shown would put one on the screen.
  if (shown_) DrawSquare(at_, colour_);
  shown_ = false;
}
