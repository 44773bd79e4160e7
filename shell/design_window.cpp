// The design windows: one MDI child a design, holding its plan canvas.
#include "shell/design_window.h"

#include <string>
#include <vector>

#include "core/design.h"
#include "files/design_file.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

namespace {
constexpr int kCanvasId = 1;  // the plan canvas in a design window
}  // namespace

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
  SetWindowText(window, ("Untitled" + std::to_string(UntitledCounter++)).c_str());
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

void UpdateSegmentIndicator() {}
