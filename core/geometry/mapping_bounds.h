// Surface mapping: every object carries a mapping plane (1 x-y, 2 x-z, 3 z-y), a mapping
// rectangle in that plane (minimum v, minimum u, maximum v, maximum u, kept twice) and in each
// point its u and v in that rectangle, 0 to 1.
#pragma once

struct ObjectRecord;

// Recomputes the plane, both rectangles and every point's u and v from the first row. Most
// objects take the coordinate plane across their thinnest extent; wall bodies of some subtypes
// and a few sloped kinds are measured in a frame turned to one of their edges (and turned
// back afterwards). Nothing without an active design with settings, for a null object, one
// of fewer than 1 row or one without points.
void ComputeOutlineBounds(ObjectRecord* object);
