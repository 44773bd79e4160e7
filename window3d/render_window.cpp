/*
 * Turns the messages of the 3D view's window into drawing, picking and camera movement.
 * RenderWindowProc hands them to the handlers above it: creation makes the GL context and quadric,
 * painting renders when the scene changed or the profile demands it and then shows the saved
 * image, and a button press picks or navigates depending on the active tool. The handlers share
 * the context, window handles and tool state through globals, so a null RenderContext reduces
 * painting to validating the window.
 */
#include "window3d/render_window.h"

#include <algorithm>

#include "core/program/tool_ids.h"
#include "core/records/design.h"
#include "core/program/profile/view3d.h"
#include "core/text/localisation.h"
#include "core/program/tool_state.h"
#include "tools/plan_buttons.h"
#include "platform/gl/gl.h"
#include "platform/ui/cursor.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"
#include "services/vivascope_status_bar.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/shell_requests.h"
#include "services/status_bar.h"
#include "services/program_services.h"
#include "services/vivascope_status_bar.h"
#include "tools/plan_drag_protocol.h"
#include "view3d/design_model.h"
#include "view3d/sun_shading.h"
#include "window3d/render_window_services.h"
#include "services/view3d_window.h"
#include "services/view_services.h"
#include "core/program/command_ids.h"

HGLRC RenderContext = nullptr;

namespace {

// With either of these two tools active a left press picks and a right press leaves the tool; with
// other tools a press navigates.
constexpr int32_t kSelectIn3DTool = kToolView3dSelect;
constexpr int32_t kEyeDropperTool = kToolView3dFindApplied;

// These are requests: ChoosePixelFormat returns the nearest format it finds, so the buffers
// obtained can differ from the sizes named here.
PIXELFORMATDESCRIPTOR RenderPixelFormat() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cAccumBits = 32;
  pfd.cDepthBits = 32;
  pfd.cStencilBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  return pfd;
}

// The English text doubles as the lookup key, so rewording a message here also changes what
// LookupUiText is asked for.
void ReportGlError(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText("OpenGL Error"), MB_OK);
}

void OnCreate(HWND window) {
  // Both handles are set before the profile's step and the context creation, so code called from
  // there already finds the window.
  View3DWindow = VivascopeRenderWindow = window;
  if (const auto step = CurrentView3DProfile().renderWindowCreated) step();
  UpdateSunDirection();
  RenderContext = CreateRenderWindowContext(window);
  // The quadric is made only along with a context, matching OnDestroy, which frees it only when
  // there is one.
  if (RenderContext) RenderQuadric = gluNewQuadric();
}

void OnDestroy(HWND window) {
  if (RenderContext && window) {
    if (RenderQuadric) gluDeleteQuadric(RenderQuadric);
    RenderQuadric = nullptr;
    // The context is released from the thread before it is deleted, and the quadric goes first,
    // while the context still exists.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(RenderContext);
    RenderContext = nullptr;
  }
  // A handle is cleared only if it still names this window, so one that has since been set to
  // another window survives.
  if (View3DWindow == window) View3DWindow = nullptr;
  if (VivascopeRenderWindow == window) VivascopeRenderWindow = nullptr;
}

void OnPaint(HWND window) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a context, because they validate the update region;
  // otherwise Windows would keep sending WM_PAINT.
  BeginPaint(window, &ps);
  if (RenderContext) {
    if (SceneChanged || CurrentView3DProfile().renderWindowPaintsAlways) {
      RenderScene();
      SceneChanged = 0;
    }
    BlitSavedRenderImage();
  }
  EndPaint(window, &ps);
}

POINT MessagePoint(HWND window, LPARAM lParam) {
  // The signed casts keep points left of or above the client area negative: a low word of 0xFFFB
  // gives -5, not 65531.
  POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  if (HDC dc = GetDC(window)) {
    DPtoLP(dc, &p, 1);
    ReleaseDC(window, dc);
  }
  return p;
}

void PickWithWaitCursor(HWND window, POINT p, bool select) {
  HCURSOR old = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  SetCapture(window);
  if (select) SelectObjectIn3DView(p.x, p.y);
  else PickMaterialIn3DView(p.x, p.y);
  ReleaseCapture();
  SetCursor(old);
}

void Navigate(HWND window) {
  // Navigating with a button held switches the design out of its orthographic view; the setting
  // stays off after the drag.
  if (AnyMouseButtonDown() && ActiveDesign && ActiveDesign->settings) ActiveDesign->settings->orthographicView = 0;
  // The flag and the capture span the whole loop, which runs inside this call, so both are undone
  // only once navigation has ended.
  PlanDragInProgress = 1;
  SetCapture(window);
  if (const auto loop = CurrentView3DProfile().navigationLoop) loop();
  else NavigateByMouseDrag();
  PlanDragInProgress = 0;
  ReleaseCapture();
}

