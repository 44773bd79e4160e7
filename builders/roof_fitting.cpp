/*
 * Keeps skylights and dormers seated on the roof plane beneath them. The finders compare plan
 * regions, so they choose by x and z; heights come afterwards from the plane values on a kind-32
 * surface or on a freehand roof's first part. An attachment remembers its surface on a rectangle
 * roof through planeSubtype. FitRoofAttachments passes a roof's attachments one at a time to
 * AttachToRoofPlane, which refits them, moves them to another surface or frees them. Smaller y is
 * higher.
 */
#include "builders/roof_fitting.h"

#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/program/profile/builders.h"
#include "core/kinds/roof_attachment.h"
#include "core/kinds/skylight_outline.h"
#include "core/geometry/transforms.h"
#include "core/geometry/view_transform.h"
#include "platform/base/msgbox.h"

namespace {

constexpr int16_t kSurfaceKind = 32;
constexpr int16_t kFootprintKind = 61;
constexpr int16_t kFrameKind = 19;
constexpr int16_t kBandedKind = 128;
constexpr int16_t kCutoutKind = 900;
constexpr int16_t kCustomShape = 806;

// How far above the underside the top cut-out lies (the slab, then 4 more) and how far below
// it the bottom one.
constexpr float kTopCutoutRise = 12.0f + 4.0f;
constexpr float kBottomCutoutDrop = 2.0f;
constexpr float kFrameRise = 6.0f;

bool IsRoof(const ObjectRecord* o) { return o && (o->kind == ObjectKind::Roof || o->kind == ObjectKind::FreehandRoof); }
bool IsAttachment(const ObjectRecord* o) { return o && (o->kind == ObjectKind::Skylight || o->kind == ObjectKind::Dormer); }
// The same field holds a part list on a roof and RoofAttachmentData on a skylight or dormer, so
// this must not be used on an attachment; DataOf serves those.
ObjectRecord* PartsOf(const ObjectRecord* o) { return o ? static_cast<ObjectRecord*>(o->kindData) : nullptr; }
RoofAttachmentData* DataOf(const ObjectRecord* o) {
  return IsAttachment(o) ? static_cast<RoofAttachmentData*>(o->kindData) : nullptr;
}
bool IsCustomSkylight(const ObjectRecord* o) {
  const RoofAttachmentData* d = DataOf(o);
  return d && o->kind == ObjectKind::Skylight && d->shape == kCustomShape;
}

// The surface that carries the plane: a kind-32 part itself, else the object's first part.
ObjectRecord* PlaneCarrier(ObjectRecord* o) {
  if (!o) return nullptr;
  if (o->kind == kSurfaceKind) return o;
  // On a rectangle roof this is merely the first part; FindSkylightRoofPlane picks the surface an
  // attachment belongs to.
  return PartsOf(o);
}

float PlaneAt(const ObjectRecord* s, float x, float z) {
  const float* k = s->kindValues;
  return PlaneHeightAt(x, z, k[0], k[1], k[2], k[3]);
}
float SlabOffset(const ObjectRecord* s) { return s->kindValues[4]; }

// Replaces y outright, so repeated fits do not add up; x and z stay. Where the plane is at 50 and
// the slab offset is 8, a rise of 0 gives 42, a rise of 6 gives 36, and a rise of -2 gives 44,
// which is lower.
void SetPointsAt(ObjectRecord* o, const ObjectRecord* s, float rise) {
  const float e = SlabOffset(s);
  for (OutlinePoint* p = o->firstPoint; p; p = p->next)
    p->position[1] = PlaneAt(s, p->position[0], p->position[2]) - (e + rise);
}

// The heights of one generated part of a skylight by its kind (and a cut-out's sub-kind).
void PlacePart(ObjectRecord* part, const ObjectRecord* s) {
  switch (part->kind) {
    case kFootprintKind: SetPointsAt(part, s, 0.0f); break;
    case kFrameKind: SetPointsAt(part, s, kFrameRise); break;
    case kBandedKind: {
      SetPointsAt(part, s, kFrameRise);
      // The two halves of the point list are set apart evenly: with 8 points and a value of 4,
      // points 0 to 3 go up by 2 and points 4 to 7 down by 2, which keeps the gap of 4 that the
      // builder made.
      const float half = part->kindValues[4] / 2;
      const int32_t firstHalf = part->pointCount / 2;
      int32_t i = 0;
      for (OutlinePoint* p = part->firstPoint; p; p = p->next, ++i) p->position[1] += i < firstHalf ? -half : half;
      break;
    }
    // The minus turns the drop into a negative rise, which puts the cut-out below the underside.
    case kCutoutKind: SetPointsAt(part, s, part->subtype == 1 ? kTopCutoutRise : -kBottomCutoutDrop); break;
    default: break;
  }
}

void RecomputeViewAndBox(ObjectRecord* o) {
  // The accumulating calls extend what the rectangles already hold, so without the resets an
  // outline that shrank would keep its old bounds.
  ResetViewRect(o->viewRect);
  AccumulateViewExtents(o, false, o->viewRect, false, false);
  ResetBox(o->box);
  AccumulateObjectExtents(o, false, o->box, false);
}

// The last roof of the working floor (and its last surface) that holds the region free of
// other skylights.
ObjectRecord* FindRoofForRegion(HRGN a, ObjectRecord** surface) {
  if (!a || !ActiveDesign || !ActiveDesign->workingFloor) return nullptr;
  ObjectRecord* found = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (o->kind == ObjectKind::FreehandRoof) {
      ScopedRoofRegion r(RegionOfOutline(o));
      if (RegionLiesInside(a, r.get()) && !SkylightsOverlapRegion(o, a, false, 0)) found = o;
    } else if (o->kind == ObjectKind::Roof) {
      int32_t n = 0;
      for (ObjectRecord* s = PartsOf(o); s && n < kMaxChildObjects; s = s->next, ++n) {
        if (s->kind != kSurfaceKind) continue;
        ScopedRoofRegion r(RegionOfOutline(s));
        if (RegionLiesInside(a, r.get()) && !SkylightsOverlapRegion(o, a, false, 0)) {
          if (surface) *surface = s;
          found = o;
        }
      }
    }
  }
  return found;
}

}  // namespace

