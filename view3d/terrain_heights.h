// The ground height under a plan point, from the active design's terrain height grid.
#pragma once

// The terrain height at plan point (x, z), negated as render-item vertices store heights (larger
// values are lower); 0 without a grid, design or settings. Inside the site the grid is
// interpolated bilinearly; in the strip beyond the last whole column or row a point takes the
// height of the last grid line (the larger of two where it lies on a line between them). A point
// beyond one edge of the site takes the height of that edge's grid line at its column or row; a
// point beyond two edges (a corner), or on the site's corner lines, gets 0.
float GetTerrainHeightAt(float x, float z);

// True when there is no grid or every one of its heights is zero (-0.0 included).
bool IsTerrainFlat();

struct DesignSettings;

// The parts of the site that the terrain grid's cells leave uncovered, where the program draws
// ground beyond the grid: at most two rectangles {xMin, zMin, xMax, zMax}, right of the grid
// (the site's whole depth) and below it (the grid's width). The grid starts at the site's left
// and top edges and steps by the whole cell size. Their count; 0 without a grid or settings.
int GroundBeyondGrid(const DesignSettings* settings, float rects[2][4]);

// The soil's walls on the site's edges where that ground beyond the grid meets them, flat at
// height 0: per edge (0 top, 1 left, 2 bottom, 3 right) the span {x0, z0, x1, z1} the grid's
// own border walls leave open, or false where the grid covers the edge or draws no ground beyond.
bool SoilWallBeyondGrid(const DesignSettings* settings, int edge, float span[4]);
