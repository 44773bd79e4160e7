#include "shell/plan_shell_services.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <cstdio>

#include "core/localisation.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "shell/startup.h"
#include "shell/status_bar.h"

PlanKeyDownCall LastPlanKeyDown;
int32_t StatusHelpShown = kDefaultStatusHelp;
int PendingRedrawFlushes = 0;

void HandlePlanKeyDown(WPARAM wParam, LPARAM lParam) {
  ++LastPlanKeyDown.count;
  LastPlanKeyDown.wParam = wParam;
  LastPlanKeyDown.lParam = lParam;
}

void ShowStatusHelp(int32_t id) {
  if (id == StatusHelpShown) return;
  StatusHelpShown = id;
  if (!StatusBarWindow) return;
  char text[256] = "";
  if (id == kDefaultStatusHelp) {
    snprintf(text, sizeof text, "%s", LookupUiText("Press F1 for Help"));
  } else if (id == kBarHoverStatusHelp) {
    GetStatusTextMinus3(text, sizeof text);
  } else if (id == kPaletteEntryStatusHelp) {
    GetStatusTextMinus4(text, sizeof text);
  } else if (LoadString(ResourceModule, (UINT)id, text, sizeof text) <= 0) {
    return;
  }
  if (!text[0]) return;
  ClearStatusBar();
  SetStatusBarText(text);
}

namespace {
std::string g_barHoverText, g_paletteEntryText;

int CopyStatusText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  const int length = (int)std::min<size_t>(text.size(), (size_t)size - 1);
  std::memcpy(buffer, text.data(), (size_t)length);
  buffer[length] = 0;
  return length;
}
}  // namespace

void SetStatusTextMinus3(const char* text) { g_barHoverText = text ? text : ""; }
void SetStatusTextMinus4(const char* text) { g_paletteEntryText = text ? text : ""; }
int GetStatusTextMinus3(char* buffer, int size) { return CopyStatusText(g_barHoverText, buffer, size); }
int GetStatusTextMinus4(char* buffer, int size) { return CopyStatusText(g_paletteEntryText, buffer, size); }

