/*
 * Rebuilds generated geometry from the current values of a skylight, fixture or image panel. A
 * custom skylight's definition parts are copied, flattened, scaled, shifted and turned one by one;
 * cut-outs are then duplicated from the placed footprint, so they share its plan position. New
 * skylight parts go through AppendPart into generatedParts. The transforms depend on shared state:
 * the view orientation in the active settings, held by PlanViewScope, and the global FlipCentre,
 * which has to be set before a flip. Smaller y is higher, so a rise is subtracted and a drop
 * added.
 */
#include "builders/roof_cutouts.h"
#include "core/program/profile/builders.h"

#include "builders/custom_components.h"
#include "builders/generated_parts.h"
#include "builders/structure_services.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/geometry/transforms.h"
#include "core/geometry/curve_rows.h"
#include "core/records/duplicate.h"
#include "core/geometry/flip.h"
#include "core/records/linked_list.h"
#include "core/geometry/outline_offsets.h"
#include "core/kinds/roof_attachment.h"
#include "core/records/selection.h"
#include "core/text/units.h"
#include "core/geometry/view_transform.h"

#include <algorithm>

#include <initializer_list>

namespace {

// The part and everything under it, turned about the centre.
void RotatePartTree(ObjectRecord* part, const TransformParams& turn) {
  // The recursion reaches children at every depth but not the siblings of the part itself, so a
  // caller with a list has to loop over it.
  RotateObjectTreeAbout(part, &turn);
  for (ObjectRecord* c = part->firstChild; c; c = c->next) RotatePartTree(c, turn);
}

}  // namespace

namespace {

// The roof fitting picks a part's height by these same kind numbers, so the two sets have to
// agree, or the fit passes the part over.
constexpr int16_t kFootprintKind = 61;
constexpr int16_t kFrameKind = 19;
constexpr int16_t kBandedKind = 128;
constexpr int16_t kCutoutKind = ObjectKind::OpeningGroup;
constexpr int kFootprintList = 0, kFrameList = 1, kBandedList = 2;
constexpr float kTopCutoutRise = 12.0f + 4.0f;
constexpr float kBottomCutoutDrop = 2.0f;
// Holds only until the roof fit, which overwrites y from the roof plane.
constexpr float kPartCutoutDrop = 12.0f;
constexpr int16_t kPlanOrientation = 2;
constexpr int32_t kCentredAlignment = 0;

RoofAttachmentData* SkylightDataOf(ObjectRecord* o) {
  return o && o->kind == ObjectKind::Skylight ? static_cast<RoofAttachmentData*>(o->kindData) : nullptr;
}

// The plan view for the length of a scope: the transforms work on x and z.
class PlanViewScope {
 public:
  explicit PlanViewScope(DesignSettings* s) : s_(s), saved_(s->viewOrientation) { s_->viewOrientation = kPlanOrientation; }
  // Restores the orientation on every way out, including the early return in BuildRoofCutout.
  // Scopes may nest: the inner one saves the plan orientation and puts it back.
  ~PlanViewScope() { s_->viewOrientation = saved_; }
  PlanViewScope(const PlanViewScope&) = delete;
  PlanViewScope& operator=(const PlanViewScope&) = delete;

