#include "shell/plan_tabs.h"

int32_t CurrentPlanTab = 1;

// The tab strip itself is not drawn yet, so making a plan current has nothing to lay out.
void SelectPlanTab(int32_t plan) {
  if (plan != CurrentPlanTab) CurrentPlanTab = plan;
}

// The per-tab display masks are not kept yet: the design keeps the mask it has.
void SelectPlanDisplayMask() {}
