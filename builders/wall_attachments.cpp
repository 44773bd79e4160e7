/*
 * Puts a wall's openings back on their segments after the outline has changed. The stored centre
 * distance from host point A is checked against the present segment; an opening that fits gets new
 * outline points, extents and model from it, and one that does not is deleted. The level calls go
 * down to the fit of one wall, which updates the wall links first and tells the user once for the
 * whole wall. The last two functions change pointers alone: host points when outline points are
 * replaced, parent and sibling links when children change walls.
 */
#include "builders/wall_attachments.h"

#include "builders/door_window_model.h"
#include "builders/wall_links.h"
#include "builders/wall_segment.h"
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/geometry/geometry.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/program/profile/builders.h"
#include "core/text/units.h"
#include "platform/base/msgbox.h"

namespace {

constexpr float kSegmentMargin = 5.0f;
constexpr float kHalfPi = 1.5707964f;
// In plan units, as it is compared after the conversion; half the wall's width is added on top of
// it.
constexpr float kLeastAccessoryOffset = 6.0f;
constexpr int32_t kSubtypeWallSpacingDimension = 138;

// The kind is tested before the cast because kindData differs by kind: a wall keeps its list of
// parts there.
OpeningData* OpeningOf(const ObjectRecord* o) {
  return o && IsOpeningKind(o->kind) ? static_cast<OpeningData*>(o->kindData) : nullptr;
}

void PlaceAt(OutlinePoint* p, float x, float z) {
  p->position[0] = x;
  p->position[1] = 0.0f;
  p->position[2] = z;
}

}  // namespace

float SegmentLengthWithMargin(const OutlinePoint* a, const OutlinePoint* b, float* zero, float* length) {
  if (!a || !b || !zero || !length) return 0.0f;
  // Measured in x and z; a difference in height between the two points does not count.
  const float d = Distance2D(a->position[0], a->position[2], b->position[0], b->position[2]);
  *zero = 0.0f;
  *length = d;
  return d + kSegmentMargin;
}

int16_t FitOneWallAttachment(ObjectRecord* attachment) {
  const DesignSettings* s = ActiveSettings();
  OpeningData* d = OpeningOf(attachment);
  ObjectRecord* wall = attachment ? attachment->parent : nullptr;
  if (!s || !d || !wall || !wall->layer || !d->hostPointA || !d->hostPointB) return 0;
  const OutlinePoint* a = d->hostPointA;
  const OutlinePoint* b = d->hostPointB;
  float zero, length;
  const float margin = SegmentLengthWithMargin(a, b, &zero, &length);
  const float w = d->width;
  const float c = d->centreFromA;
  // An opening 36 wide at 20 has its jambs at 2 and 38. On a segment of 40 the limit is 45 and it
  // stays; on 32 the limit is 37, more than the width but short of the far jamb, and it goes.
  if (margin <= w || c < w / 2 || margin < c + w / 2) {
    // A design read back keeps what was stored, where it was stored; only an edit removes what
    // no longer fits.
    if (RestoringStoredDesign()) {
      // The model is built from the stored values: this returns before centreToB or a point is
      // written.
      BuildDoorWindowModel(attachment);
      return 0;
    }
    // Read now, because the record is gone after FreeObject.
    const bool counted = attachment->subtype != kSubtypeWallSpacingDimension;
    FreeObject(attachment);
    return counted ? 1 : 0;
  }
  float theta = PolarFromPoints(a->position[0], a->position[2], b->position[0], b->position[2], &length);
  auto along = [&](float distance, float* x, float* z) {
    float dx, dz;
    OffsetByPolar(theta, distance, &dx, &dz);
    *x = a->position[0] + dx;
    *z = a->position[2] + dz;
  };
  d->centreFromA = c;
  // The distance from A is what stays fixed, so a change of length goes to the B side: centre 50
  // on a segment grown to 300 leaves 250.
  d->centreToB = length - c;
  OutlinePoint* first = attachment->firstPoint;
  OutlinePoint* second = first ? first->next : nullptr;
  if (first && second) {
    float x, z;
    along(c - w / 2, &x, &z);
    PlaceAt(first, x, z);
    along(c + w / 2, &x, &z);
    PlaceAt(second, x, z);
    // The third point stands square to the wall at the opening's centre. Its height is left alone,
    // so PlaceAt, which zeroes y, is not used.
    if (OutlinePoint* third = second->next) {
      float r = d->height;
      if (attachment->kind == ObjectKind::WallAccessory) {
        r = DesignToPlanPoints(d->swingOrOffset, s, 0);
        if (r < kLeastAccessoryOffset) r = kLeastAccessoryOffset;
        r += DesignToPlanPoints(wall->width, s, 0) / 2;
      }
      float zx, zz, dx, dz;
      along(c, &zx, &zz);
      OffsetByPolar(d->flip == 1 ? theta + kHalfPi : theta - kHalfPi, r, &dx, &dz);
      third->position[0] = zx + dx;
      third->position[2] = zz + dz;
      attachment->pointCount = 3;
    } else {
      attachment->pointCount = 2;
    }
  }
  ResetViewRect(attachment->viewRect);
  AccumulateViewExtents(attachment, false, attachment->viewRect, false, false);
  ResetBox(attachment->box);
  AccumulateObjectExtents(attachment, false, attachment->box, false);
  BuildDoorWindowModel(attachment);
  return 0;
}