 private:
  DesignSettings* s_;
  int16_t saved_;
};

void AppendPart(RoofAttachmentData* d, ObjectRecord* part) {
  // Cuts any link the part carries, so that one part is appended and not a chain.
  part->next = nullptr;
  const bool linked = d->attachment ? AppendOwnedPart(d->attachment, d->generatedParts, part)
                                    : AppendLinked(d->generatedParts, part, kMaxChildObjects);
  if (!linked) FreeObject(part);
}

// Mirrors the part (the last of the list) about the centre by the skylight's flip flags.
void FlipByFlags(const RoofAttachmentData* d, ObjectRecord* part, float cx, float cz) {
  if (!d->flipX && !d->flipZ) return;
  DesignSettings* s = ActiveSettings();
  if (!s) return;
  PlanViewScope plan(s);
  // The flip takes its centre from this global, as x then z. With both flags the two mirrors add
  // up to a half turn: about (10, 20) the point (13, 24) ends at (7, 16).
  FlipCentre[0] = cx;
  FlipCentre[1] = cz;
  if (d->flipX) FlipObjectList(part, kFlipHorizontal);
  if (d->flipZ) FlipObjectList(part, kFlipVertical);
}

// The finishes of a custom skylight's frame on every point of the part.
void PaintFramePart(ObjectRecord* part, const ObjectRecord* skylight) {
  for (OutlinePoint* p = part->firstPoint; p; p = p->next) {
    p->materials[0] = p->materials[1] = skylight->material1;
    p->colourA = p->colourB = skylight->fillColour;
    p->valuePairs[0] = p->valuePairs[1] = skylight->valuePairs[4];
  }
}

// The scale is applied first, about the plan origin, then the shift by tx and tz, and last the
// turn, in radians, about (cx, cz).
struct CopyPlacement {
  float sx, sz, tx, tz, cx, cz, turn;
};

// One definition part copied, flattened with the attachment curve steps, scaled about the plan
// origin, shifted and turned; null when it cannot be copied.
ObjectRecord* PlaceCopy(ObjectRecord* definition, ObjectRecord* skylight, const CopyPlacement& at, DesignSettings* s) {
  ObjectRecord* copy = DuplicateObject(definition, nullptr, nullptr, 0, 0, false, kCopyPlain);
  if (!copy) return nullptr;
  copy->parent = skylight;
  // The clamp keeps the step count at 1 or more and within int16_t: a setting of 0 gives 1, and
  // 5000 gives 1000.
  FlattenObjectCurvesWithSteps(copy, static_cast<int16_t>(std::clamp<int32_t>(int32_t{s->roofCutoutQuality}, 1, 1000)));
  if (copy->kind == kFrameKind) {
    const int32_t alignment = copy->alignment;
    // The band is made with centred alignment whatever the part stores; the stored value goes back
    // on the result afterwards.
    copy->alignment = kCentredAlignment;
    copy = ThickenOutline(copy, PlanPointsToDesign(copy->width, s, 0), false);
    if (!copy) return nullptr;
    copy->alignment = alignment;
    copy->parent = skylight;
  }
  TransformParams scale{};
  scale.scale[0] = at.sx;
  scale.scale[1] = 1.0f;
  scale.scale[2] = at.sz;
  SelectObjectPoints(copy, 1, false);
  ResizeObjectOutline(copy, &scale);
  SelectObjectPoints(copy, 2, false);
  // A banded part keeps its two edges as two halves of one point list. With 8 points and a
  // kindValues[4] of 3, points 0 to 3 keep their y and points 4 to 7 come out 3 lower.
  const int32_t half = copy->pointCount / 2;
  int32_t i = 0;
  for (OutlinePoint* p = copy->firstPoint; p; p = p->next, ++i) {
    p->position[0] += at.tx;
    p->position[2] += at.tz;
    if (copy->kind == kBandedKind && i >= half) p->position[1] += copy->kindValues[4];
    // The turn follows the shift because its centre is the final position, not the definition's.
    if (at.turn != 0.0f) RotatePointAboutCenter(&p->position[0], &p->position[2], at.cx, at.cz, at.turn);
  }
  if (copy->kind == kFrameKind || copy->kind == kBandedKind) PaintFramePart(copy, skylight);
  // The points were moved directly, so the box has to be brought up to date; AppendPartCutout
  // takes its flip centre from it.
  RecomputeObjectExtents(copy);
  return copy;
}

// A cut-out copy of one footprint part, 12 lower for sub-kind 0, appended to the skylight's
// parts and, with `flip`, mirrored about the part's box centre by the skylight's flags.
void AppendPartCutout(ObjectRecord* skylight, ObjectRecord* part, int subKind, bool flip) {
  RoofAttachmentData* d = SkylightDataOf(skylight);
  if (!d || !part) return;
  ObjectRecord* cut = DuplicateObject(part, nullptr, nullptr, 0, 0, false, kCopyPlain);
  if (!cut) return;
  cut->kind = kCutoutKind;
  cut->subtype = subKind;
  cut->layer = skylight->layer;
  cut->closed = 1;
  cut->parent = skylight;
  if (subKind == 0)
    for (OutlinePoint* p = cut->firstPoint; p; p = p->next) p->position[1] += kPartCutoutDrop;
  RecomputeObjectExtents(cut);
  AppendPart(d, cut);
  // The centre is that of the footprint part, not of the whole skylight. The drop in y does not
  // move it in plan.
  if (flip) FlipByFlags(d, cut, (part->box[1] + part->box[4]) / 2, (part->box[2] + part->box[5]) / 2);
}

}  // namespace

