// The per-object bodies of the move, resize, skew and rotate operations (6000-6003) that the edit
// tools, the arrow-key rotation, Align to Grid and the placement routines end in. Each changes only
// the object's selected, unlocked points, only on the two axes of the draw plane (front x, y;
// floor x, z; side z, y; any other plane changes no point), keeps the curve handles consistent with
// the moved positions, and then recomputes the whole object: its view rectangle and 3D box, its
// texture mapping and its row values. The one-point maths is the engine's (core/geometry/transforms.h).
#pragma once

#include "apps/shapewright/model/model_records.h"
#include "core/geometry/transforms.h"

// The parameter record of operations 6000-6003, the engine's transform block of 16 floats: the
// move's offset (x, y, z, of which the draw plane takes two), the resize's factors, the rotation's
// angle in radians, the centre (of resize and rotation; the fixed base corner of the skew), and
// the skew's old and new corner.
using PointTransformRecord = TransformParams;

// Nothing for a null object or record, or without an active design and its settings.
void MoveSelectedModelPoints(ModelObject* object, const PointTransformRecord* record);
void ResizeObjectOutlineForModeller(ModelObject* object, const PointTransformRecord* record);
void SkewSelectedModelPoints(ModelObject* object, const PointTransformRecord* record);
void RotateSelectedModelPoints(ModelObject* object, const PointTransformRecord* record);

// The active design's draw plane: 1 front, 2 floor, 3 side (2 without settings). Its axes are
// the engine's view axes (ViewAxesOf).
int16_t ActiveDrawPlane();

// A model point (unzoomed) as the design view shows it: x, y in logical view units and the depth,
// through the view projection with the zoom and, when on, the perspective. The drawing, the hit
// tests, the point conversion and the band selection share it.
void ProjectModelPointToView(const float point[3], float view[3]);
// A point of the design view (logical units) on the snap grid of the settings' snap spacing, in
// zoomed units; false without settings or with a spacing of nothing.
bool SnapViewPointToGrid(const ModelSettings* settings, int32_t viewX, int32_t viewY, float* outX, float* outY);
