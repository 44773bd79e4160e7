#include "shell/plan_shell_services.h"

#include "files/plan_output.h"
#include "platform/ui/ui.h"

#include <cstring>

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

void FlushPendingRedraws() { ++PendingRedrawFlushes; }

void MovePenTo(HDC dc, int x, int y) {
  if (dc) MoveToEx(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), nullptr);
}

void DrawTextAtPen(HDC dc, const char* text) {
  HDC target = PlanPrintState.printing && PlanPrintState.printDC ? PlanPrintState.printDC : dc;
  if (!target || !text) return;
  const UINT align = SetTextAlign(target, TA_UPDATECP | TA_BASELINE);
  const int mode = SetBkMode(target, TRANSPARENT);
  TextOut(target, 0, 0, text, static_cast<int>(std::strlen(text)));
  SetBkMode(target, mode);
  SetTextAlign(target, align);
}
