// The opening and trim services that sweep profiles: the opening's shape object, its attachment,
// profile sweeps along a path and along a wall face, and the measures of profiles and trims.
#pragma once

#include <cstdint>

#include "core/records/object.h"  // TemporaryObjectIds

struct DesignSettings;
struct ObjectRecord;
struct OpeningData;
struct OutlinePoint;
struct OutlineVertex;
struct WallSideRecord;

// The opening's outline (n cut vertices) brought into its own frame as a detached detail object
// (kind 29, on no floor), kept in the opening's first part-list slot; the shape object it
// replaces there is freed. Never for the custom styles 512 and 626, whose slot holds their model.
// Returns the object, null when it could not be made.
ObjectRecord* CreateProfileShapeObject(OpeningData* opening, const OutlineVertex* vertices, int n, float angle,
                                       float floorOffset, const float* centre, int side);
// Frees the shape object in the opening's first part-list slot (not the custom models' parts).
void FreeProfileShapeObject(OpeningData* opening);
// The faces that line the opening's hole through the wall, one per edge of each of its cut shapes
// (flattened; a door's threshold edge left open), kind 3, with side 1's look (side 2's when side 2
// alone has a trim) by reference; scaled to the opening when asked (the custom styles); `offset`
// adds to the elevation. Each face is a render item of the object being rebuilt.
void BuildOpeningRevealFaces(OpeningData* opening, float angle, float offset, uint8_t scaleToOpening);
// The trim profile (n points: from point 0, a point's across distance is its z difference and its
// depth its x difference) swept round the path (a cut shape in the opening's frame, flattened and
// scaled by the caller, which it leaves as it is) on the front face of the wall (kind 1, side 1's
// look) or the back (kind 2, side 2's; the depth negated): one band of faces for each pair of
// profile points. Without a record the neutral look (material 2203, white).
void BuildOpeningTrimSweep(OpeningData* opening, ObjectRecord* path, const float* profile, int n, float angle,
                           float centreX, float centreY, float centreZ, float halfThickness, float elevation,
                           uint8_t back);
// The path offset outward by each profile point's across distance (a copy per point from 1 on,
// chained by next, the path itself last; a copy that cannot be made is left out) and the depth
// of each point in `depths` (n floats, the last 0). Null without profile, path or table, or for
// fewer than three points.
ObjectRecord* BuildTrimOffsetPaths(int n, const float* profile, ObjectRecord* path, float* depths);
// The bands between each two neighbouring paths of the chain.
void BuildTrimSweepFaces(OpeningData* opening, ObjectRecord* chain, ObjectRecord* path, const float* depths,
                         float angle, float centreX, float centreY, float centreZ, float halfThickness,
                         float elevation, uint8_t back);
// The minimum z minus the maximum z of the side's trim object (side two when side is not 0);
// 0 without one.
void MeasureAttachmentPartExtent(const OpeningData* opening, int side, float* value);
// The group the opening's render items report as their host: for a custom door or window (styles
// 512, 626) the parent of the first object of the first of its cut shapes, glazing, custom parts
// and four further lists whose first object has one; else the parent of its first generated part;
// else the object being rebuilt for the 3D view.
ObjectRecord* GetOpeningAttachmentGroup(const OpeningData* data);