void BuildRoofCutout(ObjectRecord* skylight, float cx, float cz, float angle) {
  RoofAttachmentData* d = SkylightDataOf(skylight);
  DesignSettings* s = ActiveDesign ? ActiveSettings() : nullptr;
  if (!d || !s) return;
  float wx = 0, wz = 0, box[6];
  MeasureChildObjectsExtent(d, &wx, &wz, box);
  // Tested before the old parts are freed, so an unusable definition leaves the skylight as it
  // was. It also keeps zero out of the divisions below, and the negated form turns away a NaN.
  if (!(wx > 0) || !(wz > 0)) return;
  FreeObjectList(d->generatedParts);
  d->generatedParts = nullptr;
  CopyPlacement at{};
  at.sx = d->width / wx;
  at.sz = d->depth / wz;
  // Brings the scaled centre of the definition box onto cx. With a box from 10 to 30, a width of
  // 40 and cx 100, sx is 2 and tx is 100 - 2 * 20 = 60, so the edge at 30 lands on 120, half the
  // width from the centre.
  at.tx = cx - at.sx * (box[1] + box[4]) / 2;
  at.tz = cz - at.sz * (box[2] + box[5]) / 2;
  at.cx = cx;
  at.cz = cz;
  // An angle of 90 means no turn, and PlaceCopy then skips the rotation.
  at.turn = (angle - 90.0f) * kDegreesToRadians;
  {
    PlanViewScope plan(s);
    // Made of its cut-out shapes alone, a skylight's cut-outs are mirrored each on its own part.
    const bool cutoutsOnly = CurrentBuildersProfile().roofCutoutsOnly;
    for (ObjectRecord* def = d->definitionParts[kFootprintList]; def; def = def->next) {
      ObjectRecord* copy = PlaceCopy(def, skylight, at, s);
      if (!copy) continue;
      AppendPart(d, copy);
      // The cut-outs are mirrored with the whole list below, so that they stay on their part.
      AppendPartCutout(skylight, copy, 1, cutoutsOnly);
      AppendPartCutout(skylight, copy, 0, cutoutsOnly);
    }
    if (cutoutsOnly) return;
    for (int list : {kFrameList, kBandedList})
      for (ObjectRecord* def = d->definitionParts[list]; def; def = def->next)
        if (ObjectRecord* copy = PlaceCopy(def, skylight, at, s)) AppendPart(d, copy);
  }
  if (!d->flipX && !d->flipZ) return;
  PlanViewScope plan(s);
  FlipCentre[0] = cx;
  FlipCentre[1] = cz;
  // Footprints, cut-outs, frames and bands are mirrored together about one centre, which keeps
  // their places relative to one another.
  if (d->flipX) FlipObjectList(d->generatedParts, kFlipHorizontal);
  if (d->flipZ) FlipObjectList(d->generatedParts, kFlipVertical);
}

