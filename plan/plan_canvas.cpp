/*
 * Runs the plan canvas window, from its class and creation to painting, mouse input and the
 * freeing of its design. MainWindowProc hands each message to a small handler, and the window's
 * extra bytes hold the design while ActivePlanCanvas and ActiveDesign name the one the rest of the
 * program works on. The crosshair is drawn in an inverting mode, so drawing it a second time at
 * CrossHairPoint removes it. Code that changes the picture therefore erases the crosshair first
 * and draws it again afterwards.
 */
#include "core/program/profile/plan.h"
#include "plan/plan_canvas.h"

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/geometry/view_transform.h"
#include "services/peer_programs.h"
#include "plan/plan_lines.h"
#include "plan/plan_paint.h"
#include "plan/plan_symbols.h"
#include "core/records/selection_marks.h"
#include "plan/plan_text_boxes.h"
#include "plan/tool_revert.h"
#include "plan/plan_view.h"
#include "services/program_services.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "plan/snap.h"
#include "core/program/tool_state.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

float CrossHairPoint[3] = {kNoCrossHair, kNoCrossHair, kNoCrossHair};
uint8_t CrossHairSnapping = 0;
uint8_t SwallowNextPlanClick = 0;
int PlanMouseCaptured = 0;
void (*PlanPressHandler)(HDC dc, HWND window, UINT message, LPARAM lParam) = nullptr;

namespace {

// CS_OWNDC lets the brush and background mode chosen in WM_CREATE survive ReleaseDC, and without
// CS_DBLCLKS no WM_LBUTTONDBLCLK would arrive.
constexpr UINT kCanvasClassStyle = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_BYTEALIGNWINDOW;

// Null until CreatePlanCanvas has stored the pointer, so messages sent while the window is being
// created find no design.
DesignRecord* CanvasDesign(HWND window) { return reinterpret_cast<DesignRecord*>(GetWindowLongPtr(window, 0)); }

bool CrossHairOn() {
  const DesignSettings* s = ActiveSettings();
  return s && s->crossHairsShown;
}

// One coordinate above the marker is enough: (-999999, 12, 40) counts as shown.
bool CrossHairShown() {
  return CrossHairPoint[0] > kNoCrossHair || CrossHairPoint[1] > kNoCrossHair || CrossHairPoint[2] > kNoCrossHair;
}

// Runs `draw` with R2_NOTXORPEN on the active canvas's DC and puts the mode back.
template <typename Draw>
void WithXor(Draw draw) {
  // `draw` runs even without a canvas or DC and then gets null, so each callback tests dc before
  // it draws.
  HDC dc = ActivePlanCanvas ? GetDC(ActivePlanCanvas) : nullptr;
  const int old = dc ? SetROP2(dc, R2_NOTXORPEN) : R2_COPYPEN;
  draw(dc);
  if (dc) {
    SetROP2(dc, old);
    ReleaseDC(ActivePlanCanvas, dc);
  }
}

// Snaps a logical canvas point and draws the crosshair there.
void DrawSnappedCrossHair(HDC dc, POINT logical, bool grid) {
  float x = 0, y = 0, z = 0;
  CrossHairSnapping = 1;
  SnapPoint(logical.x, logical.y, &x, &y, &z, grid ? 1 : 0, nullptr, 1);
  CrossHairSnapping = 0;
  if (dc) DrawCrossHairs(x, y, z);
  CrossHairPoint[0] = x, CrossHairPoint[1] = y, CrossHairPoint[2] = z;
}

std::vector<void (*)()>& StepsWhenPlanDrawn() {
  static std::vector<void (*)()> steps;
  return steps;
}

void RunStepsWhenPlanDrawn() {
  // Swapping empties the shared list before any step runs. A step that calls RunWhenPlanDrawn then
  // adds to a fresh list instead of disturbing this loop, and its new step waits for the next
  // paint.
  std::vector<void (*)()> steps;
  steps.swap(StepsWhenPlanDrawn());
  for (void (*step)() : steps) step();
}

void OnPaint(HWND window) {
  // Must come before both the painting and the switch of ActivePlanCanvas: the lines lie on the
  // canvas active until now, and inverting them after the plan was repainted would leave marks
  // instead of removing them.
  EraseCrossHairs();
  HWND savedCanvas = ActivePlanCanvas;
  DesignRecord* savedDesign = ActiveDesign;
  ActivePlanCanvas = window;
  const bool switched = savedCanvas != window;
  const float tilt = ViewTransform.tiltAngle, rotation = ViewTransform.rotationAngle;
  const uint8_t perspective = ViewTransform.perspective;
  // A canvas other than the active one is painted with tilt 90, rotation 0 and no perspective. The
  // active view's values were saved above and go back once painting is done.
  if (switched) ViewTransform.tiltAngle = 90.0f, ViewTransform.rotationAngle = 0.0f, ViewTransform.perspective = 0;
  ActiveDesign = CanvasDesign(window);
  RECT update{};
  if (GetUpdateRect(window, &update, FALSE)) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    if (ActiveDesign) {
      EraseWallPositionDimensions();
      RECT area = ps.rcPaint;
      // rcPaint is in device units and PaintPlanRect gets logical ones; the rectangle is converted
      // as its two corner points.
      DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
      PaintPlanRect(&area, 1);
      PlaceTextBoxWindows(window, dc);
    }
    EndPaint(window, &ps);
    // Posted rather than called, so the steps run after this function has put the active canvas,
    // design and view back.
    if (ActiveDesign && !StepsWhenPlanDrawn().empty()) PostMessage(window, kPlanDrawnMessage, 0, 0);
  }
  if (switched) ViewTransform.tiltAngle = tilt, ViewTransform.rotationAngle = rotation, ViewTransform.perspective = perspective;
  ActivePlanCanvas = savedCanvas;
  ActiveDesign = savedDesign;
  DrawCrossHairsAtCursor();
}

