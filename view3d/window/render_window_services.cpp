#include "view3d/window/render_window_services.h"

int32_t PlanDragInProgress = 0;
uint8_t VerticalMoveReversed = 0;

// 3D picking is not written yet: nothing is found.
bool SelectObjectIn3DView(int, int) { return false; }

// 3D picking is not written yet: nothing is found.
void PickMaterialIn3DView(int, int) {}
