/*
 * Runs a design's MDI child window: the view, two scroll bars, size box and button strip inside
 * it, and its activation, scrolling and closing. Window slots tie the parts together, the document
 * window's slot 0 holding the view and the view's slot 0 the ModelDocument, while CurrentModelView
 * and ActiveModel name the design that commands act on. Activation therefore sets these two before
 * it sends anything to the frame. The scroll position lives both in the bars and in the window
 * origin of the view's DC, and the two must move together. The strip shows settings as buttons and
 * turns clicks into frame commands or a direct change of a setting.
 */
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/editor/view_presses.h"

#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_view_paint.h"

#include <cstring>
#include <string>

#include "apps/shapewright/files/model_preferences.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "core/text/localisation.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/program_services.h"
#include "services/pane_edges.h"
#include "services/status_bar.h"
#include "shell/shell_state.h"  // SaveCancelled

namespace {

// The strip's view menu is open.
bool StripPressed = false;

// Null until CreateChildren has stored the view, so the handlers that start from it do nothing for
// a window whose view could not be made.
HWND ViewOf(HWND window) { return window ? reinterpret_cast<HWND>(GetWindowLongPtr(window, 0)) : nullptr; }
ModelDocument* DocumentOfView(HWND view) {
  return view ? reinterpret_cast<ModelDocument*>(GetWindowLongPtr(view, 0)) : nullptr;
}

int Round(float v) { return static_cast<int>(v + 0.5f); }

struct Layout {
  int x, y, w, h;
};
// The children's places in a client of W x H, the view and the vertical bar one pixel shorter at
// creation.
void PlaceChildren(HWND window, bool creating) {
  RECT rc;
  GetClientRect(window, &rc);
  // Neighbours overlap by one pixel and the outer edges lie just outside the client. In a client
  // 800 wide with a bar of 17, the view spans -1 to 785 and the vertical bar starts at 784;
  // likewise the strip ends at 279 and the horizontal bar starts at 278.
  const int W = rc.right, H = rc.bottom, v = GetSystemMetrics(SM_CXVSCROLL), h = GetSystemMetrics(SM_CYHSCROLL);
  const int tall = H - h + (creating ? 2 : 3);
  const Layout places[] = {{-1, -1, W - v + 3, tall},       {278, H - h + 1, W - v - 276, h}, {W - v + 1, -1, v, tall},
                           {W - v + 1, H - h + 1, v, h}, {-1, H - h + 1, 280, h}};
  const int ids[] = {kDesignViewId, kHorizontalBarId, kVerticalBarId, kSizeBoxId, kStripId};
  for (int i = 0; i < 5; ++i)
    if (HWND c = GetDlgItem(window, ids[i])) MoveWindow(c, places[i].x, places[i].y, places[i].w, places[i].h, TRUE);
}

// The order matters: CurrentModelView and ActiveModel are set before the preferences are loaded
// and the view is centred, because those work on the active design and not on arguments. The
// window's own slot is filled last, so ViewOf(window) stays null while the children are being
// made.
void CreateChildren(HWND window) {
  RECT rc;
  GetClientRect(window, &rc);
  HINSTANCE instance = TheProgram().instance;
  const auto make = [&](DWORD ex, const char* cls, DWORD style, int id) {
    return CreateWindowEx(ex, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  };
  HWND view = make(WS_EX_CLIENTEDGE, "MainClass", WS_BORDER, kDesignViewId);
  if (!view) return;
  CurrentModelView = view;
  HWND horizontal = make(0, "SCROLLBAR", SBS_HORZ, kHorizontalBarId);
  HWND vertical = make(0, "SCROLLBAR", SBS_VERT, kVerticalBarId);
  HWND sizeBox = make(0, "SCROLLBAR", SBS_SIZEBOX | SBS_SIZEBOXBOTTOMRIGHTALIGN, kSizeBoxId);
  HWND strip = make(0, "MiscClass", WS_BORDER, kStripId);
  PlaceChildren(window, true);

  ModelDocument* d = CreateModelDocument();
  ActiveModel = d;
  if (d) {
    d->strip = strip;
    d->horizontalScrollBar = horizontal;
    d->verticalScrollBar = vertical;
    d->sizeBox = sizeBox;
    d->dragHandle = -1;
    if (ModelSettings* s = d->settings) {
      (void)s;
      LoadModellerPreferences();
    }
    // Slot 0 of the strip at 1 lets PaintStrip draw the buttons; without a document it is left
    // unset and the strip stays bare.
    SetWindowLongPtr(strip, 0, 1);
  }
  SetWindowLongPtr(view, 0, reinterpret_cast<LONG_PTR>(d));
  // The working area centred in the view: x across, z down; the scroll bars from it.
  CenterViewOnWorkArea();
  UpdateViewScrollBars(horizontal, vertical);
  SetWindowLongPtr(window, 0, reinterpret_cast<LONG_PTR>(view));
}

// Handles both sides of a switch. Coming in, the window's design becomes the current one for good;
// going out, it is made current just long enough to clean up, and the previous pair is put back.
void Activate(HWND window, bool active) {
  HWND view = ViewOf(window);
  if (!view) return;
  if (active) {
    CurrentModelView = view;
    SetFocus(view);
    ActiveModel = DocumentOfView(view);
    // One undo ring serves the process: a design made active starts its own history, so that an
    // undo never brings another design's snapshot into it.
    static const ModelDocument* history = nullptr;
    // Reactivating the same design keeps its undo steps, whereas going from A to B and back to A
    // resets the ring at both switches.
    if (ActiveModel && ActiveModel != history) {
      history = ActiveModel;
      ResetUndoRing(ModellerUndoRing);
    }
    ModelSettings* s = ActiveModelSettings();
    if (s && s->U8(ModelCommandField::kToolBarRedraw) && ActiveModel->toolBar) InvalidateRect(ActiveModel->toolBar, nullptr, TRUE);
    if (HWND readouts = ModellerToolGroupWindow(600))
      RedrawWindow(readouts, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, kModelCmdResetView, 0);
    InvalidateRect(view, nullptr, TRUE);
    RebuildLayerMenus();
    return;
  }
  // Leaving: the view is current for a moment, its active layer left without selection.
  HWND previousView = CurrentModelView;
  // The command and the deselection below work on the current design, so the previous one is
  // remembered here and restored at the end; otherwise the globals would go on naming the window
  // being left.
  ModelDocument* previous = ActiveModel;
  CurrentModelView = view;
  ActiveModel = DocumentOfView(view);
  InvalidateRect(view, nullptr, TRUE);
  if (ActiveModel) {
    if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, kModelCmdPerspectiveAfterRead, 0);
    if (ModelLayer* l = ActiveModel->activeLayer)
      if (l->visible && l->selectable)
        for (ModelObject* o = l->firstObject; o; o = o->next) SetObjectSelectionMode(o, kDeselect);
  }
  CurrentModelView = previousView;
  ActiveModel = previous;
}

// The save question, asked only of a design that differs from its file; false keeps the window
// open.
bool MayClose(HWND window) {
  // Only a save this question starts may keep the window open.
  SaveCancelled = false;
  // The document may be null when creation failed; the question is then skipped and the window may
  // close.
  const ModelDocument* d = DocumentOfView(ViewOf(window));
  if (!FrameClosing && d && d->unsaved) {
    char title[256] = {};
    GetWindowText(window, title, sizeof title);
    const int answer = MessageBox(TheProgram().frame, LookupUiText("Save changes to existing design?"), title,
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    // MessageBox runs a message loop of its own, so the flag is cleared once more to make sure
    // that what is read below comes from the save that follows.
    SaveCancelled = false;
    if (answer == IDCANCEL) return false;
    if (answer == IDYES && TheProgram().frame) {
      // SendMessage returns after the frame has handled the save, so `unsaved` already tells
      // whether it succeeded.
      SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdSave, 0);
      // A save that was cancelled or could not write the file keeps the design.
      if (d->unsaved) return false;
    }
  }
  if (SaveCancelled) return false;
  // Reached on every agreed close, also for an unchanged design or after the answer No.
  SaveModellerPreferences();
  return true;
}

// Turns a scroll message into a signed distance for ScrollViewAxis: a line is the settings' step
// (50 without settings), a page the view's client size on that axis. Codes not listed, such as
// SB_THUMBTRACK, move nothing, so the view follows the thumb when it is released.
void Scroll(HWND window, UINT message, WPARAM wParam) {
  FlushDeferredRedraw();
  HWND view = ViewOf(window);
  const ModelDocument* d = DocumentOfView(view);
  if (!view || !d) return;
  const bool horizontal = message == WM_HSCROLL;
  HWND bar = horizontal ? d->horizontalScrollBar : d->verticalScrollBar;
  const int step = d->settings ? d->settings->I16(ModelField::kScrollLineStep) : 50;
  RECT rc;
  GetClientRect(view, &rc);
  const int page = horizontal ? rc.right : rc.bottom;
  int amount = 0;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: amount = -step; break;
    case SB_LINEDOWN: amount = step; break;
    case SB_PAGEUP: amount = -page; break;
    case SB_PAGEDOWN: amount = page; break;
    // The message carries the new position and ScrollViewAxis wants a difference: a thumb dropped
    // at 120 with the bar at 100 gives 20. The cast keeps the 16-bit position signed.
    case SB_THUMBPOSITION: amount = static_cast<int16_t>(HIWORD(wParam)) - GetScrollPos(bar, SB_CTL); break;
    default: break;
  }
  if (amount) ScrollViewAxis(bar, view, horizontal ? 0 : 1, amount, 1);
}

}  // namespace

