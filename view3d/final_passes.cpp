#include "view3d/final_passes.h"

// Custom ceilings are not built yet: there are no ceiling items to draw.
void DrawCustomCeilings(RenderItem*, uint8_t) {}
