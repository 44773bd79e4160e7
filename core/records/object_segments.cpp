// Attachments of walls and decks (doors, windows, fixtures, accessories, steps) and the partial
// deletion of wall segments.
#include "core/kinds/opening_data.h"
#include "core/kinds/roof_attachment.h"
#include "core/program/builder_steps.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/group.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/records/selection.h"
#include "core/appearance/custom_texture_size.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/program/profile/model.h"
#include "platform/base/msgbox.h"

#include <cmath>

// Null counts as no host, so callers may pass it unchecked. Roofs fail the test although they have
// children too, so the point-based functions here leave them alone.
static bool IsHost(const ObjectRecord* o) { return o && (o->kind == ObjectKind::Wall || o->kind == ObjectKind::Deck); }

// The type behind kindData depends on the kind, so the kind is tested before the cast. Callers
// must expect null for children that are not openings.
static OpeningData* AttachmentData(const ObjectRecord* child) {
  return IsOpeningKind(child->kind) ? static_cast<OpeningData*>(child->kindData) : nullptr;
}

// Frees every attached child of the host for which the test holds (the next child is taken first).
template <typename Test>
static void FreeAttachmentsWhere(ObjectRecord* host, Test test) {
  ObjectRecord* child = host->firstChild;
  while (child) {
    ObjectRecord* next = child->next;
    OpeningData* data = AttachmentData(child);
    if (data && test(data)) FreeObject(child);
    child = next;
  }
}

// Works in two passes. The first frees children whose start point has left the outline, or is the
// last point of an open wall. The second can then read hostPointA->next for each survivor and take
// the end point from it. In a closed wall of points 0, 1, 2, an attachment starting at 2 ends at
// 0.
void PruneWallAttachments(ObjectRecord* wall) {
  if (!wall || wall->kind != ObjectKind::Wall) return;
  OutlinePoint* last = LastPoint(wall);
  FreeAttachmentsWhere(wall, [&](OpeningData* d) {
    return PointIndex(wall, d->hostPointA) < 0 || (d->hostPointA == last && !wall->closed);
  });
  for (ObjectRecord* child = wall->firstChild; child; child = child->next) {
    OpeningData* d = AttachmentData(child);
    if (!d) continue;
    if (d->hostPointA->next)
      d->hostPointB = d->hostPointA->next;
    else if (wall->closed)
      d->hostPointB = wall->firstPoint;
  }
}

// Only a wall with an unselected point gives false. Null and other kinds give true, which lets
// DeleteObjectOrSegments treat them as whole objects.
bool AreAllWallPointsSelected(const ObjectRecord* object) {
  return !(object && object->kind == ObjectKind::Wall && !AllPointsSelected(object));
}

// Two points of a wall bound one of its segments when the second follows the first, or when they
// are the ends of a closed outline (its closing segment).
static bool BoundSegment(const ObjectRecord* wall, const OutlinePoint* a, const OutlinePoint* b) {
  return a->next == b || (wall->closed && a == wall->firstPoint && !b->next);
}

// Attachments are held by the point where their segment starts, so one point is enough for the
// lookup. The pair must be in outline order and bound a segment: if b does not follow a, b is
// taken as the start.
bool SegmentHasAttachment(const ObjectRecord* host, const OutlinePoint* a, const OutlinePoint* b) {
  if (!a || !b) return false;
  // The closing segment runs from the last point to the first.
  return HasAttachmentAtPoint(host, a->next == b ? a : b);
}

// Finds the segment and clears its attachments, but leaves the outline to RemoveWallSegment. On
// success the points come back in outline order. Success means only that exactly two points are
// selected; whether they bound a segment is tested again by RemoveWallSegment. On false both
// outputs are null.
bool CutSelectedWallSegment(ObjectRecord* wall, OutlinePoint** first, OutlinePoint** second) {
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!wall || wall->kind != ObjectKind::Wall) return false;
  OutlinePoint* found[2] = {nullptr, nullptr};
  int count = 0;
  for (OutlinePoint* p = wall->firstPoint; p; p = p->next)
    if (p->selected) {
      // Counting goes on past two, so that a selection of three or more points is refused instead
      // of being cut at its first two.
      if (count < 2) found[count] = p;
      ++count;
    }
  if (count != 2) return false;
  // Two points that bound no segment cut nothing, and take no attachment with them.
  if (BoundSegment(wall, found[0], found[1]) && SegmentHasAttachment(wall, found[0], found[1])) {
    // The profile decides between refusing the cut, with the wall and its attachments untouched,
    // and freeing the attachments along with the segment.
    if (CurrentModelProfile().wallCutKeepsAttachments) {
      MessageBox(nullptr,
                 LookupUiText("The wall segment contains one or more attached components (such as windows, doors, "
                              "electrical/plumbing/hvac components, or attached wall dimensions).  Please remove "
                              "these components before deleting the wall segment."),
                 ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
      return false;
    }
    // The points were found in outline order, so a closing segment shows up as first and last. In
    // a closed wall of four points that is 0 and 3, and the segment starts at 3.
    OutlinePoint* start = found[0]->next == found[1] ? found[0] : found[1];
    FreeAttachmentsWhere(wall, [start](OpeningData* d) { return d->hostPointA == start; });
  }
  if (first) *first = found[0];
  if (second) *second = found[1];
  return true;
}

