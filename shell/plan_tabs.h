// The plan tabs of the design window: one tab per plan category, one of them current.
#pragma once

#include <cstdint>

// The current plan tab, 0 to 8 in plan order (foundation, floor, electrical, ... detail).
extern int32_t CurrentPlanTab;

// Makes the plan current when it is not already.
void SelectPlanTab(int32_t plan);

// Makes a plan current in the panes: the raised tab moves over it and only its object tool
// pane is shown.
void LayoutPlanTabs(int32_t oldPlan, int32_t newPlan);
// The object tool pane kind of a plan tab; 0 for a value outside 0 to 8.
int ObjectPaneKindOfPlan(int32_t plan);

// Brings the active design's visible-plan mask in line with the current plan tab.
void SelectPlanDisplayMask();