// Derives range and position from the zoomed working area and the window origin. An area of 0 to
// 1000 in a view 400 wide inside its border gives the range 600, and an origin of 300 the position
// 300, the middle. Call it after any change of zoom, size or origin.
void UpdateViewScrollBars(HWND horizontal, HWND vertical) {
  ModelSettings* s = ActiveModelSettings();
  HWND view = CurrentModelView;
  if (!s || !view) return;
  HDC dc = GetDC(view);
  if (!dc) return;
  POINT origin{};
  GetWindowOrgEx(dc, &origin);
  RECT wr;
  GetWindowRect(view, &wr);
  const int w = wr.right - wr.left - 2, h = wr.bottom - wr.top - 2;
  const float zoom = s->F(ModelField::kZoom);
  const auto zoomed = [&](float v) { return zoom == 1.0f ? v : v * zoom; };
  const float x0 = s->F(ModelField::kWorkingArea + 4), x1 = s->F(ModelField::kWorkingArea + 16);
  const float z0 = s->F(ModelField::kWorkingArea + 8), z1 = s->F(ModelField::kWorkingArea + 20);
  const int ex = Round(zoomed(x1)) - Round(zoomed(x0)), ez = Round(zoomed(z1)) - Round(zoomed(z0));
  int rx = ex - w, rz = ez - h;
  // An area smaller than the view has nothing to scroll. The range 20 marks that case, and `place`
  // then parks the thumb halfway, at 10.
  if (rx < 0) rx = 20;
  if (rz < 0) rz = 20;
  // On an axis where the area fits, the origin is moved so that coordinate 0 falls in the middle
  // of the view: a width of 400 gives -200. This overrides the origin the caller had set.
  if (ex < w) origin.x = -(wr.right - wr.left) / 2;
  if (ez < h) origin.y = -(wr.bottom - wr.top) / 2;
  const auto place = [](HWND bar, int range, float position) {
    if (!bar) return;
    SetScrollRange(bar, SB_CTL, 0, range, FALSE);
    SetScrollPos(bar, SB_CTL, range == 20 ? 10 : range == 0 ? 0 : Round(position), TRUE);
  };
  place(horizontal, rx, static_cast<float>(origin.x) - zoomed(x0));
  place(vertical, rz, static_cast<float>(origin.y) - zoomed(z0));
  SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
  ReleaseDC(view, dc);
}