void OnMouseMove(HWND window, LPARAM lParam) {
  FlushPendingRedraws();
  if (StatusHelpShown != kDefaultStatusHelp) ShowStatusHelp(kDefaultStatusHelp);
  if (!ActiveDesign || window != ActivePlanCanvas || !CrossHairOn()) return;
  WithXor([&](HDC dc) {
    if (dc && CrossHairShown()) DrawCrossHairs(CrossHairPoint[0], CrossHairPoint[1], CrossHairPoint[2]);
    // The casts keep the sign: a low word of 65526 becomes -10, a point left of the canvas, as can
    // occur under mouse capture.
    POINT p = {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (dc) DPtoLP(dc, &p, 1);
    DrawSnappedCrossHair(dc, p, CrossHairGridSnapAllowed(ActiveToolId));
  });
}

// A double click and the right button always act with the select tool; a press is refused
// while it dismisses another pane's menu or while another program holds the design. A program
// whose canvas edits nothing by mouse takes the press for the keyboard focus alone.
void OnButtonPress(HWND window, UINT message, LPARAM lParam) {
  // Comes before the refusals below, so a right press or double click changes the tool even when
  // it is then turned away.
  if (message != WM_LBUTTONDOWN) RevertToSelectTool(1);
  EraseCrossHairs();
  // Cleared on use, so exactly one press is dropped.
  if (SwallowNextPlanClick) {
    SwallowNextPlanClick = 0;
    return;
  }
  // A canvas that only shows its design: the press gives it the keyboard and does nothing more.
  if (!CurrentPlanProfile().planCanvasEditsByMouse) {
    SetFocus(window);
    return;
  }
  if (ContentUpdaterRunning) {
    CheckContentUpdaterRunning();
    return;
  }
  if (DesignHeldByOtherProgram()) {
    CheckToolpodOpen();
    return;
  }
  HDC dc = GetDC(window);
  if (PlanPressHandler) PlanPressHandler(dc, window, message, lParam);
  if (dc) ReleaseDC(window, dc);
  SetFocus(window);
}

// EN_UPDATE from a text box's edit window refits the box to its text.
bool OnEditUpdate(WPARAM wParam, LPARAM lParam) {
  HWND edit = reinterpret_cast<HWND>(lParam);
  // Control notifications carry the code in the high word of wParam and the control's window in
  // lParam; menu commands have a null lParam and end here. False passes the message on to
  // DefWindowProc.
  if (HIWORD(wParam) != EN_UPDATE || !edit || !IsWindow(edit)) return false;
  ObjectRecord* box = FindTextObjectByEditWindow(edit, false);
  if (!box) return false;
  KeepTextOfEditWindow(box);
  FitTextObjectToEditText(box);
  return true;
}

void OnMiddleButton() {
  HWND canvas = ActivePlanCanvas;
  if (!canvas) return;
  SetCapture(canvas);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_HAND));
  // The pan tool is current only while PanPlanWhileDragging runs; afterwards cursor, tool and
  // capture are put back and the plan repaints.
  const int32_t tool = ActiveToolId;
  ActiveToolId = kToolPan;
  PlanMouseCaptured = 1;
  PanPlanWhileDragging(canvas);
  PlanMouseCaptured = 0;
  SetCursor(previous);
  ActiveToolId = tool;
  ReleaseCapture();
  InvalidatePlanView();
}

void OnDestroy(HWND window) {
  DesignRecord* design = CanvasDesign(window);
  if (design) {
    // The settings go first because only the record points to them. The record is released with
    // std::free, so a design given to CreatePlanCanvas must come from malloc or its relatives.
    FreeDesignSettings(design->settings);
    design->settings = nullptr;
    std::free(design);
    if (ActiveDesign == design) ActiveDesign = nullptr;
  }
  if (ActivePlanCanvas == window) ActivePlanCanvas = nullptr;
  // Later messages to this window then find no design instead of the freed record.
  SetWindowLongPtr(window, 0, 0);
}

}  // namespace

