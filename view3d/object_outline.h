// Plan-point tests against an object's outline.
#pragma once

struct ObjectRecord;

// True when the plan point (x, z) lies inside the object's 3D box in x and z (bounds included)
// and inside the polygon of its outline points.
bool IsPointInObjectOutline(float x, float z, const ObjectRecord* object);
