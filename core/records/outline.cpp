/*
 * Creates, links, copies and frees the points that make up an object's outline. A point starts
 * unlinked; appending or inserting it sets its owner and raises the object's count, and from then
 * on the object's list holds it. The list is reached from firstPoint, while pointsEnd remembers
 * its end, so head, end, links and count have to change together. Freeing runs through one routine
 * that also releases what the point owns: its extension and, on walls, the two side records.
 * Copying follows the same ownership, duplicating owned data and sharing the rest.
 */
#include "core/records/outline.h"

#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/linked_list.h"
#include "core/program/profile/model.h"
#include "core/records/record_allocation.h"

#include <cstdlib>
#include <cstring>

static void CopyTriple(float* to, const float* from) {
  if (from)
    std::memcpy(to, from, 3 * sizeof(float));
  else
    to[0] = to[1] = to[2] = 0.0f;
}

// The settings are needed for the point's id, so without them nothing is allocated. The owner is
// only noted; linking is left to the caller, who must free the point if that fails. A stored
// counter of 7 gives id 7 and leaves 8, while 0 gives id 1 and leaves 2. Once the counter stands
// at INT32_MAX, further points share that id, so ids are not unique then.
OutlinePoint* CreateOutlinePoint(int16_t kind, uint8_t selected, uint8_t mark, const float* inHandle,
                                 const float* position, const float* outHandle, const float* fourth,
                                 ObjectRecord* owner) {
  DesignSettings* settings = ActiveSettings();
  if (!settings) return nullptr;
  auto* p = static_cast<OutlinePoint*>(AllocateRecord(sizeof(OutlinePoint)));
  if (!p) return nullptr;
  if (auto make = CurrentModelProfile().newPointExtension) {
    p->extension = make();
    // The id counter has not been touched yet at this stage, so a failed extension costs only the
    // record, which is given back.
    if (!p->extension) {
      ReleaseRecord(p);
      return nullptr;
    }
  }
  p->kind = kind;
  p->selected = selected;
  p->selectable = 1;
  p->mark = mark;
  CopyTriple(p->inHandle, inHandle);
  CopyTriple(p->position, position);
  CopyTriple(p->outHandle, outHandle);
  CopyTriple(p->fourth, fourth);
  p->owner = owner;
  p->rowFactors[0] = p->rowFactors[1] = 1.0f;
  p->colourA = kNoColour;
  p->colourB = kNoColour;
  p->valuePairs[0] = p->valuePairs[1] = {100, 100};
  // As with object ids: the counter stops at its largest value (a stored counter can be anything)
  // and one below 1 starts again at 1.
  p->pointId = settings->nextPointId < 1 ? (settings->nextPointId = 2, 1)
               : settings->nextPointId == INT32_MAX ? INT32_MAX
                                                    : settings->nextPointId++;
  return p;
}

OutlinePoint* CreatePointAt(float x, float y, float z, uint8_t selected) {
  const float position[3] = {x, y, z};
  return CreateOutlinePoint(0, selected, 0, nullptr, position, nullptr, nullptr, nullptr);
}

int32_t AppendOutlinePoint(OutlinePoint* point, ObjectRecord* object) {
  if (!point || !object || object->pointCount >= kMaxOutlinePoints) return -1;
  // The lambda tells this object's points from those of another. Owner and count change only after
  // the link is made, so after a -1 the point is still the caller's to free.
  if (!AppendLinked(object->firstPoint, object->pointsEnd, point, kMaxOutlinePoints,
                    [object](const OutlinePoint* p) { return p->owner == object; }))
    return -1;
  point->owner = object;
  return ++object->pointCount;
}

// `after` must be one of this object's own points; that is not checked here.
bool InsertOutlinePoint(OutlinePoint* point, ObjectRecord* object, OutlinePoint* after) {
  if (!point || !object || object->pointCount >= kMaxOutlinePoints) return false;
  point->owner = object;
  if (after)
    InsertLinkedAfter(object->pointsEnd, after, point);
  else
    PrependLinked(object->firstPoint, object->pointsEnd, point);
  ++object->pointCount;
  return true;
}