void RunWhenPlanDrawn(void (*step)()) {
  // With no plan on the screen there is nothing to wait for.
  if (step && (!ActivePlanCanvas || !IsWindowVisible(ActivePlanCanvas))) {
    step();
    return;
  }
  // Only waiting steps are compared, by function address. On the immediate path above nothing is
  // remembered, so two requests there run the step twice. A null step is ignored.
  std::vector<void (*)()>& steps = StepsWhenPlanDrawn();
  if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
}

// This list is independent of ToolStaysActive: 7054 snaps to the grid but is no staying tool,
// while 7056 stays active and does not snap.
bool CrossHairGridSnapAllowed(int32_t t) {
  static const int32_t kRanges[][2] = {
      {209, 211},   {213, 213},   {7000, 7004}, {7050, 7054}, {7059, 7064}, {7102, 7102}, {7104, 7104},
      {7108, 7109}, {7111, 7111}, {7202, 7202}, {7211, 7211}, {7300, 7303}, {7305, 7306}, {7309, 7310},
      {7400, 7406}, {7500, 7505}, {7507, 7509}, {7600, 7606}, {7700, 7704}, {7706, 7707}};
  for (const auto& r : kRanges)
    if (t >= r[0] && t <= r[1]) return true;
  return false;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      if (HDC dc = GetDC(window)) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        SetBkMode(dc, TRANSPARENT);
        ReleaseDC(window, dc);
      }
      return 0;
    case WM_DESTROY:
      OnDestroy(window);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_CANCELMODE:
      EraseCrossHairs();
      break;
    case WM_PAINT:
      OnPaint(window);
      return 0;
    case kPlanDrawnMessage:
      RunStepsWhenPlanDrawn();
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(window, lParam);
      return 0;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      break;
    case WM_COMMAND:
      if (OnEditUpdate(wParam, lParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      OnButtonPress(window, message, lParam);
      return 0;
    case WM_MBUTTONDOWN:
      if (CurrentPlanProfile().planCanvasEditsByMouse) OnMiddleButton();
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool RegisterPlanCanvasClass(HINSTANCE instance) {
  WNDCLASS existing{};
  // An earlier registration counts as success, so every CreatePlanCanvas call can come through
  // here.
  if (GetClassInfo(instance, kPlanCanvasClass, &existing)) return true;
  WNDCLASS wc{};
  wc.style = kCanvasClassStyle;
  wc.lpfnWndProc = MainWindowProc;
  // Room for the one design pointer that CanvasDesign reads at offset 0.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(RGB(248, 248, 255));
  wc.lpszClassName = kPlanCanvasClass;
  return RegisterClass(&wc) != 0;
}

HWND CreatePlanCanvas(HWND parent, DesignRecord* design, int x, int y, int width, int height) {
  if (!RegisterPlanCanvasClass(nullptr)) return nullptr;
  HWND canvas = CreateWindowEx(WS_EX_CLIENTEDGE, kPlanCanvasClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, x, y, width,
                               height, parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  // The design passes to the window only here; when creation fails, the caller still has to free
  // it.
  if (canvas) SetWindowLongPtr(canvas, 0, reinterpret_cast<LONG_PTR>(design));
  return canvas;
}

void EraseCrossHairs() {
  if (!CrossHairOn() || !CrossHairShown()) return;
  WithXor([](HDC dc) {
    if (dc) DrawCrossHairs(CrossHairPoint[0], CrossHairPoint[1], CrossHairPoint[2]);
  });
  // Marks the lines as gone. Without this a second erase would invert them back onto the screen.
  CrossHairPoint[0] = CrossHairPoint[1] = CrossHairPoint[2] = kNoCrossHair;
}

void DrawCrossHairsAtCursor() {
  if (!ActiveDesign || !ActivePlanCanvas || !CrossHairOn()) return;
  POINT cursor{};
  GetCursorPos(&cursor);
  // Any other window under the cursor, such as a text box's edit window, keeps the crosshair from
  // being drawn.
  if (WindowFromPoint(cursor) != ActivePlanCanvas) return;
  WithXor([&](HDC dc) {
    POINT p = cursor;
    ScreenToClient(ActivePlanCanvas, &p);
    if (dc) DPtoLP(dc, &p, 1);
    // Grid snapping is off here whatever the tool; the next mouse move applies the tool's own
    // rule. Nothing old is removed either, so callers erase first, as OnPaint does.
    DrawSnappedCrossHair(dc, p, false);
  });
}

void NotePlanViewChange() {}

// The profile's step runs even when there is no active canvas to invalidate.
void InvalidatePlanView() {
  // A program's own first step (a companion's 3D view that repaints with every plan request).
  if (void (*step)() = CurrentPlanProfile().beforePlanRedraw) step();
  if (ActivePlanCanvas) InvalidateRect(ActivePlanCanvas, nullptr, FALSE);
}
