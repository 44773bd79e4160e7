#include "plan/plan_canvas.h"

HWND ActivePlanCanvas = nullptr;

void NotePlanViewChange() {}

// Nothing to repaint until the plan canvas exists.
void InvalidatePlanView() {}

float PlanScrollOffsets[2] = {0.0f, 0.0f};
