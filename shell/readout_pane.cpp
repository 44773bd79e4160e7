/*
 * Handles the window whose buttons move and resize the selection of the active design. The window
 * procedure sets up the pane's font and global handle on creation, releases them on destruction,
 * and passes mouse messages to ReadoutPaneMouse, which drags the pane or looks a press up in the
 * button table. The button found is tracked until the mouse is released, and a release inside it
 * runs one operation on the selection, either the nudge command itself or a scaling about the
 * selection's middle.
 */
#include "shell/readout_pane.h"

#include <cmath>
#include <cstring>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"
#include "core/geometry/plan_zoom.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "services/input_polling.h"
#include "shell/plan_shell_services.h"
#include "services/status_readouts.h"

// Neighbouring rectangles overlap by one pixel, so the order matters: PtInRect leaves out the
// right and bottom edges, and x 11 lies in both 4-12 and 11-19, so it goes to the left nudge.
const ReadoutPaneButton kReadoutPaneButtons[kReadoutPaneButtonCount] = {
    {{4, 4, 12, 15}, kCmdEditNudgeLeft, 0, 0},
    {{11, 4, 19, 15}, kCmdEditNudgeRight, 0, 0},
    {{6, 18, 17, 26}, kCmdEditNudgeUp, 0, 0},
    {{6, 25, 17, 33}, kCmdEditNudgeDown, 0, 0},
    {{110, 4, 118, 15}, 0, -1, 0},
    {{117, 4, 125, 15}, 0, 1, 0},
    {{112, 18, 123, 26}, 0, 0, -1},
    {{112, 25, 123, 33}, 0, 0, 1},
};

namespace {

constexpr int16_t kDraggedPaneToolId = 101;

// PanePreviousFont is the font that PaneFont displaced in the pane's context. It is selected again
// before PaneFont is deleted, because a font must not be deleted while it is selected.
HFONT PaneFont = nullptr;
HGDIOBJ PanePreviousFont = nullptr;

// The scale that takes a size `size` one step of `step` narrower (direction -1) or wider (+1);
// 1 when the size may not change so.
float ScaleForStep(float size, float step, float direction) {
  // The limit applies to the result: with a step of 2 a size of 11 becomes 9, while 10 would
  // become 8, which is not above 8, and so stays 10.
  if (direction < 0) return size - step > 8 ? (size - step) / size : 1.0f;
  if (direction > 0) return size > 1 ? (size + step) / size : 1.0f;
  return 1.0f;
}

// Twice the pane's step in plan units with Snap to Grid on, else twice one screen pixel.
float ResizeStep(const DesignSettings* s) {
  if (s->snapToGrid) return 2 * DesignToPlanPoints(s->readoutPaneStep, s, 0);
  // A zoom that is zero, negative or not finite counts as 1. At zoom 0.5 a pixel is 2 plan units
  // and the step is 4, so each edge moves by one pixel.
  const float zoom = std::isfinite(s->planZoom) && s->planZoom > 0 ? s->planZoom : 1.0f;
  return 2 * (1.0f / zoom);
}

// The selection's view rectangle turned back into plan units: its size and its middle on the
// view's two axes (the view rectangle is zoomed, the resize works on plan coordinates).
struct PlanExtent {
  float width, depth, centre[3];
};

bool SelectionExtent(DesignRecord* design, PlanExtent* out) {
  // The rectangle starts inside out; if it is still so afterwards, nothing was added to it and out
  // is left untouched.
  float rect[4] = {32000, 32000, -32000, -32000};  // top, left, bottom, right
  AccumulateLevelViewExtents(design->firstFloor, true, rect, true, false);
  if (rect[1] > rect[3] || rect[0] > rect[2]) return false;  // nothing selected
  out->width = ScaleFromScreen(rect[3] - rect[1]);
  out->depth = ScaleFromScreen(rect[2] - rect[0]);
  // The size above needs only the scale removed, but the middle is a position and must first go
  // through ViewToWorld, which changes x, y and z in place.
  float x = (rect[1] + rect[3]) / 2, y = (rect[0] + rect[2]) / 2, z = 0;
  const ViewTransformState& v = ViewTransform;
  ViewToWorld(&x, &y, &z, v.cosTilt, v.sinTilt, v.cosRotation, v.sinRotation, v.origin[0], v.origin[1], v.origin[2]);
  out->centre[0] = ScaleFromScreen(x);
  out->centre[1] = ScaleFromScreen(y);
  out->centre[2] = ScaleFromScreen(z);
  return true;
}

void ResizeSelection(DesignRecord* design, DesignSettings* s, const ReadoutPaneButton& button) {
  PlanExtent extent;
  if (!SelectionExtent(design, &extent)) return;
  const float step = ResizeStep(s);
  const float sx = ScaleForStep(extent.width, step, button.widthStep);
  const float sy = ScaleForStep(extent.depth, step, button.depthStep);
  if (sx == 1.0f && sy == 1.0f) return;
  TransformParams params{};
  // The axis the view does not show keeps this factor of 1; the two it shows are set below.
  for (float& f : params.scale) f = 1.0f;
  int a = 0, b = 2;
  ViewAxesOf(s->viewOrientation, &a, &b);
  params.scale[a] = sx;
  params.scale[b] = sy;
  for (int i = 0; i < 3; ++i) params.centre[i] = extent.centre[i];
  ApplyOperationToLayers(design->firstFloor, true, kOperationResize, &params);
  InvalidatePlanView();
}

}  // namespace

