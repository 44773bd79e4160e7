// Mirroring of objects in the current view.
#pragma once

struct ObjectRecord;

// The centre of a flip on the view's first and second axis; the flip command sets it to the
// centre of the selection's 3D box.
extern float FlipCentre[2];

// Mirrors the object's selected points about FlipCentre on the view's first axis (flag set) or
// its second axis; walls also exchange the materials and colours of their two faces.
void FlipObjectTree(ObjectRecord* object, bool firstAxis);
