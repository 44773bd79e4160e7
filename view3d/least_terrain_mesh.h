// The grid mesh of a topography object in the final render.
#pragma once

struct RenderItem;

void DrawTerrainMesh(RenderItem* item);
