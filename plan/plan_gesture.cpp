#include "plan/plan_gesture.h"

PlanGesture ThePlanGesture;

void ResetPlanGesture() { ThePlanGesture = PlanGesture{}; }
