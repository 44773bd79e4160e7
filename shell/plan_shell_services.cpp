#include "shell/plan_shell_services.h"

#include "platform/ui/ui.h"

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
}

