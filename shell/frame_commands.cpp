// The frame's commands as far as the shell carries them out itself, and the design windows in
// their least form: a window holding an empty design.
#include <string>
#include <vector>

#include "core/design.h"
#include "files/design_file.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "shell/about.h"
#include "shell/frame.h"
#include "shell/preferences.h"
#include "shell/startup.h"

namespace {

std::vector<int> g_commands;
std::string g_lastOpen;

constexpr int kExitCommand = 1;
constexpr int kNewCommand = 2;
constexpr int kOpenPathCommand = 10;
constexpr int kAboutCommand = 5113;
constexpr int kCloseAllCommand = 9000;
constexpr int kCanvasId = 1;  // the plan canvas in a design window
constexpr int kDefaultViewPlacementCommand = 5321;

// The 3D view frame's default place: over the right part of the MDI client, a little lower
// than the plan's top, only moved.
void PlaceViewFrameByDefault(HWND frame) {
  if (!ViewFrameWindow || !MdiClientWindow) return;
  RECT f, m;
  GetClientRect(frame, &f);
  GetClientRect(MdiClientWindow, &m);
  const int w = m.right - m.left;
  int a = (int)(w / 2.0 - 31);
  if (ScreenWidth < 820) a -= 30;  // a narrow screen
  const int b = (int)(a * 0.7);
  const int width = m.right - m.left - a + 3 - (GetSystemMetrics(SM_CXVSCROLL) + 2);
  const int height = m.bottom - m.top - b - 3 - (GetSystemMetrics(SM_CYHSCROLL) + 2);
  MoveWindow(ViewFrameWindow, f.left + 24 + a, f.top + 29 + b, width, height, FALSE);
}

void TakeHandOver(LPARAM family) {
  if ((uint32_t)family != InstanceFamilyNumber()) return;
  char path[1024];
  ReadHandOverPath(path, sizeof path);
  if (std::string(path) == "empty") return;
  g_lastOpen = path;
  SaveHandOverPath("empty");
  OpenDesignInNewWindow(g_lastOpen.c_str());
}

}  // namespace

const std::vector<int>& RecordedFrameCommands() { return g_commands; }
void ClearRecordedFrameCommands() {
  g_commands.clear();
  g_lastOpen.clear();
}
const char* LastOpenRequest() { return g_lastOpen.c_str(); }

bool HandleFrameCommand(HWND frame, WPARAM wParam, LPARAM lParam) {
  int command = LOWORD(wParam);
  g_commands.push_back(command);
  switch (command) {
    case kExitCommand:
      PostMessage(frame, WM_CLOSE, 0, 0);
      return true;
    case kNewCommand:
      CreateNewDesignWindow();
      return true;
    case kOpenPathCommand:
      g_lastOpen = lParam ? reinterpret_cast<const char*>(lParam) : "";
      OpenDesignInNewWindow(g_lastOpen.c_str());
      return true;
    case kDefaultViewPlacementCommand:
      PlaceViewFrameByDefault(frame);
      return true;
    case kAboutCommand:
      ShowAboutDialog(frame);
      return true;
    case kCloseAllCommand:
      CloseAllDesignWindows();
      return true;
    case kHandOverCommand:
      TakeHandOver(lParam);
      return true;
    default:
      // The commands of the menus and of the other subsystems are recorded and taken as
      // handled; the window-list items and system commands go to the default handling.
      return command < 25000;
  }
}

BOOL CloseDesignWindowEnum(HWND child, LPARAM) {
  if (GetWindow(child, GW_OWNER)) return TRUE;
  if (!SendMessage(child, WM_QUERYENDSESSION, 0, 0)) return FALSE;
  SendMessage(MdiClientWindow, WM_MDIDESTROY, (WPARAM)child, 0);
  return TRUE;
}

namespace {
std::vector<HWND> DesignWindows() {
  std::vector<HWND> out;
  if (!MdiClientWindow) return out;
  for (HWND w = GetWindow(MdiClientWindow, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) out.push_back(w);
  return out;
}
}  // namespace

int DesignWindowCount() { return (int)DesignWindows().size(); }

bool CloseAllDesignWindows() {
  for (HWND w : DesignWindows())
    if (IsWindow(w) && !CloseDesignWindowEnum(w, 0)) break;
  return DesignWindowCount() == 0;
}

bool CreateNewDesignWindow() {
  if (!MdiClientWindow) return false;
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  if (!design) return false;
  MDICREATESTRUCT mcs{};
  mcs.szClass = "DocumentClass";
  mcs.szTitle = "Untitled";
  mcs.hOwner = ProgramInstance;
  mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
  mcs.style = WS_VISIBLE | WS_MAXIMIZE;
  mcs.lParam = (LPARAM)design;
  HWND window = (HWND)SendMessage(MdiClientWindow, WM_MDICREATE, 0, (LPARAM)&mcs);
  if (!window) {
    FreeDesignRecord(design);
    return false;
  }
  ActiveDesign = design;
  return true;
}

bool OpenDesignInNewWindow(const char* path) {
  if (!path || !*path || !CreateNewDesignWindow()) return false;
  HWND window = (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0);
  if (!ReadDesignFile(path)) {
    // The reader has told the user what was wrong; the empty window goes again.
    SendMessage(MdiClientWindow, WM_MDIDESTROY, (WPARAM)window, 0);
    return false;
  }
  std::string title = path;
  size_t slash = title.find_last_of("\\/");
  if (slash != std::string::npos) title.erase(0, slash + 1);
  SetWindowText(window, title.c_str());
  if (HWND canvas = GetDlgItem(window, kCanvasId)) InvalidateRect(canvas, nullptr, TRUE);
  return true;
}

LRESULT DocumentWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
      auto* mcs = cs ? reinterpret_cast<MDICREATESTRUCT*>(cs->lpCreateParams) : nullptr;
      if (!mcs) break;
      SetWindowLongPtr(window, 0, mcs->lParam);
      RECT rc;
      GetClientRect(window, &rc);
      HWND canvas = CreatePlanCanvas(window, reinterpret_cast<DesignRecord*>(mcs->lParam), 0, 0, rc.right, rc.bottom);
      if (canvas) ActivePlanCanvas = canvas;
      break;
    }
    case WM_SIZE:
      if (HWND canvas = GetDlgItem(window, kCanvasId)) MoveWindow(canvas, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      break;
    case WM_DESTROY:
      // The design window owns its design: the canvas lets go of it first.
      if (HWND canvas = GetDlgItem(window, kCanvasId)) {
        SetWindowLongPtr(canvas, 0, 0);
        if (ActivePlanCanvas == canvas) ActivePlanCanvas = nullptr;
      }
      break;
    case WM_QUERYENDSESSION:
      return 1;
    case WM_MDIACTIVATE:
      if ((HWND)lParam == window) {
        ActiveDesign = reinterpret_cast<DesignRecord*>(GetWindowLongPtr(window, 0));
        if (HWND canvas = GetDlgItem(window, kCanvasId)) ActivePlanCanvas = canvas;
      }
      break;
    case WM_NCDESTROY: {
      auto* design = reinterpret_cast<DesignRecord*>(GetWindowLongPtr(window, 0));
      SetWindowLongPtr(window, 0, 0);
      if (design) FreeDesignRecord(design);
      break;
    }
    default:
      break;
  }
  return DefMDIChildProc(window, message, wParam, lParam);
}