void DetachAttachmentsAtPoint(ObjectRecord* host, const OutlinePoint* point) {
  if (!IsHost(host)) return;
  FreeAttachmentsWhere(host, [point](OpeningData* d) { return d->hostPointA == point; });
}

// Walls are handled under every profile, decks only when the profile allows it. As in
// SegmentHasAttachment, the caller must pass the two ends of a real segment.
void RemoveSegmentOpenings(ObjectRecord* host, const OutlinePoint* a, const OutlinePoint* b) {
  if (!host || !a || !b) return;
  if (host->kind != ObjectKind::Wall && !(host->kind == ObjectKind::Deck && CurrentModelProfile().segmentOpeningsOnDecks))
    return;
  // The closing segment runs from the last point b to the first a.
  DetachAttachmentsAtPoint(host, a->next == b ? a : b);
}

bool HasAttachmentAtPoint(const ObjectRecord* host, const OutlinePoint* point) {
  if (!IsHost(host)) return false;
  for (const ObjectRecord* child = host->firstChild; child; child = child->next) {
    const OpeningData* d = AttachmentData(child);
    if (d && d->hostPointA == point) return true;
  }
  return false;
}

// Meant for a new point placed on the segment that starts at oldPoint. With the new point 120
// along, an attachment centred at 50 keeps its start and gets centreToB 70, while one at 150
// starts at the new point with centreFromA 30. The latter keeps its far end, so hostPointB and
// centreToB stay as they are.
void ReanchorAttachments(ObjectRecord* host, OutlinePoint* oldPoint, OutlinePoint* newPoint) {
  if (!IsHost(host) || !oldPoint || !newPoint) return;
  // Only x and z count, so the distance is measured in plan and a height difference has no effect.
  float dx = newPoint->position[0] - oldPoint->position[0];
  float dz = newPoint->position[2] - oldPoint->position[2];
  float d = std::sqrt(dx * dx + dz * dz);
  for (ObjectRecord* child = host->firstChild; child; child = child->next) {
    OpeningData* data = AttachmentData(child);
    if (!data || data->hostPointA != oldPoint) continue;
    float o = data->centreFromA;
    // An attachment centred exactly on the new point stays on the first part, with centreToB 0.
    if (d >= o) {
      data->hostPointB = newPoint;
      data->centreToB = d - o;
    } else {
      data->centreFromA = o - d;
      data->hostPointA = newPoint;
    }
  }
  TheBuilderSteps().fitWallAttachments(host);
}

// Pruning comes first, so that rebuilding and fitting see only attachments whose start point is
// still in the outline.
static void FinishWallChange(ObjectRecord* wall) {
  PruneWallAttachments(wall);
  TheBuilderSteps().rebuildWall(wall);
  TheBuilderSteps().fitWallAttachments(wall);
  RaiseObjectsChanged(wall, kChangeUpdate3D);
}

// Frees the wall's first point.
static void DropFirstPoint(ObjectRecord* wall) {
  // The wall must have at least one point. The point is unlinked before it is freed, so the list
  // never leads to freed memory.
  OutlinePoint* p = wall->firstPoint;
  wall->firstPoint = p->next;
  if (p->next) p->next->prev = nullptr;
  FreeWallPoint(wall, p);
  --wall->pointCount;
}

// Frees `from` and every point after it.
static void DropPointsFrom(ObjectRecord* wall, OutlinePoint* from) {
  if (from->prev)
    from->prev->next = nullptr;
  else
    wall->firstPoint = nullptr;
  // Cleared here and in RotateToStartAt, where the outline gets a different last point.
  wall->pointsEnd = {};
  while (from) {
    OutlinePoint* next = from->next;
    FreeWallPoint(wall, from);
    --wall->pointCount;
    from = next;
  }
}

// Moves the points before `b`, in their order, to the end, so that `b` becomes the first point.
static void RotateToStartAt(ObjectRecord* wall, OutlinePoint* b) {
  if (!b->prev) return;
  // All three ends are taken before a link changes, because once tail->next is null the list from
  // head stops at tail. With points 0, 1, 2, 3 and b = 2, the result is 2, 3, 0, 1.
  OutlinePoint* head = wall->firstPoint;
  OutlinePoint* tail = b->prev;
  OutlinePoint* last = LastPoint(wall);
  tail->next = nullptr;
  b->prev = nullptr;
  last->next = head;
  head->prev = last;
  wall->firstPoint = b;
  wall->pointsEnd = {};
}