// Also takes over the selected flag, so callers that want another value must set it afterwards.
// The two sides are left out because walls own them: copied pointers would lead to the same record
// being freed twice.
void CopyPointValues(OutlinePoint* to, const OutlinePoint* from) {
  if (!to || !from) return;
  to->selected = from->selected;
  std::memcpy(to->materials, from->materials, sizeof(to->materials));
  std::memcpy(to->rowFactors, from->rowFactors, sizeof(to->rowFactors));
  to->colourA = from->colourA;
  to->colourB = from->colourB;
  to->elevation = from->elevation;
  to->value = from->value;
  std::memcpy(to->shortValues, from->shortValues, sizeof(to->shortValues));
  to->flags = from->flags;
  std::memcpy(to->values, from->values, sizeof(to->values));
  to->value20 = from->value20;
  std::memcpy(to->valuePairs, from->valuePairs, sizeof(to->valuePairs));
  to->templateId = from->templateId;
}

// Walls are turned away because the side pointers are copied as they are, which only suits kinds
// that share them.
OutlinePoint* InsertOutlinePointLikeNeighbour(OutlinePoint* point, ObjectRecord* object, OutlinePoint* after) {
  if (!point || !object || object->kind == ObjectKind::Wall) return nullptr;
  if (!InsertOutlinePoint(point, object, after)) return nullptr;
  // Past the last point the outline closes, so a point added at the end takes the values of the
  // first. The only point of an object finds itself here and keeps its own values.
  const OutlinePoint* neighbour = point->next ? point->next : object->firstPoint;
  if (neighbour && neighbour != point) {
    CopyPointValues(point, neighbour);
    point->sides[0] = neighbour->sides[0];
    point->sides[1] = neighbour->sides[1];
    // Decks also take the neighbour's height, whatever y the new point came with.
    if (object->kind == ObjectKind::Deck) point->position[1] = neighbour->position[1];
  }
  return point;
}

void FreeWallSideRecord(WallSideRecord* side) {
  if (!side) return;
  FreeObject(side->profiles[0]);
  FreeObject(side->profiles[1]);
  std::free(side);
}

WallSideRecord* DuplicateWallSideRecord(const WallSideRecord* side) {
  if (!side) return nullptr;
  auto* copy = static_cast<WallSideRecord*>(std::malloc(sizeof(WallSideRecord)));
  if (!copy) return nullptr;
  // The byte copy brings the source's profile pointers along. Both are replaced below, since each
  // record frees its own profiles.
  std::memcpy(copy, side, sizeof(WallSideRecord));
  for (int i = 0; i < 2; ++i)
    copy->profiles[i] =
        side->profiles[i] ? DuplicateObject(side->profiles[i], nullptr, nullptr, 0, 0, false, kCopyPlain) : nullptr;
  return copy;
}

// Does not mend the neighbours' links or the count; that is up to the caller. The remembered end
// is dealt with first so that it does not go on pointing to a freed point. Without an object the
// kind is unknown, and the sides are left alone.
static void FreePoint(ObjectRecord* object, OutlinePoint* point) {
  if (object) ForgetListEnd(object->pointsEnd, point, false);
  if (object && object->kind == ObjectKind::Wall) {
    FreeWallSideRecord(static_cast<WallSideRecord*>(point->sides[0]));
    FreeWallSideRecord(static_cast<WallSideRecord*>(point->sides[1]));
  }
  if (point->extension && point->extension->free) point->extension->free(point->extension);
  ReleaseRecord(point);
}

void FreeUnlinkedPoint(OutlinePoint* point) {
  if (point) FreePoint(nullptr, point);
}

void FreeOutlinePoints(ObjectRecord* object) {
  if (!object) return;
  // The points go from the head on, so the end is let go first: none of them is looked at again.
  object->pointsEnd = {};
  OutlinePoint* p = object->firstPoint;
  while (p) {
    // Read before the point is freed, since its links go with it.
    OutlinePoint* next = p->next;
    FreePoint(object, p);
    p = next;
  }
  object->firstPoint = nullptr;
  object->pointsEnd = {};
  object->pointCount = 0;
}

// Frees the point as well as unlinking it, so the caller's pointer is dead afterwards. The
// remembered end is handled first, while the point's own links still stand.
void UnlinkOutlinePoint(ObjectRecord* object, OutlinePoint* point) {
  if (!object || !point) return;
  ForgetListEnd(object->pointsEnd, point, true);
  if (point->prev)
    point->prev->next = point->next;
  else if (object->firstPoint == point)
    object->firstPoint = point->next;
  if (point->next) point->next->prev = point->prev;
  FreePoint(object, point);
  if (object->pointCount > 0) --object->pointCount;
}

