#include "view3d/window/camera_drags.h"

uint8_t PlanCameraNavigating = 0;
uint8_t View3DRedrawPending = 0;

// Least forms: nothing is dragged.
void DragViewpointInPlan(HWND) {}
void DragViewDirectionInPlan(HWND) {}
