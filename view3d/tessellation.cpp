#include "view3d/render_items.h"

// Until the drawers split faces into triangles the items keep their faces as built: every face
// is drawn as one polygon.
void TessellateRenderItemFaces(RenderItem*) {}
