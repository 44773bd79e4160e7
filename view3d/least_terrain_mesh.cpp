#include "view3d/least_terrain_mesh.h"

// Topography objects' meshes are not drawn in the final render yet.
void DrawTerrainMesh(RenderItem*) {}
