#include "window3d/render_window_services.h"

int32_t PlanDragInProgress = 0;
uint8_t VerticalMoveReversed = 0;