// Only skylights are looked at, so a dormer does not block a region. With skip set, the child
// whose objectId is skipId is passed over, so that a skylight already on the roof is not found to
// overlap itself. A missing roof or region counts as no overlap.
bool SkylightsOverlapRegion(ObjectRecord* roof, HRGN region, bool skip, int32_t skipId) {
  if (!roof || !region) return false;
  for (ObjectRecord* c = roof->firstChild; c; c = c->next) {
    if (c->kind != ObjectKind::Skylight || !c->kindData) continue;
    if (skip && c->objectId == skipId) continue;
    ScopedRoofRegion b(RegionOfAttachment(c));
    if (RegionsOverlap(region, b.get())) return true;
  }
  return false;
}

ObjectRecord* FindRoofForSkylightOutline(const float (*points)[3], int count, ObjectRecord** surface) {
  if (!points || count <= 0 || !ActiveDesign || !ActiveDesign->workingFloor) return nullptr;
  ScopedRoofRegion a(RegionOfPoints(points, count));
  return FindRoofForRegion(a.get(), surface);
}

ObjectRecord* FindRoofForCustomSkylight(const ObjectRecord* firstPart, ObjectRecord** surface) {
  if (!ActiveDesign || !ActiveDesign->workingFloor) return nullptr;
  ScopedRoofRegion a(RegionOfSkylightParts(firstPart));
  return FindRoofForRegion(a.get(), surface);
}

// A point matches even where a skylight already lies, unlike in the outline searches, and the last
// match on the floor wins.
ObjectRecord* FindRoofAtPoint(float x, float z, ObjectRecord** surface) {
  if (surface) *surface = nullptr;
  if (!ActiveDesign || !ActiveDesign->workingFloor) return nullptr;
  ObjectRecord* found = nullptr;
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (o->kind == ObjectKind::FreehandRoof) {
      ScopedRoofRegion r(RegionOfOutline(o));
      if (RegionHoldsPoint(r.get(), x, z)) found = o;
    } else if (o->kind == ObjectKind::Roof) {
      int32_t n = 0;
      for (ObjectRecord* s = PartsOf(o); s && n < kMaxChildObjects; s = s->next, ++n) {
        if (s->kind != kSurfaceKind) continue;
        ScopedRoofRegion r(RegionOfOutline(s));
        if (!RegionHoldsPoint(r.get(), x, z)) continue;
        if (surface) *surface = s;
        found = o;
      }
    }
  }
  return found;
}

