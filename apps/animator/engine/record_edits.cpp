/*
 * Runs the shared record, outline, extent, render and fence routines under the animator's profile.
 * Nearly every function puts an AsAnimator object in scope and passes its arguments on unchanged,
 * so results, failures and null handling are those of the shared routine. Two functions work
 * without that object: AfterObjectRemovedForDadaraza, which acts on animation paths, and
 * SegmentHasAttachmentForDadaraza, which filters by kind first. Nothing is kept here between
 * calls.
 */
#include "apps/animator/engine/record_edits.h"

#include "apps/animator/engine/path_editing.h"
#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/model/frame_plan.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/geometry/mapping_bounds.h"
#include "core/records/operation_dispatch.h"
#include "core/geometry/outline_geometry.h"
#include "core/geometry/outline_offsets.h"
#include "core/geometry/curve_rows.h"
#include "view3d/final_passes.h"
#include "view3d/render_frame.h"
#include "view3d/render_items.h"

// Several neighbouring parameters share a type (closed and flag, the two colours, the two styles),
// so the compiler won't notice a swapped pair; keep the order the same as CreateObject's.
ObjectRecord* CreateObjectForDadaraza(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                                      const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                                      const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                                      ObjectRecord* parent, LayerRecord* layer, void* kindData) {
  // The object needs a name: an unnamed temporary would be destroyed at the semicolon, before
  // CreateObject runs. As a local it outlives the evaluation of the return value.
  AsAnimator animator;
  return CreateObject(kind, closed, flag, penColour, fillColour, width, penStyle, fillStyle, viewRect, firstPoint,
                      firstChild, parent, layer, kindData);
}

bool InsertOutlinePointForDadaraza(OutlinePoint* point, ObjectRecord* object, OutlinePoint* after) {
  AsAnimator animator;
  return InsertOutlinePoint(point, object, after);
}

void FreeObjectForAddOns(ObjectRecord* object) {
  AsAnimator animator;
  FreeObject(object);
}

// Takes the kind instead of the record, so it needs nothing from the object that was removed. For
// an animation path it closes the gap left in the export order; for any other kind it does
// nothing.
void AfterObjectRemovedForDadaraza(int16_t kind) {
  if (kind == ObjectKind::AnimationPath) CloseExportOrderGap(true, nullptr);
}

void FreeObjectKindDataForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  FreeKindData(object);
}

void DeleteObjectOrSegmentsForAddOns(ObjectRecord* object) {
  AsAnimator animator;
  DeleteObjectOrSegments(object);
}

// Neither pointer slot is set here, so after a false result they hold whatever the caller or
// CutSelectedWallSegment left in them.
bool CutSelectedWallSegmentForDadaraza(ObjectRecord* wall, OutlinePoint** first, OutlinePoint** second) {
  AsAnimator animator;
  return CutSelectedWallSegment(wall, first, second);
}

// A null wall or an object of another kind gives false before SegmentHasAttachment is reached. The
// two points are not checked here.
bool SegmentHasAttachmentForDadaraza(const ObjectRecord* wall, const OutlinePoint* first, const OutlinePoint* second) {
  return wall && wall->kind == ObjectKind::Wall && SegmentHasAttachment(wall, first, second);
}

void ComputeOutlineBoundsForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  ComputeOutlineBounds(object);
}

ObjectRecord* DuplicateObjectForDadaraza(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling,
                                         float dx, float dz, bool append, int32_t command) {
  AsAnimator animator;
  return DuplicateObject(source, parent, prevSibling, dx, dz, append, command);
}

void CopyObjectKindDataForDadaraza(const ObjectRecord* source, ObjectRecord* copy) {
  AsAnimator animator;
  DuplicateKindData(source, copy);
}

void TransferObjectToFloorForDadaraza(ObjectRecord* object, int32_t command) {
  AsAnimator animator;
  TransferObjectToFloor(object, command);
}

// Distance comes before direction here, while OffsetOutlineForAddOns takes side before distance.
// Numbers convert implicitly, so swapped arguments can compile: a distance of 2.5 landing in the
// int16_t direction becomes 2.
void MoveSelectedPointsAlongAxis(ObjectRecord* object, float distance, int16_t direction) {
  AsAnimator animator;
  NudgeSelectedPoints(object, distance, direction);
}

