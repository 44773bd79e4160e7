// The frame's commands as far as the shell carries them out itself.
#include <string>
#include <vector>

#include "core/design.h"
#include "files/design_file.h"
#include "plan/plan_canvas.h"
#include "platform/ui/ui.h"
#include "shell/about.h"
#include "shell/design_window.h"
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