// Null can mean that no surface has the remembered subtype any more, which AttachToRoofPlane
// treats as a misfit on a rectangle roof.
ObjectRecord* FindSkylightRoofPlane(const ObjectRecord* attachment, ObjectRecord* roof) {
  const RoofAttachmentData* d = DataOf(attachment);
  if (!d || !roof) return nullptr;
  int32_t n = 0;
  for (ObjectRecord* s = PartsOf(roof); s && n < kMaxChildObjects; s = s->next, ++n)
    if (s->kind == kSurfaceKind && s->subtype == d->planeSubtype) return s;
  return nullptr;
}

// Takes the first other surface that fits, where the floor searches take the last, and on success
// rewrites the attachment's planeSubtype. A false return leaves the attachment unchanged. A dormer
// need only lie inside the surface; a skylight must also be clear of the other skylights.
bool FindOtherRoofPlaneForAttachment(ObjectRecord* roof, ObjectRecord* attachment, ObjectRecord** surface) {
  RoofAttachmentData* d = DataOf(attachment);
  if (!roof || roof->kind != ObjectKind::Roof || !d) return false;
  ScopedRoofRegion a(RegionOfAttachment(attachment));
  if (!a) return false;
  const bool skylight = attachment->kind == ObjectKind::Skylight;
  int32_t n = 0;
  for (ObjectRecord* s = PartsOf(roof); s && n < kMaxChildObjects; s = s->next, ++n) {
    if (s->kind != kSurfaceKind || s->subtype == d->planeSubtype) continue;
    ScopedRoofRegion r(RegionOfOutline(s));
    if (!RegionLiesInside(a.get(), r.get())) continue;
    if (skylight && SkylightsOverlapRegion(roof, a.get(), true, attachment->objectId)) continue;
    if (surface) *surface = s;
    d->planeSubtype = s->subtype;
    return true;
  }
  return false;
}

// Returns 1 only when the attachment was freed, after which the caller must not touch it. 0 covers
// a fit, a move to another surface and the cases where nothing was done.
int AttachToRoofPlane(ObjectRecord* attachment, ObjectRecord* roof) {
  RoofAttachmentData* d = DataOf(attachment);
  if (!attachment || !IsRoof(roof) || !PartsOf(roof) || !ActiveDesign || !ActiveSettings()) return 0;
  const bool rectangleRoof = roof->kind == ObjectKind::Roof;
  ObjectRecord* s = rectangleRoof ? FindSkylightRoofPlane(attachment, roof) : PartsOf(roof);
  // On a rectangle roof a surface that is gone (a hip end after a change to a gable) is a misfit
  // like any other: the attachment looks for another surface or goes.
  const bool surfaceGone = rectangleRoof && d && !s;
  // A freehand roof has its boundary on the roof object itself, while its plane is on the first
  // part.
  ScopedRoofRegion r(rectangleRoof ? RegionOfOutline(s) : RegionOfOutline(roof));
  ScopedRoofRegion a(RegionOfAttachment(attachment));
  // Without a region for the attachment there is nothing to judge by, so it is kept. A missing
  // roof region is let through only when the surface is gone, because that case goes on to look
  // for another.
  if (!a || (!r && !surfaceGone)) return 0;
  const bool misfit = surfaceGone || !RegionLiesInside(a.get(), r.get()) ||
                      (attachment->kind == ObjectKind::Skylight &&
                       SkylightsOverlapRegion(roof, a.get(), true, attachment->objectId));
  if (misfit) {
    // A design read back keeps what was stored; only the user's own edits move or remove it.
    if (RestoringStoredDesign()) return 0;
    ObjectRecord* other = nullptr;
    if (rectangleRoof && FindOtherRoofPlaneForAttachment(roof, attachment, &other)) {
      // The search has already stored the new subtype; here the plane used for the heights below
      // follows it.
      s = other;
    } else {
      FreeObject(attachment);
      return 1;
    }
  }
  if (!s) return 0;
  // A custom skylight is fitted through its generated parts and takes its rectangles from
  // measuring them; its own outline is not moved. When the measuring fails, the earlier rectangles
  // stay.
  if (IsCustomSkylight(attachment)) {
    for (ObjectRecord* part = d->generatedParts; part; part = part->next) {
      PlacePart(part, s);
      if (part->kind == kFrameKind || part->kind == kBandedKind) ComputeOutlineBounds(part);
    }
    float view[4], box[6];
    if (MeasureSkylightPartBounds(attachment, view, box)) {
      for (int i = 0; i < 4; ++i) attachment->viewRect[i] = view[i];
      for (int i = 0; i < 6; ++i) attachment->box[i] = box[i];
    }
    return 0;
  }
  if (d && attachment->kind == ObjectKind::Skylight)
    for (ObjectRecord* part = d->generatedParts; part; part = part->next)
      if (part->kind == kCutoutKind) PlacePart(part, s);
  SetPointsAt(attachment, s, 0.0f);
  // Comes after the new heights, which the box has to take in.
  RecomputeViewAndBox(attachment);
  return 0;
}

