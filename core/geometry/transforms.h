// Geometric edits of existing objects in the plane of the current view: moving, scaling,
// skewing, rotating and mirroring outlines, the drag-preview forms of the same on one point,
// sizing and measuring an object in its own facing direction, Align To Grid and the rescale of
// the whole model after a plan-scale change.
//
// The view orientation (DesignSettings::viewOrientation) chooses the two coordinates a
// transform works on: 1 front (x, y), 2 plan (x, z), 3 side (z, y). Any other value leaves
// the points alone, but the object's extents are still refreshed.
#pragma once

#include "core/program/command_ids.h"

#include <cstdint>

struct ObjectRecord;

// The parameter block of the transform operations, 16 floats in this order.
struct TransformParams {
  float offset[3];     // move
  float scale[3];      // resize; 1.0 when not scaling
  float angle;         // rotate, radians
  float centre[3];     // rotation centre, scale anchor, skew base
  float oldCorner[3];  // skew: where the dragged corner was
  float newCorner[3];  // skew: where it is now
};
static_assert(sizeof(TransformParams) == 16 * sizeof(float));

// The pending transform of a plan drag, 11 floats in this order.
struct PointDragTransform {
  float oldPoint[3];
  float newPoint[3];
  float anchor[3];
  float startAngle;
  float currentAngle;  // radians
};
static_assert(sizeof(PointDragTransform) == 11 * sizeof(float));

// Flags of the drag-preview transforms.
inline constexpr int32_t kDragSelectedOnly = 0x100;  // only selected, unmarked points
inline constexpr int32_t kDragConstrain = 0x200;

// Command ids of the flips over the whole plan and of Align To Grid.
inline constexpr int32_t kFlipPlanHorizontal = kCmdEditFlipPlanHorizontal;
inline constexpr int32_t kFlipPlanVertical = kCmdEditFlipPlanVertical;
inline constexpr int32_t kAlignTopLeft = kCmdEditAlignTopLeft;
inline constexpr int32_t kAlignTopRight = kCmdEditAlignTopRight;
inline constexpr int32_t kAlignBottomRight = kCmdEditAlignBottomRight;
inline constexpr int32_t kAlignBottomLeft = kCmdEditAlignBottomLeft;
inline constexpr int32_t kAlignCentre = kCmdEditAlignCentre;

// The indexes (0 x, 1 y, 2 z) of the view's first and second axis; false for an unknown
// orientation.
bool ViewAxesOf(int16_t orientation, int* first, int* second);

// ----- object transforms (nothing for null arguments or without an active design's settings) -----
void MoveSelectedPoints(ObjectRecord* object, const TransformParams* params);
void MoveObjectTree(ObjectRecord* object, const TransformParams* params);
void ResizeObjectOutline(ObjectRecord* object, const TransformParams* params);
void ResizeObjectTree(ObjectRecord* object, const TransformParams* params);
void SkewObjectOutline(ObjectRecord* object, const TransformParams* params);
void RotateObjectTree(ObjectRecord* object, const TransformParams* params);
void RotateObjectSubtree(ObjectRecord* object, const TransformParams* params);
void RotateObjectTreeAbout(ObjectRecord* object, const TransformParams* params);
// 5363 mirrors the view's first axis about the design origin, any other command the second.
void FlipPointsAboutAxis(ObjectRecord* object, int32_t command);
// Every point turned on x and z whatever the view.
void RotateOutlineInPlan(ObjectRecord* object, const TransformParams* params);

// Each object of a sibling list in turn, selected for the call and deselected afterwards.
void MoveObjectList(ObjectRecord* first, const TransformParams* params);
void RotateObjectList(ObjectRecord* first, const TransformParams* params);
void FlipObjectList(ObjectRecord* first, int32_t command);
void NudgeObjectList(ObjectRecord* first, float distance, int direction);
// FlipPointsAboutAxis on each, without selecting.
void FlipPointsList(ObjectRecord* first, int32_t command);

// ----- object operations -----
bool IsMovableMeshObject(const ObjectRecord* object);
// Sizes in the design's unit (or percentages with the flag); an axis whose current size is 0
// cannot be scaled to a size and keeps its factor 1.
void ResizeObjectToSize(ObjectRecord* object, bool percent, float width, float height, float depth,
                        bool applyWidth, bool applyHeight, bool applyDepth);
// Box sizes in plan units, measured in the object's facing direction.
void MeasureObjectSize(ObjectRecord* object, float* width, float* height, float* depth);
void RotateObjectByDegrees(ObjectRecord* object, float degrees);
// Turns the object's selected points and its parts' by `degrees` about the plan point (x, z) and
// recomputes its extents (its 3D items are the caller's to rebuild). Nothing for 0 degrees.
void TurnObjectAboutPoint(ObjectRecord* object, float degrees, float x, float z);
void ShiftChildrenToBase(ObjectRecord* group, bool useMinimum);
void AlignSelectionToGrid(int32_t command);

// Rescales the active design's model after the plan scale changed from oldScale to newScale,
// about the view reference point. Nothing for a scale of 0 or without a design.
void ScaleAllObjects(float oldScale, float newScale);

// ----- drag preview on one point -----
struct OutlinePoint;
// A point as the drag previews see it: its position and handles (three floats each), whether the
// selected-only flag lets it change, and the two axes of the view (0 x, 1 y, 2 z). The plan's points
// and the modeller's share these routines.
struct DragPreviewPoint {
  float* position;
  float* inHandle;
  float* outHandle;
  bool takes;
  int a, b;
};
void MovePreviewPoint(const DragPreviewPoint& point, int32_t flags, const PointDragTransform* drag);
void ScalePreviewPoint(const DragPreviewPoint& point, int32_t flags, const PointDragTransform* drag);
void SkewPreviewPoint(const DragPreviewPoint& point, int32_t flags, const PointDragTransform* drag);
void RotatePreviewPoint(const DragPreviewPoint& point, int32_t flags, const PointDragTransform* drag);
// The same on a plan point, in the axes of the design's view orientation.
void MovePointInView(OutlinePoint* point, int32_t flags, const PointDragTransform* drag);
void ScalePointInView(OutlinePoint* point, int32_t flags, const PointDragTransform* drag);
void SkewPointInView(OutlinePoint* point, int32_t flags, const PointDragTransform* drag);
void RotatePointInView(OutlinePoint* point, int32_t flags, const PointDragTransform* drag);

// The resize, skew and rotation of the object transforms on one point, by the transform block, in
// the point's axes (the selected-only flag is the caller's): the resize scales a handle that is
// present (not zero on both axes) about zero and the position about the centre; the skew moves the
// position and the absolute points of the present handles by the dragged corner about the base
// (the centre), the handles kept relative to the new position; the rotation turns the present
// handles about zero and the position about the centre. The plan's objects and the modeller's
// points share them.
void ResizePointByParams(const DragPreviewPoint& point, const TransformParams* params);
void SkewPointByParams(const DragPreviewPoint& point, const TransformParams* params);
void RotatePointByParams(const DragPreviewPoint& point, const TransformParams* params);

// ----- two coordinates and scalars -----
void OffsetPoint2D(float* a, float* b, float da, float db);
void ScalePointAbout(float* a, float* b, float centreA, float centreB, float factorA, float factorB);
void SkewOffsets(float oldA, float oldB, float newA, float newB, float* a, float* b, float baseA, float baseB);
void RotatePointAboutCenter(float* a, float* b, float centreA, float centreB, float angle);
float CoordinateDelta(float from, float to);
float ScaleRatioFromAnchor(float oldValue, float newValue, float anchor);
float AngleDifference(float start, float current);