// Moves pixels, window origin and bar by the same clamped distance. With the bar at 100, an amount
// of 50 and an upper limit of 130, the position becomes 130, the picture shifts by -30 and the
// origin grows by 30. At either end of the range nothing is touched.
void ScrollViewAxis(HWND bar, HWND view, int axis, int amount, uint8_t update) {
  if (!bar || !view) return;
  int low = 0, high = 0;
  GetScrollRange(bar, SB_CTL, &low, &high);
  const int old = GetScrollPos(bar, SB_CTL);
  int now = old + amount;
  if (now < low) now = low;
  if (now > high) now = high;
  if (now == old) return;
  ScrollWindow(view, axis == 0 ? old - now : 0, axis == 1 ? old - now : 0, nullptr, nullptr);
  if (HDC dc = GetDC(view)) {
    POINT origin{};
    GetWindowOrgEx(dc, &origin);
    // ScrollWindow moves only what is already on screen; without the new origin the uncovered part
    // would be painted at the old place.
    if (axis == 0) origin.x += now - old;
    else origin.y += now - old;
    SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    ReleaseDC(view, dc);
  }
  SetScrollPos(bar, SB_CTL, now, TRUE);
  // Paints the uncovered part at once instead of waiting for the next WM_PAINT.
  if (update) UpdateWindow(view);
}