// Releases a wall point with its side records but leaves links, head and count as they were, so
// the caller has to take it out of the list itself.
void FreeWallPoint(ObjectRecord* wall, OutlinePoint* point) {
  if (!wall || !point || wall->kind != ObjectKind::Wall) return;
  FreePoint(wall, point);
}

void ReplacePointExtension(OutlinePoint* copy, const OutlinePoint* source) {
  if (!copy || !source || !source->extension || !source->extension->copy) return;
  // The new extension is made before the old one is freed, so a failure leaves the copy with a
  // working one.
  PointExtension* taken = source->extension->copy(source->extension);
  if (!taken) return;  // the copy keeps the fields it was made with
  if (copy->extension && copy->extension->free) copy->extension->free(copy->extension);
  copy->extension = taken;
}

// Source and target must be two different objects: copies appended to the list being walked would
// be copied in turn, up to the point limit.
bool CopyOutlineShifted(const ObjectRecord* source, ObjectRecord* target, float dx, float dz, uint8_t selected) {
  if (!source || !target) return false;
  bool wall = source->kind == ObjectKind::Wall;
  for (const OutlinePoint* p = source->firstPoint; p; p = p->next) {
    const float position[3] = {p->position[0] + dx, p->position[1], p->position[2] + dz};
    OutlinePoint* copy =
        CreateOutlinePoint(p->kind, selected, p->mark, p->inHandle, position, p->outHandle, p->fourth, target);
    if (!copy) return false;
    CopyPointValues(copy, p);
    // Set again because CopyPointValues has just overwritten it with the source's flag.
    copy->selected = selected;
    copy->selectable = p->selectable;
    ReplacePointExtension(copy, p);
    for (int i = 0; i < 2; ++i)
      copy->sides[i] = wall ? DuplicateWallSideRecord(static_cast<const WallSideRecord*>(p->sides[i])) : p->sides[i];
    // The refused copy is in no list, so it is freed here. Passing the target lets a wall's
    // duplicated side records go with it.
    if (AppendOutlinePoint(copy, target) < 0) {
      FreePoint(target, copy);
      return false;
    }
  }
  return true;
}

int32_t PointIndex(const ObjectRecord* object, const OutlinePoint* point) {
  if (!object || !point) return -1;
  int32_t i = 0;
  // The step limit ends the search even if the links should run in a circle.
  for (const OutlinePoint* p = object->firstPoint; p && i < kMaxOutlinePoints; p = p->next, ++i)
    if (p == point) return i;
  return -1;
}

// An index past the end gives null: with three points, 2 is the last and 3 finds nothing.
OutlinePoint* PointAtIndex(const ObjectRecord* object, int32_t index) {
  if (!object || index < 0) return nullptr;
  OutlinePoint* p = object->firstPoint;
  while (p && index-- > 0) p = p->next;
  return p;
}

// Walks the list from the head and does not rely on the remembered end.
OutlinePoint* LastPoint(const ObjectRecord* object) {
  if (!object) return nullptr;
  OutlinePoint* p = object->firstPoint;
  while (p && p->next) p = p->next;
  return p;
}

WallFinish GetWallFinish(const WallSideRecord* side, int slot) {
  WallFinish f{};
  if (!side || slot < 0 || slot >= 5) return f;
  f.material = side->materials[slot];
  f.values[0] = side->valuePairs[slot].first;
  f.values[1] = side->valuePairs[slot].second;
  f.colour[0] = side->colours[slot].red;
  f.colour[1] = side->colours[slot].green;
  f.colour[2] = side->colours[slot].blue;
  return f;
}

// Writes the same three fields that GetWallFinish reads, so a finish read from one side can be put
// on another unchanged.
void SetWallFinish(WallSideRecord* side, int slot, const WallFinish& f) {
  if (!side || slot < 0 || slot >= 5) return;
  side->materials[slot] = f.material;
  side->valuePairs[slot] = {f.values[0], f.values[1]};
  side->colours[slot] = {f.colour[0], f.colour[1], f.colour[2]};
}
