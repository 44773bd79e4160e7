#include "shell/plan_tabs.h"

#include "core/design.h"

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
