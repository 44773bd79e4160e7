/*
 * Runs engine routines on objects by Carcassa's rules: each entry puts Carcassa's profile in
 * force, passes its arguments on unchanged and gives the caller's profile back on return. The
 * scoped profile needs its name, since an unnamed one would end before the engine call.
 */
#include "apps/carcassa/engine/object_records.h"

#include "apps/carcassa/model/carcassa_profile.h"
#include "core/geometry/curve_rows.h"
#include "core/kinds/derived_parts.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/profile_scope.h"

ObjectRecord* CreateObjectForCabinet(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                                     const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                                     const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                                     ObjectRecord* parent, LayerRecord* layer, void* kindData) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return CreateObject(kind, closed, flag, penColour, fillColour, width, penStyle, fillStyle, viewRect, firstPoint,
                      firstChild, parent, layer, kindData);
}

// A sweep of 100 degrees starts two quarter turns, so the first row gains two copies and rows ends
// at 3, against 9 by the engine's rule.
void SweepOutlineCopiesForCabinet(ObjectRecord* object, PointDragTransform* sweep) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  SweepOutlineCopies(object, sweep);
}

// The result can be null: a tool group and its members are refused even while GroupEditingMode is
// set.
ObjectRecord* DuplicateObjectForCabinet(ObjectRecord* source, ObjectRecord* parent, ObjectRecord* prevSibling,
                                        float dx, float dz, bool append, int32_t command) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  return DuplicateObject(source, parent, prevSibling, dx, dz, append, command);
}

void ApplyDefaultLineWidthForCabinet(ObjectRecord* object) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ApplyDefaultLineWidth(object);
}

void SetDetailFillStyleForCabinet(ObjectRecord* object, int16_t fillStyle) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  SetShapeFillStyle(object, fillStyle);
}

void CopyObjectAttachmentForCabinet(const ObjectRecord* source, ObjectRecord* copy) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  DuplicateKindData(source, copy);
}

// Leaves kindData null, so FreeObject can still follow.
void FreeObjectAttachmentForCabinet(ObjectRecord* object) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  FreeKindData(object);
}

// The end points may come in either order.
void RemoveSegmentOpeningsForCabinet(ObjectRecord* object, const OutlinePoint* a, const OutlinePoint* b) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  RemoveSegmentOpenings(object, a, b);
}

// With CurveSteps at 10 a curved edge gains 9 points, so a two-point outline ends with 11; a
// straight edge stays as it is.
void FlattenCurvedSegmentForCabinet(ObjectRecord* object, OutlinePoint* a, OutlinePoint* b) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  FlattenCurvedEdge(object, a, b);
}

void ComputeOutlineBoundsForCabinet(ObjectRecord* object) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  ComputeOutlineBounds(object);
}

// When no part is placed, the path length goes on in the carried field of parts.
void PlaceEdgingPartsAlongCurveForCabinet(ObjectRecord* edging, const OutlinePoint* a, const OutlinePoint* b,
                                          EdgingPlacement* parts) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  PlaceEdgingAlongEdge(edging, a, b, parts);
}