void OnButtonDown(HWND window, LPARAM lParam, bool right) {
  if (right) {
    // A right click counts only while a button is held (it turns a navigation drag around).
    if (!AnyMouseButtonDown()) return;
    // The press is not used up by the flip: it goes on below and leaves a picking tool or enters
    // Navigate again.
    VerticalMoveReversed = VerticalMoveReversed ? 0 : 1;
  }
  if (const auto step = CurrentView3DProfile().beforeRenderWindowPress) step();
  // A press in the view takes the keyboard to it, as a press in the plan takes it to the plan:
  // the arrow keys then move the camera even while the pointer rests on a pane beside it.
  SetFocus(window);
  ReadConstraintKeys();
  const POINT p = MessagePoint(window, lParam);
  if (ActiveToolId == kSelectIn3DTool || ActiveToolId == kEyeDropperTool) {
    if (right) RevertToSelectTool(0);
    else PickWithWaitCursor(window, p, ActiveToolId == kSelectIn3DTool);
    return;
  }
  Navigate(window);
}

// With the eye-dropper and Shift, the colour under the cursor fills the 3D view's status bar.
void OnMouseMove(HWND window, LPARAM lParam, bool clientArea) {
  bool shown = false;
  if (ActiveToolId == kEyeDropperTool && (GetKeyState(VK_SHIFT) & 0x8000)) {
    RECT rc;
    GetClientRect(window, &rc);
    POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    // WM_NCMOUSEMOVE carries screen coordinates, WM_MOUSEMOVE client ones, so only the former are
    // converted.
    if (!clientArea) ScreenToClient(window, &p);
    // The outermost pixel on each side is left out: in a client area 200 wide, x runs from 1 to
    // 198.
    if (p.x > rc.left && p.x < rc.right - 1 && p.y > rc.top && p.y < rc.bottom - 1) {
      if (HDC dc = GetDC(window)) {
        FillVivascopeStatusBar(GetPixel(dc, p.x, p.y));
        ReleaseDC(window, dc);
        shown = true;
      }
    }
  }
  // Any move that shows no colour clears the bar, so releasing Shift or changing tool takes effect
  // at the next mouse move.
  if (!shown) ClearVivascopeStatusBar();
  FlushPendingRedraws();
}

}  // namespace

HGLRC CreateRenderWindowContext(HWND window) {
  HDC dc = window ? GetDC(window) : nullptr;
  if (!dc) return nullptr;
  const PIXELFORMATDESCRIPTOR pfd = RenderPixelFormat();
  const int format = ChoosePixelFormat(dc, &pfd);
  // Without a pixel format no context can be made: one message, then no GL.
  if (format == 0) {
    ReportGlError("ChoosePixelFormat failed");
    ReleaseDC(window, dc);
    return nullptr;
  }
  HGLRC context = nullptr;
  // If this fails, context stays null and the second message below reports it.
  if (SetPixelFormat(dc, format, &pfd)) {
    if (CurrentView3DProfile().renderContextOffscreen) {
      RECT client{};
      GetClientRect(window, &client);
      // The client rectangle starts at 0,0, so right and bottom are its size; a window still 0 by
      // 0 gets a 1 by 1 context.
      context = CreateOffscreenGLContext(std::max(1, int(client.right)), std::max(1, int(client.bottom)));
      if (context) MakeOffscreenGLContextCurrent(context);
    } else if ((context = wglCreateContext(dc))) {
      wglMakeCurrent(dc, context);
    }
  }
  if (!context) ReportGlError("OpenGL failed to create the rendering context");
  ReleaseDC(window, dc);
  return context;
}

LRESULT RenderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(window);
      return 0;
    case WM_DESTROY:
      OnDestroy(window);
      return 0;
    case WM_PAINT:
      // With no update region there is nothing to repaint, and OnPaint is skipped.
      if (GetUpdateRect(window, nullptr, FALSE)) OnPaint(window);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(window, lParam, false);
      return 0;
    case WM_RBUTTONDOWN:
      OnButtonDown(window, lParam, true);
      return 0;
    case WM_MBUTTONDBLCLK:
      if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, kCmd3DReset, 0);
      return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      OnMouseMove(window, lParam, message == WM_MOUSEMOVE);
      // Moves go on to DefWindowProc, which still has to handle those over the frame and caption.
      break;
    case WM_KEYDOWN:
      HandlePlanKeyDown(wParam, lParam);
      return 0;
    case WM_KEYUP:
      HandleShiftKeyUp(static_cast<int>(wParam));
      return 0;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}


void ViewerPositionHook(float, float, float) {}