// Adds to generatedParts without clearing it, so a second call with the same sub-kind adds another
// cut-out.
void CreateCutoutOutlineObject(ObjectRecord* skylight, int subKind) {
  RoofAttachmentData* d = SkylightDataOf(skylight);
  if (!d) return;
  ObjectRecord* cut = CreateObject(kCutoutKind, 1, 1, &kNoColour, &kNoColour, 1.0f, 6, 0, nullptr, nullptr, nullptr,
                                   nullptr, skylight->layer, nullptr);
  if (!cut) return;
  cut->subtype = subKind;
  cut->closed = 1;
  cut->parent = skylight;
  // An outline point at y 100 gives 84 for sub-kind 1 and 102 otherwise.
  const float shift = subKind == 1 ? -kTopCutoutRise : kBottomCutoutDrop;
  for (const OutlinePoint* p = skylight->firstPoint; p; p = p->next)
    if (OutlinePoint* q = CreatePointAt(p->position[0], p->position[1] + shift, p->position[2]))
      AppendOutlinePoint(q, cut);
  RecomputeObjectExtents(cut);
  AppendPart(d, cut);
  FlipByFlags(d, cut, (skylight->box[1] + skylight->box[4]) / 2, (skylight->box[2] + skylight->box[5]) / 2);
}

void AddPartCutoutCopy(ObjectRecord* skylight, ObjectRecord* part, int subKind) {
  AppendPartCutout(skylight, part, subKind, true);
}

// The symbol is made afresh and then turned by the stored angle, so repeated rebuilds do not add
// up their turns.
void RebuildFixtureSymbol(ObjectRecord* fixture) {
  if (!ActiveDesign || !ActiveSettings() || !fixture || !IsClickPlacedFixtureKind(fixture->kind)) return;
  // Raised while the old symbol still exists, before its parts are freed.
  RaiseObjectFreeing(fixture);
  FreeObjectList(fixture->secondChild);
  fixture->secondChild = nullptr;
  float centre[2] = {0.0f, 0.0f};
  if (const ObjectRecord* group = FindOutermostGroup(fixture)) {
    // The box: min y, min x, min z, max y, max x, max z.
    centre[0] = (group->box[1] + group->box[4]) / 2;
    centre[1] = (group->box[2] + group->box[5]) / 2;
  }
  TheStructureServices().addFixtureSymbolParts(fixture, fixture->kind, centre);
  TransformParams turn{};
  turn.scale[0] = turn.scale[1] = turn.scale[2] = 1.0f;
  turn.angle = fixture->kindValues[0] * kDegreesToRadians;
  turn.centre[0] = centre[0];
  turn.centre[2] = centre[1];
  for (ObjectRecord* part = fixture->secondChild; part; part = part->next) RotatePartTree(part, turn);
  RaiseObjectsChanged(fixture, kChangeUpdate3D);
}

void RebuildImagePanel(ObjectRecord* panel) {
  if (!ActiveDesign || !ActiveSettings() || !panel) return;
  // Comes before the point checks, so a panel with fewer than two points ends up without a face.
  FreeGeneratedParts(panel);
  const OutlinePoint* a = panel->firstPoint;
  const OutlinePoint* b = a ? a->next : nullptr;
  if (!a || !b) return;
  const float h = panel->kindValues[0];
  const float row1[6] = {a->position[0], a->position[1], a->position[2], b->position[0], b->position[1], b->position[2]};
  // The second row lies kindValues[0] above the first: with y 100 and a value of 30 it is at 70.
  const float row2[6] = {a->position[0], a->position[1] - h, a->position[2],
                         b->position[0], b->position[1] - h, b->position[2]};
  const float none[6] = {};
  ObjectRecord* face = MakeFacePart(row1, row2, none, none, panel->layer, ObjectKind::ImagePanelFace);
  if (!face) return;
  PaintPointsLike(face, a);
  AppendGeneratedPart(panel, face);
}
