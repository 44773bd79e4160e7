// Placing objects that arrive from outside the design views (an imported model, a library
// object, pasted objects): they are moved as a whole through the operation door's move (6000),
// which moves the selected, unlocked points on the draw plane's two axes. And the facing sign of
// an object, the winding of its outline that the 3D view reads for capped meshes.
#pragma once

#include "apps/shapewright/model/model_records.h"

// Each clears `rect` to zeros, does nothing more without a design with settings and a first
// layer, moves the objects (all, or the selected ones) and then stores in `rect` their view box.
// The 3D box B of the objects is taken over the visible layers, each bound rounded.
//
// Centres B on the working volume's whole-unit centre in x and z (so in the front plane only in
// x, in the side plane only in z).
void CenterObjectsInWorkArea(uint8_t selectedOnly, ModelViewRect* rect);
// Pasted objects: centred on the working volume's centre plus the view origin (unzoomed), on the
// draw plane's two axes; the vertical centre is 0.
void CenterPastedObjects(uint8_t selectedOnly, ModelViewRect* rect);
// Sets the objects on the floor: moved by minus the largest y of B, whatever the draw plane.
void DropObjectsToFloor(uint8_t selectedOnly, ModelViewRect* rect);

// The facing from the plane through the positions of the first three points: false, and with
// `store` a facing of -1, when the plane's normal has a positive z; otherwise true and +1. True,
// nothing changed, for a null object or one of fewer than three points.
bool SetFacingFromFirstPoints(ModelObject* object, uint8_t store);
// For a capped, closed object of more than two points and more than one row: the facing from the
// first three points as the view shows them (-1 when the normal's z in view space is positive,
// else +1). Then the same for each member, at every depth.
void UpdateObjectFacing(ModelObject* object);

// Moves the object and its members vertically so that its lowest point (the largest y, model y
// growing downwards) lies at `elevation`, a height in the design's unit; their extents follow.
// Nothing without settings or points; true when the object moved.
bool SetObjectElevation(float elevation, ModelObject* object, const ModelSettings* settings);
