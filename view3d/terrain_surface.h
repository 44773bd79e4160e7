// The ground of the final render, drawn in immediate mode in the current rendering style.
#pragma once

void DrawTerrainSurface();
