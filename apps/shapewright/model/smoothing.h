// Curve smoothing of the modeller's outlines: Smooth gives each selected point a pair of curve
// handles from its two neighbours (a cardinal spline whose tension is the settings' curve tension
// over ten), Unsmooth clears them again. A mesh is smoothed row by row, each row a run of its own;
// the first and last point of a run get handles only when the object is closed.
#pragma once

#include "apps/shapewright/model/model_records.h"

// The handles of the selected points: in = out = t (B - A), A and B the point's neighbours in its
// run, on the two axes of the plane the three points span best (the third axis keeps its values).
// The kind becomes 8 (closed) or 9 (open). Nothing without a design with settings, for an object
// without points, or when a run holds fewer than three points. An object of fewer than two rows,
// a `rows` of 0 included, is one run of all its points.
void SmoothModelObject(ModelObject* object);
// Every selected point's handles cleared, the kind 8 or 9 as for Smooth.
void UnsmoothModelObject(ModelObject* object);
