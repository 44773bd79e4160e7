#include "shell/plan_shell_services.h"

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
  } else if (LoadString(ResourceModule, (UINT)id, text, sizeof text) <= 0) {
    return;
  }
  ClearStatusBar();
  SetStatusBarText(text);
}

