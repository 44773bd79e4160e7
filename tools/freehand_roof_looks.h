// What every freehand roof a plan tool makes starts with.
#pragma once

struct ObjectRecord;

// Closed, of the pitch given, facing sign 0 (its elevation is its lowest point), a red outline,
// surface material 1255 on a light grey, the fascia colour 57311, 52685, 46517, material 4 in
// its own colour and the first three texture-scale pairs at 100, 100.
void GiveFreehandRoofLooks(ObjectRecord* roof, float pitch);
