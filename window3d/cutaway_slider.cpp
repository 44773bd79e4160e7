/*
 * Converts between the height of a thumb in a narrow pane and the active design's cutawayPosition,
 * redrawing the 3D view as it changes. Positions grow upward from the pane's bottom, and 0 means
 * no cut. The pane's window procedure creates the thumb as its child, and a left press on either
 * window ends in the same polling drag loop. The position is stored before anything is redrawn,
 * because the painting code reads it back from the settings.
 */
#include "window3d/cutaway_slider.h"

#include <algorithm>
#include <cmath>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/profile/view3d.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/pane_edges.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/view3d_window.h"
#include "view3d/cutaway_plane.h"
#include "view3d/design_model.h"
#include "view3d/interactive_frame.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"
#include "window3d/navigation.h"
#include "services/view_services.h"

HWND CutawayThumbWindow = nullptr;

namespace {

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2.
int Round(float v) { return int(std::floor(v + 0.5f)); }

// Pixels per unit of position, the k of both conversions. A range of 0 counts as 1, which avoids a
// division by zero.
float Scale(float range, int top, int bottom) { return float(bottom - top) / (range == 0 ? 1.0f : range); }

RECT PaneRect(HWND pane) {
  RECT rc{0, 0, 0, 0};
  if (pane) GetClientRect(pane, &rc);
  return rc;
}

// Takes the centre line, not the window's top: the 13-pixel thumb has 6 rows above its centre, so
// the top margin doubles as the offset. ThumbCentreNow adds the same 6 back.
void MoveThumbTo(int centre) {
  if (!CutawayThumbWindow) return;
  MoveWindow(CutawayThumbWindow, 0, centre - kCutawayTopMargin, kCutawayThumbWidth, kCutawayThumbHeight, TRUE);
}

int ThumbCentreNow() {
  if (!CutawayThumbWindow) return 0;
  RECT r{0, 0, 0, 0};
  // GetWindowRect answers in screen coordinates, so the corner is brought into the pane's before
  // it can be compared with a cursor place there.
  GetWindowRect(CutawayThumbWindow, &r);
  POINT p{r.left, r.top};
  if (CutawaySliderWindow) ScreenToClient(CutawaySliderWindow, &p);
  return p.y + kCutawayTopMargin;
}

void RedrawSlider() {
  if (CutawaySliderWindow) {
    InvalidateRect(CutawaySliderWindow, nullptr, TRUE);
    UpdateWindow(CutawaySliderWindow);
  }
  if (CutawayThumbWindow) {
    InvalidateRect(CutawayThumbWindow, nullptr, TRUE);
    UpdateWindow(CutawayThumbWindow);
  }
}

void ShowRemoveMenu(HWND window) {
  // A program without the menu leaves a right click on the slider to change nothing.
  if (!CurrentView3DProfile().cutawayRemoveMenu) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenu(menu, MF_STRING, kCmd3DRemoveCutaway, LookupUiText("Remove Cut-Away"));
  POINT at{0, 0};
  GetCursorPos(&at);
  HWND owner = TheProgram().frame ? TheProgram().frame : window;
  // TPM_RETURNCMD hands the choice back here instead of sending WM_COMMAND. A cancelled menu gives
  // 0, and the cut stays.
  const int choice = (int)TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
  DestroyMenu(menu);
  if (choice == kCmd3DRemoveCutaway) RemoveCutaway();
}

void PaintPane(HWND pane) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when there is nothing to draw, since they validate the
  // window; without them WM_PAINT would keep coming.
  HDC dc = BeginPaint(pane, &ps);
  const DesignSettings* s = ActiveSettings();
  if (dc && s) {
    const RECT rc = PaneRect(pane);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // Positions below 1 count as no cut and give a plain strip. Otherwise the strip is red from
    // the thumb's centre line down to the bottom, so the red grows with the cut.
    if (s->cutawayPosition < 1) {
      const RECT strip{rc.right - 3, rc.top, rc.right, rc.bottom};
      FillRect(dc, &strip, face);
    } else {
      const int y = CutawayThumbCentre(s->cutawayPosition, CutawayRange, rc.top, rc.bottom);
      const RECT above{rc.right - 4, rc.top, rc.right, y};
      const RECT below{rc.right - 4, y, rc.right, rc.bottom};
      FillRect(dc, &above, face);
      HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
      FillRect(dc, &below, red);
      DeleteObject(red);
    }
    DeleteObject(face);
  }
  EndPaint(pane, &ps);
}

