#include "view3d/terrain_surface.h"

#include "view3d/environment_lists.h"

// Until the final render's own ground drawing exists, the interactive view's terrain stands in.
void DrawTerrainSurface() { CompileTerrainList(); }