ObjectRecord* OffsetOutlineForAddOns(ObjectRecord* object, int16_t side, float distance, bool append) {
  AsAnimator animator;
  return OffsetOutline(object, side, distance, append);
}

void FlattenCurveEdgeForDadaraza(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b) {
  AsAnimator animator;
  FlattenCurvedEdge(object, a, b);
}

void SweepOutlineCopiesForDadaraza(ObjectRecord* object, PointDragTransform* sweep) {
  AsAnimator animator;
  SweepOutlineCopies(object, sweep);
}

// Four float pointers of the same type stand in a row, so a handle passed as the position compiles
// unnoticed. The order is in handle, position, out handle, fourth.
OutlinePoint* CreateOutlinePointForAddOns(int16_t kind, uint8_t selected, uint8_t mark, const float* inHandle,
                                          const float* position, const float* outHandle, const float* fourth,
                                          ObjectRecord* owner) {
  AsAnimator animator;
  return CreateOutlinePoint(kind, selected, mark, inHandle, position, outHandle, fourth, owner);
}

bool CopyOutlinePointsForAddOns(const ObjectRecord* source, ObjectRecord* target, float dx, float dz,
                                uint8_t selected) {
  AsAnimator animator;
  return CopyOutlineShifted(source, target, dx, dz, selected);
}

void UnlinkOutlinePointForAddOns(ObjectRecord* object, OutlinePoint* point) {
  AsAnimator animator;
  UnlinkOutlinePoint(object, point);
}

float CurveSegmentLengthForDadaraza(const ObjectRecord* object, const OutlinePoint* p, const OutlinePoint* q) {
  AsAnimator animator;
  return CurveSegmentLength(object, p, q);
}

// Has the same signature as GrowBoxByCurveEdgeForDadaraza, so the compiler can't catch a box
// passed where the view rectangle belongs, or the reverse.
void GrowViewRectByCurveEdgeForDadaraza(const OutlinePoint* p, const OutlinePoint* q, float* rect) {
  AsAnimator animator;
  GrowViewRectByCurveEdge(p, q, rect);
}

void GrowBoxByCurveEdgeForDadaraza(const OutlinePoint* p, const OutlinePoint* q, float* box) {
  AsAnimator animator;
  GrowBoxByCurveEdge(p, q, box);
}

// The two trailing bools, noCurves and widen, can be swapped without a compile error.
void AccumulateObjectViewExtentsForDadaraza(ObjectRecord* object, bool selectedOnly, float* rect, bool noCurves,
                                            bool widen) {
  AsAnimator animator;
  AccumulateViewExtents(object, selectedOnly, rect, noCurves, widen);
}

// Goes to AccumulateBoxViewExtents, not to the AccumulateViewExtents used above, and so has no
// curve or widening choice. Despite the name, selectedOnly is passed through and may be false.
void AccumulateSelectedExtents(ObjectRecord* object, bool selectedOnly, float* rect) {
  AsAnimator animator;
  AccumulateBoxViewExtents(object, selectedOnly, rect);
}

void AddRenderItemForDadaraza(RenderItem* item, ObjectRecord* part) {
  AsAnimator animator;
  AddRenderItem(item, part);
}

void DrawPlantRenderItems(RenderItem* first) {
  AsAnimator animator;
  DrawPlantItemsFinal(first);
}

// The caller chooses between the curved and the straight builder; neither wrapper checks the edge
// between p and q, and their identical signatures hide a wrong choice.
void BuildCurvedFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  AsAnimator animator;
  BuildCurvedFenceEdge(fence, p, q);
}

void BuildStraightFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  AsAnimator animator;
  BuildStraightFenceEdge(fence, p, q);
}

// The shared names do not mirror these: the curved edge goes to BuildCustomFenceGate and the
// straight one to BuildCustomFenceSection. Search for those names when following style 704 into
// the shared code.
void BuildStyle704CurvedFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  AsAnimator animator;
  BuildCustomFenceGate(fence, p, q);
}

void BuildStyle704StraightFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q) {
  AsAnimator animator;
  BuildCustomFenceSection(fence, p, q);
}

// Placements go through the caller's parts pointer, as nothing is returned; it is passed on
// unchecked.
void BuildCurvedEdgingEdgeForDadaraza(ObjectRecord* edging, const OutlinePoint* p, const OutlinePoint* q,
                                      EdgingPlacement* parts) {
  AsAnimator animator;
  PlaceEdgingAlongEdge(edging, p, q, parts);
}