void PaintThumb(HWND thumb) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(thumb, &ps);
  if (dc) {
    RECT rc{0, 0, 0, 0};
    GetClientRect(thumb, &rc);
    DrawBitmapResourceAt(dc, kCutawayThumbPicture, 0, 0);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, 0, rc.bottom - 2, nullptr);
    LineTo(dc, 0, 0);
    LineTo(dc, 1, 0);
    LineTo(dc, rc.right - 1, 6);
    // The old pen goes back into the DC first, because a pen must not be deleted while it is
    // selected.
    SelectObject(dc, old);
    DeleteObject(pen);
  }
  EndPaint(thumb, &ps);
}

void CreateThumb(HWND pane) {
  const DesignSettings* s = ActiveSettings();
  const RECT rc = PaneRect(pane);
  const int y = rc.bottom - (s ? Round(s->cutawayPosition * Scale(CutawayRange, rc.top, rc.bottom)) : 0);
  CutawayThumbWindow = CreateWindowEx(0, "SliceTrackClass", "", WS_CHILD | WS_VISIBLE, rc.left, y - kCutawayTopMargin,
                                      kCutawayThumbWidth, kCutawayThumbHeight, pane,
                                      (HMENU)(INT_PTR)kCutawayThumbId, TheProgram().instance, nullptr);
  if (!CutawayThumbWindow) return;
  if (TheProgram().toolTip) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    // With TTF_IDISHWND uId is the thumb's window handle, and TTF_SUBCLASS lets the tool tip watch
    // the thumb's mouse messages itself, so nothing has to relay them.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = pane;
    ti.uId = (UINT_PTR)CutawayThumbWindow;
    ti.hinst = TheProgram().instance;
    ti.lpszText = const_cast<LPSTR>(LookupUiText("3D Cut-Away Slider"));
    SendMessage(TheProgram().toolTip, TTM_ADDTOOL, 0, (LPARAM)&ti);
  }
  ShowWindow(CutawayThumbWindow, SW_SHOW);
  UpdateWindow(CutawayThumbWindow);
}

}  // namespace

int CutawayThumbCentre(float position, float range, int top, int bottom) {
  const int y = bottom - Round(position * Scale(range, top, bottom));
  // In a pane from 0 to 400 over a range of 800, position 100 gives 400 - 50 = 350, while position
  // 0 gives 400 and is held at 393. The std::max keeps the upper bound from falling under the
  // lower one in a pane less than 13 pixels high, where std::clamp would be undefined.
  return std::clamp(y, top + kCutawayTopMargin, std::max(top + kCutawayTopMargin, bottom - kCutawayBottomMargin));
}

float CutawayPositionAt(int y, float range, int top, int bottom) {
  const float k = Scale(range, top, bottom);
  // The result is a whole number, and k is 0 only for a pane without height. With k = 0.5 the
  // lowest centre line, 393 of 400, stands for 7 / 0.5 = 14, so this conversion alone does not
  // reach 0 within the margins.
  return k == 0 ? 0.0f : float(Round(float(bottom - y) / k));
}

void PositionCutawaySliderThumb() {
  if (!CutawayThumbWindow || !CutawaySliderWindow) return;
  const DesignSettings* s = ActiveSettings();
  const RECT rc = PaneRect(CutawaySliderWindow);
  const int y = s ? CutawayThumbCentre(s->cutawayPosition, CutawayRange, rc.top, rc.bottom)
                  : CutawayThumbCentre(0, CutawayRange, rc.top, rc.bottom);
  MoveThumbTo(y);
}

void SetCutawayFromSliderPoint(HWND pane) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s || !CutawayThumbWindow || !pane) return;
  const RECT rc = PaneRect(pane);
  POINT p{0, 0};
  GetWindowCursorPosition(pane, &p);
  // The clamped value stands if the button is already up when the loop below first polls: a quick
  // click under the bottom margin leaves a small cut. While the button is held, the loop's first
  // pass applies CutawayDragStep instead, which stores 0 there.
  const int y = std::clamp(int(p.y), int(rc.top + kCutawayTopMargin), int(rc.bottom - kCutawayBottomMargin));
  s->cutawayPosition = CutawayPositionAt(y, CutawayRange, rc.top, rc.bottom);
  MoveThumbTo(y);
  ShowWindow(CutawayThumbWindow, SW_SHOW);
  RedrawSlider();
  DragCutawaySlider();
}