void FitRoofAttachments(ObjectRecord* roof) {
  if (!IsRoof(roof)) return;
  int removed = 0;
  for (ObjectRecord* c = roof->firstChild; c;) {
    ObjectRecord* next = c->next;  // the fit may free c
    if (IsAttachment(c)) removed += AttachToRoofPlane(c, roof);
    c = next;
  }
  // Refits and moves alone end here without an event; new roof bounds, the message and the repaint
  // follow a removal.
  if (removed < 1) return;
  RecomputeViewAndBox(roof);
  if (CurrentBuildersProfile().roofFittingTells)
    RaiseMessage(ProgramTitle, LookupUiText(kRoofAttachmentsRemovedMessage), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  RaiseObjectsChanged(roof, kChangeRepaintPlan);
}

// Turns the caller's points in place and appends to whatever outline the skylight already has. On
// a rectangle roof the surface is found by the skylight's planeSubtype, so that has to be set
// beforehand.
void SetSkylightOutlineOnPlane(ObjectRecord* skylight, ObjectRecord* roofOrSurface, float (*points)[3], int count,
                               float cx, float cz, float angle) {
  if (!skylight || !roofOrSurface || !points) return;
  ObjectRecord* s = roofOrSurface->kind == ObjectKind::Roof ? FindSkylightRoofPlane(skylight, roofOrSurface)
                                                           : PlaneCarrier(roofOrSurface);
  if (!s) return;
  // 90 is the unturned angle, so 180 gives a quarter turn.
  const float turn = (angle - 90.0f) * kDegreesToRadians;
  for (int i = 0; i < count; ++i) {
    if (angle - 90.0f != 0.0f) RotatePointAboutCenter(&points[i][0], &points[i][2], cx, cz, turn);
    // Read after the turn, because the plane height depends on where the point ends up.
    const float x = points[i][0], z = points[i][2];
    OutlinePoint* p = CreatePointAt(x, PlaneAt(s, x, z) - SlabOffset(s), z);
    if (p) AppendOutlinePoint(p, skylight);
  }
}

// A rectangle roof is ignored, since its planes lie on separate surfaces; pass one of those
// instead. Only y changes, and the object's bounds are not recomputed here.
void DropOutlineOntoRoofPlane(ObjectRecord* object, ObjectRecord* surfaceOrRoof) {
  if (!object || !surfaceOrRoof) return;
  ObjectRecord* s = nullptr;
  if (surfaceOrRoof->kind == kSurfaceKind) s = surfaceOrRoof;
  else if (surfaceOrRoof->kind == ObjectKind::FreehandRoof) s = PartsOf(surfaceOrRoof);
  if (s) SetPointsAt(object, s, 0.0f);
}

// For a rectangle roof PlaneCarrier yields the first part, so pass the surface itself to fit to
// any other. Only part heights are set; the bounds stay as they were.
void PlaceCustomSkylightPartsOnPlane(ObjectRecord* skylight, ObjectRecord* surfaceOrRoof) {
  RoofAttachmentData* d = DataOf(skylight);
  if (!d || !ActiveDesign || !ActiveSettings()) return;
  const ObjectRecord* s = PlaneCarrier(surfaceOrRoof);
  if (!s) return;
  for (ObjectRecord* part = d->generatedParts; part; part = part->next) PlacePart(part, s);
}