// `redGreen` packs 16-bit red in the low word and green in the high word. Dividing by 257 maps 0
// to 65535 onto 0 to 255, so 0xF4F4 becomes 0xF4. The brush belongs to the window class from here
// on, so it is not deleted, and the colour applies to other windows of that class too.
void SetClassBackgroundColor(HWND window, uint32_t redGreen, uint16_t blue) {
  if (!window) return;
  const uint8_t r = static_cast<uint8_t>((redGreen & 0xFFFF) / 257), g = static_cast<uint8_t>((redGreen >> 16) / 257);
  HBRUSH brush = CreateSolidBrush(RGB(r, g, static_cast<uint8_t>(blue / 257)));
  SetClassLongPtr(window, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));
}

// Acts only for the value 0; any other value returns without drawing.
void ClearModelStrip(float value) {
  if (value != 0.0f || !ActiveModel || !ActiveModel->strip) return;
  HWND strip = ActiveModel->strip;
  RECT rc;
  GetClientRect(strip, &rc);
  InflateRect(&rc, 10, 10);
  if (HDC dc = GetDC(strip)) {
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &rc, face);
    DeleteObject(face);
    ReleaseDC(strip, dc);
  }
}

// Cases that `break` still reach DefMDIChildProc, which MDI needs for sizing and activation and
// which destroys the window after an accepted WM_CLOSE.
LRESULT CALLBACK ModelDocumentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: CreateChildren(window); return 0;
    case WM_SIZE: {
      PlaceChildren(window, false);
      if (const ModelDocument* d = DocumentOfView(ViewOf(window)))
        UpdateViewScrollBars(d->horizontalScrollBar, d->verticalScrollBar);
      if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kModelCmdResetScroll, 0);
      break;
    }
    case WM_MDIACTIVATE:
      // In a child's WM_MDIACTIVATE, lParam is the window being activated and wParam the one being
      // left.
      if (reinterpret_cast<HWND>(lParam) == window) Activate(window, true);
      else if (reinterpret_cast<HWND>(wParam) == window) Activate(window, false);
      break;
    case WM_HSCROLL:
    case WM_VSCROLL: Scroll(window, message, wParam); return 0;
    case WM_KEYDOWN: HandleModelKeyDown(static_cast<int>(wParam)); return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: FlushDeferredRedraw(); break;
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
      // Returning 0 keeps the window open on WM_CLOSE and refuses the end of the session on
      // WM_QUERYENDSESSION.
      if (!MayClose(window)) return 0;
      if (message == WM_QUERYENDSESSION) return TRUE;
      break;
    case WM_DESTROY: {
      // A parent gets WM_DESTROY before its children are destroyed, so the view's slot can still
      // be read. The globals are cleared only if they name this design; another one may already be
      // current.
      HWND view = ViewOf(window);
      if (view == CurrentModelView) CurrentModelView = nullptr;
      if (ActiveModel && ActiveModel == DocumentOfView(view)) ActiveModel = nullptr;
      SetUntitledName(DocumentOfView(view), nullptr);
      return 0;
    }
    default: break;
  }
  return DefMDIChildProc(window, message, wParam, lParam);
}

// ----- the strip
namespace {

void PaintStrip(HWND strip) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even when nothing is drawn, because an update region left invalid
  // would bring WM_PAINT again and again.
  HDC dc = BeginPaint(strip, &ps);
  const ModelSettings* s = ActiveModelSettings();
  if (GetWindowLongPtr(strip, 0) == 1 && s) {
    // The bitmaps come in pairs, the second showing the setting on: 801 plus 0 or 1 for drawing
    // from the centre, then 803 and 805 in the same way, and 807 or 809 for the menu button.
    DrawBitmapResourceAt(dc, 801 + (s->U8(ModelCommandField::kDrawFromCentre) ? 1 : 0), 0, 0);
    DrawBitmapResourceAt(dc, 803 + (s->U8(ModelField::kPointSelection) ? 1 : 0), 25, 0);
    DrawBitmapResourceAt(dc, 805 + (s->I16(ModelCommandField::kRenderStyle) != 1 ? 1 : 0), 50, 0);
    DrawBitmapResourceAt(dc, StripPressed ? 809 : 807, 75, 0);
    RECT rest;
    GetClientRect(strip, &rest);
    rest.left = 99;
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &rest, face);
    DeleteObject(face);
    // The readouts of the selection beside the buttons.
    if (ModelReadoutText[0]) {
      SetBkMode(dc, TRANSPARENT);
      TextOut(dc, rest.left + 6, 2, ModelReadoutText, static_cast<int>(std::strlen(ModelReadoutText)));
    }
  }
  EndPaint(strip, &ps);
}