int CutawayDragStep(int y, int top, int bottom) {
  DesignSettings* s = ActiveSettings();
  if (!s) return y;
  // The comparisons are strict. In a pane from 0 to 400 over a range of 800, y = -40 is held at 6
  // and stores 788, y = 393 still stores 14, and y = 394 stores 0.
  if (y < top + kCutawayTopMargin) {
    y = top + kCutawayTopMargin;
    s->cutawayPosition = CutawayPositionAt(y, CutawayRange, top, bottom);
  } else if (y > bottom - kCutawayBottomMargin) {
    y = bottom - kCutawayBottomMargin;
    s->cutawayPosition = 0;  // dragged to the bottom: no cut
  } else {
    s->cutawayPosition = CutawayPositionAt(y, CutawayRange, top, bottom);
  }
  MoveThumbTo(y);
  // Comes after the position is stored, because PaintPane splits the strip by it, and paints at
  // once through UpdateWindow, so slider and 3D frame change together.
  RedrawSlider();
  DrawNavigationEnvironment(s, RenderItemList);
  DrawRenderItemsInStyle(RenderItemList);
  PresentViewFrame();
  return y;
}

void DragCutawaySlider() {
  DesignSettings* s = ActiveSettings();
  HWND pane = CutawaySliderWindow;
  // Every early return stands before BeginNavigation, so each begin is matched by the
  // EndNavigation after the loop.
  if (!ActiveDesign || !s || !ActivePlanCanvas || !pane || !CutawayThumbWindow || !View3DWindow) return;
  BeginNavigation();
  const RECT rc = PaneRect(pane);
  bool first = true;
  int last = 0;
  while (AnyMouseButtonDown()) {
    POINT p{0, 0};
    GetWindowCursorPosition(pane, &p);
    if (!first && p.y == last) continue;
    last = p.y;
    // The first pass always takes a step, so a press without a move still draws a frame. Later
    // passes skip a cursor that is already on the thumb's centre line.
    if (first || p.y != ThumbCentreNow()) CutawayDragStep(p.y, rc.top, rc.bottom);
    first = false;
  }
  EndNavigation();
  RedrawSlider();
}

void RemoveCutaway() {
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  s->cutawayPosition = 0;
  SceneChanged = 1;
  // RDW_UPDATENOW paints before the call returns, so the position and SceneChanged must already be
  // set.
  if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PositionCutawaySliderThumb();
  RedrawSlider();
}

LRESULT CutawayPaneWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: CreateThumb(pane); return 0;
    case WM_PAINT: PaintPane(pane); return 0;
    case WM_LBUTTONDOWN: SetCutawayFromSliderPoint(pane); return 0;
    case WM_RBUTTONDOWN: ShowRemoveMenu(pane); return 0;
    case WM_KEYDOWN: HandlePlanKeyDown(wParam, lParam); return 0;
    case WM_DESTROY:
      // A parent gets WM_DESTROY before its children, so the handle is dropped while the thumb
      // still exists. Comparing with the current pane keeps another window of this class from
      // clearing it.
      if (CutawaySliderWindow == pane) CutawayThumbWindow = nullptr;
      return 0;
    default: return DefWindowProc(pane, message, wParam, lParam);
  }
}

LRESULT CutawayTrackWindowProc(HWND thumb, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintThumb(thumb); return 0;
    // No jump first as for a press on the pane: the loop's first step brings the centre line to
    // the cursor.
    case WM_LBUTTONDOWN: DragCutawaySlider(); return 0;
    case WM_RBUTTONDOWN: ShowRemoveMenu(thumb); return 0;
    case WM_KEYDOWN: HandlePlanKeyDown(wParam, lParam); return 0;
    case WM_DESTROY:
      if (CutawayThumbWindow == thumb) CutawayThumbWindow = nullptr;
      return 0;
    default: return DefWindowProc(thumb, message, wParam, lParam);
  }
}
