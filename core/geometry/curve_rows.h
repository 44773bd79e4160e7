// Curved outlines and rows.
//
// A curved edge is stored in its two end points: the start point's out-handle and the end
// point's in-handle are tangents (relative to the points), and the edge is the cubic Hermite
// curve between the two positions with these tangents. Both handles zero: a straight edge.
//
// An outline of R rows holds R consecutive runs of equally many points (row 1 first). Row
// objects (walls, fences, railings, decks, ...) keep in every point its distance along the
// row and the row's length, for their builders and texture mapping.
#pragma once

#include <cstdint>

struct ObjectRecord;
struct OutlinePoint;

// While set (by the custom ceiling builder around its flattening), an object that has an edge
// flattened gets interior flag 1.
extern uint8_t MarkFlattenedObjects;

// Handles of every point with two neighbours (a closed outline wraps), on the two axes of the
// current view: in = out = tension x (successor - predecessor). The first and last points of an
// open outline keep theirs.
void ComputeCurveHandles(ObjectRecord* object);
// The same for the selected points only.
void ComputeSelectedCurveHandles(ObjectRecord* object);
void ClearCurveHandles(ObjectRecord* object);
void ClearSelectedPointHandles(ObjectRecord* object);
// Property lines, edgings, ground fills, areas, staircases and railings get their handles
// computed (or cleared); every other object is deselected with redraw.
void SmoothOrDeselectAfterEdit(ObjectRecord* object);
void StraightenOrDeselectAfterEdit(ObjectRecord* object);

// Replaces every curved edge (and the closing edge of a closed outline) by straight points.
void FlattenObjectCurves(ObjectRecord* object);
// The same at a resolution of its own (the curve steps of opening shapes, trims or cut-outs), the
// design's curve steps kept as they were.
void FlattenObjectCurvesWithSteps(ObjectRecord* object, int16_t steps);
// Replaces the curved edge from start to end by curve-step-count - 1 sampled points (kind 9),
// at least 1; a straight edge is left alone. When a point cannot be made the edge stays as it
// was.
void FlattenCurvedEdge(ObjectRecord* object, OutlinePoint* start, OutlinePoint* end);

// Stores the distance along the row and the row length in every point of an object of two or
// more rows: rows 1 and 2 carry the first row's values, later rows the third row's.
void AssignRowValuesToPoints(ObjectRecord* object);
// The same for an outline of any number of points, with lists of the rows (what the above does
// for one of more than a few).
void AssignRowValuesToManyPoints(ObjectRecord* object);
// Length of the first row, or of the third when the flag is set and there are exactly 3 rows;
// the closing edge counts for a closed outline. 0 for fewer than 2 rows or 2 points a row.
float RowLength(const ObjectRecord* object, bool thirdRow);
// The length of the first k edges of the row (k from 0); 0 for k 0 or when the row has fewer
// than k edges.
float DistanceAlongRow(const ObjectRecord* object, int32_t k, bool thirdRow);
// Length of the edge sampled at the curve step count (a straight edge measures its chord).
float PatchEdgeLength(const OutlinePoint* start, const OutlinePoint* end);
