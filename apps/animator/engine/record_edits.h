// The edits the animator makes on its records, each the editor's routine run under the animator's
// profile: the objects and points it makes carry the path and key-point fields, copies keep the
// key points' views and timings, and the editor's routines take the animator's switches (mirrored
// copies by their points, wall cuts that never take attachments, bounds without the sliver rule,
// extents through roofs, curved edgings at four steps per curve step, no busy ticks).
#pragma once

#include <cstdint>

#include "core/kinds/derived_parts.h"
#include "core/records/object.h"
#include "core/records/outline.h"

struct PointDragTransform;
struct RenderItem;

// ----- the record
// The animator's object; null without a design or settings (the message then), or out of memory.
ObjectRecord* CreateObjectForDadaraza(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                                      const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                                      const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                                      ObjectRecord* parent, LayerRecord* layer, void* kindData);
// Links the point after `after` (at the head without one); false when the object is full.
bool InsertOutlinePointForDadaraza(OutlinePoint* point, ObjectRecord* object, OutlinePoint* after);
// Frees the object with all it owns.
void FreeObjectForAddOns(ObjectRecord* object);
void FreeObjectKindDataForDadaraza(ObjectRecord* object);
// The profile's step after a delete or cut took an object away: a path leaves the export order,
// and the active paths that stay are numbered 0..n-1 again by the frame loop's own rule.
void AfterObjectRemovedForDadaraza(int16_t kind);
// The delete command on one object: a wall with one selected segment loses it (refused with a
// message when the segment carries attachments), a wall with another partial selection stays,
// anything else is freed.
void DeleteObjectOrSegmentsForAddOns(ObjectRecord* object);
bool CutSelectedWallSegmentForDadaraza(ObjectRecord* wall, OutlinePoint** first, OutlinePoint** second);
// Walls only.
bool SegmentHasAttachmentForDadaraza(const ObjectRecord* wall, const OutlinePoint* first, const OutlinePoint* second);
void ComputeOutlineBoundsForDadaraza(ObjectRecord* object);

// ----- copies and moves
ObjectRecord* DuplicateObjectForDadaraza(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling,
                                         float dx, float dz, bool append, int32_t command);
void CopyObjectKindDataForDadaraza(const ObjectRecord* source, ObjectRecord* copy);
// The names Carcassa's side gives the animator's copy and freeing of an object's kind data.
inline constexpr auto& CopyObjectAttachmentForDadaraza = CopyObjectKindDataForDadaraza;
inline constexpr auto& FreeObjectAttachmentForDadaraza = FreeObjectKindDataForDadaraza;
// Commands 5168 to 5171; nothing without the floor above or below.
void TransferObjectToFloorForDadaraza(ObjectRecord* object, int32_t command);
// The selected points move by the distance: 0 up, 1 left, 2 down, 3 right in the current view.
void MoveSelectedPointsAlongAxis(ObjectRecord* object, float distance, int16_t direction);
ObjectRecord* OffsetOutlineForAddOns(ObjectRecord* object, int16_t side, float distance, bool append);
void FlattenCurveEdgeForDadaraza(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b);
void SweepOutlineCopiesForDadaraza(ObjectRecord* object, PointDragTransform* sweep);

// ----- points and extents
// The animator's point; null without settings or out of memory.
OutlinePoint* CreateOutlinePointForAddOns(int16_t kind, uint8_t selected, uint8_t mark, const float* inHandle,
                                          const float* position, const float* outHandle, const float* fourth,
                                          ObjectRecord* owner);
// Appends to the target a copy of every source point moved by (dx, dz), with their key-point fields.
bool CopyOutlinePointsForAddOns(const ObjectRecord* source, ObjectRecord* target, float dx, float dz,
                                uint8_t selected);
void UnlinkOutlinePointForAddOns(ObjectRecord* object, OutlinePoint* point);
float CurveSegmentLengthForDadaraza(const ObjectRecord* object, const OutlinePoint* p, const OutlinePoint* q);
void GrowViewRectByCurveEdgeForDadaraza(const OutlinePoint* p, const OutlinePoint* q, float* rect);
void GrowBoxByCurveEdgeForDadaraza(const OutlinePoint* p, const OutlinePoint* q, float* box);
void AccumulateObjectViewExtentsForDadaraza(ObjectRecord* object, bool selectedOnly, float* rect, bool noCurves,
                                            bool widen);
// The view extents of the stored boxes of the object and all its children.
void AccumulateSelectedExtents(ObjectRecord* object, bool selectedOnly, float* rect);

// ----- 3D
void AddRenderItemForDadaraza(RenderItem* item, ObjectRecord* part);
// The plant billboards of a final pass, stopped by Escape or a press before any plant, with the
// pass's progress after each.
void DrawPlantRenderItems(RenderItem* first);

// ----- fences and edgings: one edge from p to q
void BuildCurvedFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildStraightFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildStyle704CurvedFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildStyle704StraightFenceEdgeForDadaraza(ObjectRecord* fence, const OutlinePoint* p, const OutlinePoint* q);
void BuildCurvedEdgingEdgeForDadaraza(ObjectRecord* edging, const OutlinePoint* p, const OutlinePoint* q,
                                      EdgingPlacement* parts);
