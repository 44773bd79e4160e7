/*
 * Works out the plan points of rectangular, octagonal and circular skylights and rebuilds placed
 * skylights on their roofs. SkylightShapePoints picks the shape's point function, and
 * ReshapeSkylight turns those points into a new outline and cut-outs, while custom skylights get
 * their parts from BuildRoofCutout instead. The rebuild functions go from design to floor to roof
 * to skylight and add up the removals. Boxes are indexed with x at 1 and 4 and z at 2 and 5, so a
 * plan centre is the mean of each pair.
 */
#include "builders/skylight_outline.h"

#include "builders/custom_components.h"
#include "builders/roof_cutouts.h"
#include "builders/roof_fitting.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"
#include "core/kinds/skylight_outline.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"

#include <cmath>

namespace {

constexpr float kEighthTurn = 0.7853982f;
constexpr int kOctagonPointCount = 8;

// Checks the kind before the cast, so callers can pass null or another kind of object and need
// only test the result.
RoofAttachmentData* DataOf(ObjectRecord* o) {
  return o && o->kind == ObjectKind::Skylight ? static_cast<RoofAttachmentData*>(o->kindData) : nullptr;
}

// Width and depth in plan points: the data's, or the design's current skylight size.
bool ShapeSize(bool useData, const RoofAttachmentData* data, float* w, float* d) {
  // The data's size is used as it stands, while the design's goes through DesignToPlanPoints. With
  // `useData` set but no data, the design's size is used.
  if (useData && data) {
    *w = data->width;
    *d = data->depth;
    return true;
  }
  const DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!s) return false;
  *w = DesignToPlanPoints(s->skylightWidth, s, 0);
  *d = DesignToPlanPoints(s->skylightHeight, s, 0);
  return true;
}

// Writes x and z only; the height in points[i][1] stays as the caller left it.
void PutPolar(float (*points)[3], int i, float cx, float cz, float r, float angle) {
  float dx = 0, dz = 0;
  OffsetByPolar(angle, r, &dx, &dz);
  points[i][0] = cx + dx;
  points[i][2] = cz + dz;
}

}  // namespace

void SkylightRectanglePoints(float cx, float cz, float (*points)[3], bool useData, const RoofAttachmentData* data) {
  float w, d;
  if (!points || !ShapeSize(useData, data, &w, &d)) return;
  const float corners[4][2] = {{cx - w / 2, cz - d / 2}, {cx + w / 2, cz - d / 2}, {cx + w / 2, cz + d / 2},
                               {cx - w / 2, cz + d / 2}};
  for (int i = 0; i < 4; ++i) {
    points[i][0] = corners[i][0];
    points[i][2] = corners[i][1];
  }
}

void SkylightOctagonPoints(float cx, float cz, float (*points)[3], bool useData, const RoofAttachmentData* data) {
  float w, d;
  if (!points || !ShapeSize(useData, data, &w, &d)) return;
  float angle = 0;
  for (int i = 0; i < kOctagonPointCount; ++i) {
    // The angle grows before the point is placed, so the first point lies at 45 degrees and the
    // eighth at 360. Only the width counts: a size of 20 by 10 gives a radius of 10.
    angle += kEighthTurn;
    PutPolar(points, i, cx, cz, w / 2, angle);
  }
}

void SkylightCirclePoints(float cx, float cz, float (*points)[3], bool useData, const RoofAttachmentData* data) {
  float w, d;
  if (!points || !ShapeSize(useData, data, &w, &d)) return;
  for (int i = 0; i < kSkylightCirclePointCount; ++i) {
    int degrees = 180 - 10 * i;
    // Keeps the angles in 10 to 360: i = 17 gives 10, i = 18 gives 0 and so 360, and i = 35 gives
    // -170 and so 190.
    if (degrees <= 0) degrees += 360;
    PutPolar(points, i, cx, cz, w / 2, static_cast<float>(degrees) * kDegreesToRadians);
  }
}

int SkylightShapePoints(int16_t shape, float cx, float cz, float (*points)[3], bool useData,
                        const RoofAttachmentData* data) {
  if (!points) return 0;
  float w, d;
  // The shape functions return nothing when no size is available, so it is tested here to make the
  // count 0.
  if (!ShapeSize(useData, data, &w, &d)) return 0;
  // Clears the height of all 36 rows whatever the shape, so even a rectangle needs the full
  // buffer.
  for (int i = 0; i < kSkylightMostShapePoints; ++i) points[i][1] = 0;
  switch (shape) {
    case kSkylightRectangle: SkylightRectanglePoints(cx, cz, points, useData, data); return 4;
    case kSkylightOctagon: SkylightOctagonPoints(cx, cz, points, useData, data); return kOctagonPointCount;
    case kSkylightCircle: SkylightCirclePoints(cx, cz, points, useData, data); return kSkylightCirclePointCount;
    default: return 0;
  }
}

void FreeRoofAttachmentParts(RoofAttachmentData* data) {
  if (!data) return;
  FreeObjectList(data->generatedParts);
  // Clearing the heads keeps later walks off the freed parts and makes a second call harmless.
  data->generatedParts = nullptr;
  for (ObjectRecord*& list : data->definitionParts) {
    FreeObjectList(list);
    list = nullptr;
  }
}