// TrackPopupMenu does not return until the menu closes, so the pressed button is painted
// beforehand with RDW_UPDATENOW.
void StripViewMenu(HWND strip) {
  StripPressed = true;
  RedrawWindow(strip, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  HMENU menu = CreatePopupMenu();
  const struct {
    int id;
    const char* text;
  } items[] = {{kModelCmdResetView, "Reset View"},     {kModelCmdResetScroll, "Reset Scroll"}, {0, nullptr},
               {kModelCmdOrthographic, "Orthographic"}, {kModelCmdPerspective, "Perspective"},  {0, nullptr},
               {kModelCmdView2dTop, "2D Top View"},     {kModelCmdView2dBottom, "2D Bottom View"},
               {kModelCmdView2dFront, "2D Front View"}, {kModelCmdView2dBack, "2D Back View"},
               {kModelCmdView2dLeft, "2D Left View"},   {kModelCmdView2dRight, "2D Right View"}, {0, nullptr},
               {kModelCmdRotationOrigin, "Rotation Origin Visible"}};
  const int current = GetCurrentViewCommandForModeller();
  for (const auto& item : items) {
    if (!item.text) {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    // Several items can be checked at once: the current view, one of Orthographic and Perspective
    // by PerspectiveOn, and the rotation origin.
    const bool checked = item.id == current || (item.id == kModelCmdPerspective && PerspectiveOn) ||
                         (item.id == kModelCmdOrthographic && !PerspectiveOn) ||
                         (item.id == kModelCmdRotationOrigin && RotationOriginVisible);
    AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), static_cast<UINT_PTR>(item.id), LookupUiText(item.text));
  }
  // With bottom alignment the menu opens upwards from just above the strip, at the left edge of
  // its button.
  POINT at{74, -2};
  ClientToScreen(strip, &at);
  const int chosen =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_BOTTOMALIGN | TPM_LEFTALIGN, at.x, at.y, 0, strip, nullptr);
  DestroyMenu(menu);
  StripPressed = false;
  // The result is 0 when the menu is dismissed. The command goes out after StripPressed is
  // cleared, so a repaint it causes shows the button released.
  if (chosen && TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
  InvalidateRect(strip, nullptr, FALSE);
}

}  // namespace

// Clicks are told apart by x alone, tested from left to right: 30 fails `x <= 25` and passes `x <=
// 51`, so it is the second button. Beyond 101 lies the readout area, where a click changes
// nothing.
LRESULT CALLBACK ModelStripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: PaintStrip(strip); return 0;
    case WM_LBUTTONDOWN: {
      ModelSettings* s = ActiveModelSettings();
      HWND frame = TheProgram().frame;
      if (!s || !frame) return 0;
      const int x = GET_X_LPARAM(lParam);
      if (x <= 25) {
        // This button flips its setting here; the others go through frame commands, which
        // SendMessage completes before the strip is redrawn with the new state.
        s->Set<uint8_t>(ModelCommandField::kDrawFromCentre, s->U8(ModelCommandField::kDrawFromCentre) ? 0 : 1);
        const RECT first{-1, -1, 25, 25};
        InvalidateRect(strip, &first, FALSE);
      } else if (x <= 51) {
        SendMessage(frame, WM_COMMAND, s->U8(ModelField::kPointSelection) ? kModelCmdObjectSelection
                                                                                 : kModelCmdPointSelection, 0);
      } else if (x <= 75) {
        // Without the 3D render window there is no shaded style to switch to.
        if (s->I16(ModelCommandField::kRenderStyle) != 1) SendMessage(frame, WM_COMMAND, kModelCmdWireFrame, 0);
        else if (ModellerHasRenderView()) SendMessage(frame, WM_COMMAND, kModelCmdShadedView, 0);
        else MessageBeep(0);
      } else if (x <= 101) {
        StripViewMenu(strip);
      }
      InvalidateRect(strip, nullptr, FALSE);
      UpdateWindow(strip);
      return 0;
    }
    case WM_MOUSEMOVE: {
      const int x = GET_X_LPARAM(lParam);
      // The bounds match those of the clicks, so the help shown belongs to the button a press
      // would hit; -1 stands for the area beyond the buttons.
      ShowStatusHelp(x <= 25 ? 7001 : x <= 51 ? 7002 : x < 76 ? 7003 : x < 102 ? 7004 : -1);
      return 0;
    }
    case WM_KEYDOWN: HandleModelKeyDown(static_cast<int>(wParam)); return 0;
    default: break;
  }
  return DefWindowProc(strip, message, wParam, lParam);
}