LRESULT ReadoutPaneWindowProc(HWND pane, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      ReadoutPaneWindow = pane;
      HDC dc = GetDC(pane);
      // The colour and font are set on a context that is released at once, so they last only if
      // the window class gives each window its own context (CS_OWNDC).
      SetBkColor(dc, kReadoutPaneBackground);
      if (!PaneFont) {
        LOGFONT lf{};
        lf.lfHeight = -13;
        lf.lfPitchAndFamily = 52;
        std::strcpy(lf.lfFaceName, "Arial");
        PaneFont = CreateFontIndirect(&lf);
        if (PaneFont) PanePreviousFont = SelectObject(dc, PaneFont);
      }
      ReleaseDC(pane, dc);
      return 0;
    }
    case WM_DESTROY: {
      // The pane may go before the frame does: the program goes on without it.
      if (ReadoutPaneWindow == pane) ReadoutPaneWindow = nullptr;
      if (PaneFont) {
        HDC dc = GetDC(pane);
        if (PanePreviousFont) SelectObject(dc, PanePreviousFont);
        ReleaseDC(pane, dc);
        DeleteObject(PaneFont);
        PaneFont = nullptr;
        PanePreviousFont = nullptr;
      }
      FreeToolButtonRecord(pane);
      return 0;
    }
    case WM_PAINT: {
      if (!GetUpdateRect(pane, nullptr, FALSE)) return 0;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(pane, &ps);
      if (ToolButtonRecord* record = ToolButtonRecordOf(pane)) {
        DrawReadoutButton(dc, record, pane);
        RECT client;
        GetClientRect(pane, &client);
        HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
        // LineTo does not draw its end point, so ending at client.bottom still covers the last
        // row.
        MoveToEx(dc, client.left, client.top - 1, nullptr);
        LineTo(dc, client.left, client.bottom);
        SelectObject(dc, old);
      }
      EndPaint(pane, &ps);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      FlushPendingRedraws();
      HDC dc = GetDC(pane);
      ReadoutPaneMouse(dc, ToolButtonRecordOf(pane), pane, message, lParam);
      ReleaseDC(pane, dc);
      return 0;
    }
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    default:
      return DefWindowProc(pane, message, wParam, lParam);
  }
}

void ReadoutPaneMouse(HDC, ToolButtonRecord* record, HWND pane, UINT message, LPARAM lParam) {
  if (!record || !pane) return;
  // A drag needs the moves and the release too, so it gets every message; a button needs only the
  // press, since TrackReadoutButton follows the rest itself.
  if (record->toolId == kDraggedPaneToolId) {
    DragPaneByOutline(pane, message, lParam);
    return;
  }
  if (message == WM_LBUTTONDOWN) HandleReadoutPaneClick((short)LOWORD(lParam), (short)HIWORD(lParam));
}

void DrawReadoutButton(HDC dc, ToolButtonRecord* record, HWND pane) { DrawToolButton(dc, record, pane); }

bool TrackReadoutButton(const RECT* rect, uint8_t invert) {
  HWND pane = ReadoutPaneWindow;
  if (!rect || !pane) return false;
  HDC dc = GetDC(pane);
  // Inside starts true, so a click already over before the loop begins counts as released inside.
  bool inverted = false, inside = true;
  auto show = [&](bool on) {
    if (invert && on != inverted) {
      InvertRect(dc, rect);
      inverted = on;
    }
  };
  show(true);
  while (AnyMouseButtonDown()) {
    POINT at{};
    GetWindowCursorPosition(pane, &at);
    inside = PtInRect(rect, at) != 0;
    show(inside);
  }
  // Inverting twice restores the pixels, and show inverts only on a change, so this leaves the
  // button as it was whichever way the loop ended.
  show(false);
  ReleaseDC(pane, dc);
  return inside;
}

void HandleReadoutPaneClick(int x, int y) {
  DesignRecord* design = ActiveDesign;
  DesignSettings* settings = design ? design->settings : nullptr;
  if (!settings || !ReadoutPaneWindow) return;
  const POINT at{x, y};
  for (const ReadoutPaneButton& button : kReadoutPaneButtons) {
    if (!PtInRect(&button.rect, at)) continue;
    if (!TrackReadoutButton(&button.rect, 1)) return;
    if (button.nudge) {
      ApplyOperationToLayers(design->firstFloor, true, button.nudge, settings);
      InvalidatePlanView();
    } else {
      ResizeSelection(design, settings, button);
    }
    return;
  }
}
