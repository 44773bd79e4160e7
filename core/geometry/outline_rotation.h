// Turning an outline in the plan, whatever the view orientation.
#pragma once

struct ObjectRecord;

// Turns every point of the object on x and z by the angle (radians, counter-clockwise as seen
// on screen): positions about (centreX, centreZ), non-zero handles about zero. Then the view
// rectangle and the 3D box are recomputed; nothing else of the object changes.
void RotateOutlineInPlan(ObjectRecord* object, float angle, float centreX, float centreZ);
