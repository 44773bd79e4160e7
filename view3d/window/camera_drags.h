// Dragging the 3D camera's marker in the plan: the camera point and its view direction.
#pragma once

#include "platform/wintypes.h"

#include <cstdint>

// Set while the camera is being dragged in the plan.
extern uint8_t PlanCameraNavigating;
// Set when the 3D view must be drawn again before it is next shown.
extern uint8_t View3DRedrawPending;

// Least forms: the camera drags are not built yet; the camera stays where it is.
void DragViewpointInPlan(HWND canvas);
void DragViewDirectionInPlan(HWND canvas);
