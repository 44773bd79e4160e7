// Wall geometry: the body band, the top piece of every segment and the footing outline of an
// exterior wall, all generated from the wall's centre line and its stored parameters.
#pragma once

struct LayerRecord;
struct ObjectRecord;
struct OutlinePoint;

// Frees the wall's generated parts and builds them again from its outline; recomputes its 3D
// box. Returns the wall; anything but a wall is returned untouched.
ObjectRecord* RebuildWall(ObjectRecord* wall);
// The two-row body (kind 10 closed, 11 open, subtype 140), detached and linked back to the wall.
ObjectRecord* BuildWallBody(ObjectRecord* wall);
// Appends the top pieces of every segment to the wall's part chain.
void BuildWallGeometry(ObjectRecord* wall);
// One top piece (kind and subtype 190) from four (x, y, z) corners: side 1 start, side 1 end,
// side 2 end, side 2 start.
ObjectRecord* AddWallSegmentPart(ObjectRecord* wall, OutlinePoint* start, const float* c1, const float* c2,
                                 const float* c3, const float* c4);
// The footing band (kind 113) of an exterior wall, detached.
ObjectRecord* BuildWallFootingOutline(ObjectRecord* wall);
// RebuildWall on every object of a shown floor; on every floor of the chain.
void RebuildWallsOfLevel(LayerRecord* floor);
void RebuildWallsOfAllLevels(LayerRecord* first);