int FitWallAttachments(ObjectRecord* wall) {
  if (!ActiveDesign || !ActiveSettings() || !wall || wall->kind != ObjectKind::Wall) return 0;
  UpdateWallLinksOfLevel(ActiveDesign->workingFloor);
  int removed = 0;
  for (ObjectRecord* c = wall->firstChild; c;) {
    // Taken before the fit, which may free c.
    ObjectRecord* next = c->next;
    removed += FitOneWallAttachment(c);
    c = next;
  }
  if (removed != 0) {
    if (auto step = CurrentBuildersProfile().beforeRefitMessage) step();
    RaiseMessage(ProgramTitle,
                 LookupUiText("The wall is not long enough to fit all of the attachments, requiring one or more "
                              "windows, doors, or electrical/plumbing fixtures to be removed."),
                 MB_ICONINFORMATION | MB_TASKMODAL);
  }
  return removed;
}

void FitAttachmentsOfLevel(LayerRecord* floor) {
  WholeFloorWorkScope wholeFloors;  // the floor's wall links are measured once, after every wall
  ForEachObjectOfShownFloor(floor, [](ObjectRecord* o) { FitWallAttachments(o); });
}

void FitAttachmentsOfAllLevels(LayerRecord* first) {
  for (LayerRecord* floor = first; floor; floor = floor->next) FitAttachmentsOfLevel(floor);
}

void ReplaceAttachmentSegmentRef(ObjectRecord* wall, const OutlinePoint* old, OutlinePoint* newA,
                                 OutlinePoint* newB) {
  if (!wall || wall->kind != ObjectKind::Wall) return;
  for (ObjectRecord* c = wall->firstChild; c; c = c->next) {
    OpeningData* d = OpeningOf(c);
    if (!d) continue;
    // A and B are tested apart because a shared corner is B of the segment before it and A of the
    // one after.
    if (d->hostPointA == old) d->hostPointA = newA;
    if (d->hostPointB == old) d->hostPointB = newB;
  }
}

void MoveAllAttachmentsToWall(ObjectRecord* from, ObjectRecord* to) {
  // The test for an empty list also protects moved->prev below.
  if (!from || !to || from == to || !from->firstChild) return;
  ObjectRecord* moved = from->firstChild;
  from->firstChild = nullptr;
  from->childrenEnd = {};
  for (ObjectRecord* c = moved; c; c = c->next) c->parent = to;
  // The host points still name points of `from`; ReplaceAttachmentSegmentRef is what changes
  // those.
  ObjectRecord* last = to->firstChild;
  while (last && last->next) last = last->next;
  if (last) {
    last->next = moved;
    moved->prev = last;
  } else {
    to->firstChild = moved;
    moved->prev = nullptr;
  }
}
