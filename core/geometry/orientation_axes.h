// The two coordinates that the current view orientation shows.
#pragma once

// Indexes in (x, y, z) of the view's first and second axis: front x and y, plan x and z, side
// z and y. False (nothing written) without an active design with settings or for another
// orientation.
bool ViewAxes(int* first, int* second);
// The index of the axis across the view (z in front, y in plan, x in side views), or -1.
int AcrossViewAxis();
