#include "shell/plan_tabs.h"

#include "core/design.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"

int32_t CurrentPlanTab = 1;

// The tab strip itself is not drawn yet, so making a plan current has nothing to lay out.
void SelectPlanTab(int32_t plan) {
  if (plan != CurrentPlanTab) CurrentPlanTab = plan;
}

void SelectPlanDisplayMask() {
  DesignSettings* s = ActiveSettings();
  if (!s || CurrentPlanTab < 0 || CurrentPlanTab > 8) return;
  s->visiblePlans = s->planDisplayMasks[CurrentPlanTab];
  s->currentPlan = 1u << CurrentPlanTab;
}

int ObjectPaneKindOfPlan(int32_t plan) {
  // Deck and landscape swap places against the pane order.
  static const int kinds[9] = {10, 11, 12, 13, 14, 15, 17, 16, 18};
  return plan >= 0 && plan <= 8 ? kinds[plan] : 0;
}

void LayoutPlanTabs(int32_t, int32_t newPlan) {
  if (newPlan < 0 || newPlan > 8) return;
  CurrentPlanTab = newPlan;
  if (FrameWindow && ToolTabWindows[1]) {
    RECT rc;
    GetClientRect(FrameWindow, &rc);
    MoveWindow(ToolTabWindows[1], rc.left + 59 * newPlan + 23, rc.top + 2, 65, 21, TRUE);
  }
  for (int plan = 0; plan <= 8; ++plan)
    if (HWND pane = ToolWindowOfKind(ObjectPaneKindOfPlan(plan)))
      ShowWindow(pane, plan == newPlan ? SW_SHOW : SW_HIDE);
}