void ReshapeSkylight(ObjectRecord* skylight, ObjectRecord* roof, bool keepDefinition) {
  RoofAttachmentData* d = DataOf(skylight);
  if (!d || !roof || !ActiveDesign || !ActiveSettings()) return;
  float box[6];
  ResetBox(box);
  for (const OutlinePoint* p = skylight->firstPoint; p; p = p->next)
    GrowBoxByPoint(p->position[0], p->position[1], p->position[2], box);
  if (IsBoxUnset(box)) return;
  // The centre must be taken before the outline is freed below, as the new shape is built around
  // it.
  const float cx = (box[1] + box[4]) / 2, cz = (box[2] + box[5]) / 2;
  if (d->shape == kSkylightCustom) {
    // Without a definition there is nothing to build: the skylight keeps its outline and parts.
    if (!keepDefinition || !d->definitionParts[0]) LoadCustomSkylight(skylight);
    BuildRoofCutout(skylight, cx, cz, d->angle);
    float view[4], parts[6];
    if (MeasureSkylightPartBounds(skylight, view, parts)) {
      SetRectangleOutline(skylight, parts);
      for (int i = 0; i < 4; ++i) skylight->viewRect[i] = view[i];
      // Set after the outline, so the box holds the measured bounds of the parts.
      for (int i = 0; i < 6; ++i) skylight->box[i] = parts[i];
    }
  } else {
    float points[kSkylightMostShapePoints][3] = {};
    // The points are still unturned here. With the centre at x = 100, a rectangle widened from 20
    // to 40 runs from 80 to 120.
    const int n = SkylightShapePoints(d->shape, cx, cz, points, true, d);
    FreeOutlinePoints(skylight);
    FreeRoofAttachmentParts(d);
    // The angle counts from 90, which leaves the shape unturned; 135 turns it by 45 degrees about
    // the centre.
    SetSkylightOutlineOnPlane(skylight, roof, points, n, cx, cz, d->angle);
    // A roof without the skylight's surface still gives it its shape, at height 0: the refit
    // that follows moves it to a surface that holds it or removes it with the warning.
    if (!skylight->firstPoint)
      for (int i = 0; i < n; ++i)
        if (OutlinePoint* p = CreatePointAt(points[i][0], 0, points[i][2])) AppendOutlinePoint(p, skylight);
    RecomputeObjectExtents(skylight);
    CreateCutoutOutlineObject(skylight, 1);
    CreateCutoutOutlineObject(skylight, 0);
  }
  SelectPlanObject(skylight, 1, false);
}

int RebuildCustomSkylight(ObjectRecord* skylight) {
  RoofAttachmentData* d = DataOf(skylight);
  if (!d || !skylight->parent || d->shape != kSkylightCustom) return 0;
  // The centre comes from the box because a fitted custom skylight can be without outline points.
  // The skylight may be gone after the fit, so callers must not use it again without checking.
  BuildRoofCutout(skylight, (skylight->box[1] + skylight->box[4]) / 2, (skylight->box[2] + skylight->box[5]) / 2,
                  d->angle);
  return AttachToRoofPlane(skylight, skylight->parent);
}

int RebuildSkylightCutoutsOfLevel(LayerRecord* floor) {
  if (!floor) return 0;
  int removed = 0;
  for (ObjectRecord* o = floor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Roof && o->kind != ObjectKind::FreehandRoof) continue;
    for (ObjectRecord* c = o->firstChild; c;) {
      ObjectRecord* next = c->next;  // the fit may free c
      if (c->kind == ObjectKind::Skylight) removed += RebuildCustomSkylight(c);
      c = next;
    }
  }
  // Raised once for the floor after its roofs are done, even when nothing was removed.
  RaiseObjectsChanged(nullptr, kChangeRepaintPlan);
  return removed;
}

int RebuildAllSkylightCutouts() {
  if (!ActiveDesign) return 0;
  int removed = 0;
  for (LayerRecord* floor = ActiveDesign->firstFloor; floor; floor = floor->next)
    removed += RebuildSkylightCutoutsOfLevel(floor);
  return removed;
}

// Footprints and cut-outs are passed over. The skylight's own material1, fillColour and
// valuePairs[4] stay unchanged, and BuildRoofCutout finishes new frame parts from those, so a
// finish given only here is lost at the next rebuild.
void PropagateMaterialToFrameParts(ObjectRecord* attachment, int32_t material, const RGB16& colour,
                                   const ValuePair& values) {
  RoofAttachmentData* d = DataOf(attachment);
  if (!d) return;
  for (ObjectRecord* part = d->generatedParts; part; part = part->next) {
    if (part->kind != ObjectKind::OpeningPartB && part->kind != ObjectKind::OpeningPartGroup) continue;
    for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
      p->materials[0] = p->materials[1] = material;
      p->colourA = p->colourB = colour;
      p->valuePairs[0] = p->valuePairs[1] = values;
    }
  }
}
