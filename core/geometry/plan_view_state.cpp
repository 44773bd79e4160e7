/*
 * Starts the plan view's shared state with no canvas and no scrolling.
 */
#include "core/geometry/plan_view_state.h"

HWND ActivePlanCanvas = nullptr;
float PlanScrollOffsets[2] = {0.0f, 0.0f};
uint8_t NavigationFlag = 0;