// Cuts the segment from a to b out of the wall; two points that bound no segment change nothing.
static void RemoveWallSegment(ObjectRecord* wall, OutlinePoint* a, OutlinePoint* b) {
  // The order of the cases below matters: a closed wall is tested first, because losing one
  // segment opens it but does not split it.
  const bool aFirst = a == wall->firstPoint;
  const bool bNext = a->next == b;
  const bool bLast = b->next == nullptr;
  if (bNext && wall->closed) {
    // After the rotation b is first and a is last, so the gap falls between the ends of the open
    // wall and no point has to be freed.
    RotateToStartAt(wall, b);
    wall->closed = 0;
  } else if (bNext && aFirst) {
    DropFirstPoint(wall);
  } else if (bNext && !bLast) {
    // The copy is made while the wall is still whole; then each wall loses the other's half. With
    // points 0 to 3 and the cut from 1 to 2, kept is 2: the wall keeps 0 and 1, and the copy drops
    // its first two points. If copying fails, the outline stays uncut.
    ObjectRecord* copy = DuplicateObject(wall, nullptr, wall, 0, 0, false, kCopyPlain);
    if (!copy) return;
    int32_t kept = PointIndex(wall, a) + 1;
    DropPointsFrom(wall, b);
    for (int32_t i = 0; i < kept && copy->firstPoint; ++i) DropFirstPoint(copy);
    FinishWallChange(wall);
    FinishWallChange(copy);
    return;
  } else if (bNext) {
    DropPointsFrom(wall, b);
  } else if (wall->closed && aFirst && bLast) {
    // The closing segment exists only through the flag, so clearing it is the whole cut.
    wall->closed = 0;
  } else {
    return;
  }
  FinishWallChange(wall);
}

// The object may be freed on return, so the caller must not use the pointer afterwards.
void DeleteObjectOrSegments(ObjectRecord* object) {
  if (!object) return;
  if (object->kind == ObjectKind::Wall && !AreAllWallPointsSelected(object)) {
    OutlinePoint* a = nullptr;
    OutlinePoint* b = nullptr;
    if (CutSelectedWallSegment(object, &a, &b)) {
      RemoveWallSegment(object, a, b);
      return;
    }
    // Under this profile a wall that could not be cut stays and is only announced as changed.
    // Under others, a partial selection of anything but two points frees the whole wall.
    if (CurrentModelProfile().wallCutKeepsAttachments) {
      RaiseObjectsChanged(object, kChangeUpdate3D);
      return;
    }
  }
  FreeObject(object);
}

void RefreshCustomTextureSize(int32_t materialId) {
  if (materialId < 20000 || !ActiveDesign) return;
  float width = 0, height = 0;
  ReadCustomTextureSize(materialId, &width, &height);
  // The records hold whole numbers, so the size is rounded to the nearest: 12.4 becomes 12 and
  // 12.5 becomes 13.
  auto w = static_cast<int16_t>(std::lround(width)), h = static_cast<int16_t>(std::lround(height));
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* host = layer->firstObject; host; host = host->next) {
      bool wall = host->kind == ObjectKind::Wall;
      bool roof = host->kind == ObjectKind::Roof || host->kind == ObjectKind::FreehandRoof;
      if (!wall && !roof) continue;
      for (ObjectRecord* child = host->firstChild; child; child = child->next) {
        // The kind decides which record the cast below may assume. Only doors and windows are
        // updated on walls, not fixtures or accessories.
        if (wall && (child->kind == ObjectKind::Door || child->kind == ObjectKind::Window) && child->kindData) {
          for (auto& side : static_cast<OpeningData*>(child->kindData)->sides)
            if (side.material == materialId) {
              side.textureWidth = w;
              side.textureHeight = h;
            }
        } else if (roof && child->kind == ObjectKind::Skylight && child->kindData) {
          auto* data = static_cast<RoofAttachmentData*>(child->kindData);
          if (data->material == materialId) {
            data->textureWidth = w;
            data->textureHeight = h;
          }
        }
      }
    }
}

static void ConvertWall(ObjectRecord* wall, bool interior) {
  if (!wall || wall->kind != ObjectKind::Wall) return;
  SelectPlanObject(wall, 2, true);
  if (interior) {
    // This compares the whole mask and does not test a bit, so a wall that is in the foundation
    // and another category keeps its mask. Conversion to exterior leaves the mask alone.
    if (wall->planCategories == PlanFoundation) wall->planCategories = PlanFloor;
    wall->subtype = 0;
    wall->interiorFlag = 1;
  } else {
    wall->subtype = kSubtypeExteriorWall;
    wall->interiorFlag = 0;
  }
  wall->kindValues[2] = 0.5f;
  TheBuilderSteps().rebuildWall(wall);
  TheBuilderSteps().fitWallAttachments(wall);
  RaiseObjectsChanged(wall, kChangeRebuild3D | kChangeRepaintPlan);
}

void ConvertWallToInterior(ObjectRecord* wall) { ConvertWall(wall, true); }
void ConvertWallToExterior(ObjectRecord* wall) { ConvertWall(wall, false); }
