#include "view3d/design_model.h"

bool Design3DRebuildPending = false;

// The 3D view is not built yet: the rebuild waits until it is.
void RebuildDesign3D() { Design3DRebuildPending = true; }

uint8_t SceneRenderPending = 0;
