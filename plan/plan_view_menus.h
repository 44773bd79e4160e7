// The plan's pop-up menus where no object is involved: the view menu and the ruler's menu. What a
// double click does to an object is the tools' (tools/plan_double_click.h).
#pragma once

#include "platform/wintypes.h"

// The full form follows a right press on nothing and sends the choice to the frame; the short
// form follows a right press on a point or edge without an object and lets the menu post it.
enum class PlanViewMenuForm { Full, Short };
// `at` is the screen point of the press, where the menu opens.
void ShowPlanViewMenu(PlanViewMenuForm form, POINT at);
// The ruler's one-item menu at the cursor: "Hide Measurix".
void ShowMeasurixMenu();
