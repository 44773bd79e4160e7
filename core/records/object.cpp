/*
 * Creates, links, moves and frees the object records of a design. A record is made unlinked by
 * CreateObject, joined to a floor, a child list or a parts list by one of the append functions,
 * and taken out again by UnlinkObject, which FreeObject and MoveObjectToLayer both go through. The
 * appends and unlinks share the remembered list ends kept in the floor or parent record, so a link
 * changed without them costs a later walk. Freeing recurses: an object frees its children, and
 * each child frees its own.
 */
#include "core/records/object.h"

#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/linked_list.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "core/records/outline.h"
#include "core/records/record_allocation.h"
#include "core/records/selection.h"
#include "core/kinds/plant_info.h"
#include "platform/base/msgbox.h"
#include "core/program/program_identity.h"
#include "core/program/profile/model.h"

#include <climits>
#include <cstdlib>
#include <cstring>

ObjectRecord* CurrentObject = nullptr;

// The id comes from the design's counter: at 7 the object gets 7 and leaves 8; at 0 or below it
// gets 1 and leaves 2. Once the counter stands at INT32_MAX, further objects share that id.
// Children handed in are stored as they are, without setting their parent links.
ObjectRecord* CreateObject(int16_t kind, uint8_t closed, uint8_t flag, const RGB16* penColour,
                           const RGB16* fillColour, float width, int16_t penStyle, int16_t fillStyle,
                           const float* viewRect, OutlinePoint* firstPoint, ObjectRecord* firstChild,
                           ObjectRecord* parent, LayerRecord* layer, void* kindData) {
  // An object without a design would carry no id and no defaults; callers could not tell it
  // from a real one, so none is made.
  if (!ActiveDesign) return nullptr;
  DesignSettings* settings = ActiveDesign->settings;
  if (!settings) {
    MessageBox(nullptr, LookupUiText("Cannot create the object - this document is not initialized."), ProgramTitle,
               MB_OK | MB_ICONEXCLAMATION);
    return nullptr;
  }
  auto* o = static_cast<ObjectRecord*>(AllocateRecord(sizeof(ObjectRecord)));
  if (!o) return nullptr;
  // The extension is made before any argument is stored, so on failure only the bare record has to
  // be released and the caller still holds everything it passed in.
  if (auto make = CurrentModelProfile().newObjectExtension) {
    o->extension = make();
    if (!o->extension) {
      ReleaseRecord(o);
      return nullptr;
    }
  }
  o->kind = kind;
  o->closed = closed;
  o->flag = flag;
  o->penColour = penColour ? *penColour : kNoColour;
  o->fillColour = fillColour ? *fillColour : kNoColour;
  o->width = width;
  o->penStyle = penStyle;
  o->fillStyle = fillStyle;
  if (viewRect) std::memcpy(o->viewRect, viewRect, sizeof(o->viewRect));
  o->firstPoint = firstPoint;
  o->firstChild = firstChild;
  o->parent = parent;
  o->layer = layer;
  o->kindData = kindData;
  o->rows = 1;
  // A list handed in is counted, so that the count always matches the list.
  for (OutlinePoint* p = firstPoint; p && o->pointCount < kMaxOutlinePoints; p = p->next) {
    p->owner = o;
    ++o->pointCount;
  }
  o->facingFlag = 1;
  o->mappingPlane = 2;
  o->rebuild3D = 1;
  o->age = settings->PlantGrowthStep;
  o->elevation = CurrentModelProfile().newObjectsAtWorkingElevation ? settings->workingElevation : 0.0f;
  for (ValuePair& v : o->valuePairs) v = {100, 100};
  // The counter stops at its maximum rather than wrap to ids that are taken or negative.
  o->objectId = settings->nextObjectId < 1 ? (settings->nextObjectId = 2, 1)
                : settings->nextObjectId == INT32_MAX ? INT32_MAX
                                                      : settings->nextObjectId++;
  o->linkId = CurrentModelProfile().newObjectLinkId;
  return o;
}

// Children carry a floor as well, so the floor alone would not prove that a remembered record is
// in the floor's own list.
static bool IsTopLevelOf(const LayerRecord* layer, const ObjectRecord* o) { return o->layer == layer && !o->parent; }

void UnlinkObject(ObjectRecord* object) {
  if (!object) return;
  ObjectRecord* next = object->next;
  // The end of the list the object is in moves back before the links change. Linked behind
  // another record, an object is in its parent's child list (the first, unless the parent has a
  // second one too) or, without a parent, in its floor's list.
  const bool linked = object->prev && object->prev->next == object;
  if (ObjectRecord* parent = object->parent; parent && object->inPartList) {
    ForgetListEnd(parent->partsEnd, object, true);
  } else if (parent) {
    // Both child lists share one parent link, so membership is worked out from heads and ends. A
    // middle child of a parent with two lists fits neither test: with A, B, C in the first list,
    // unlinking B leaves that count at 3 for two records. A count too high is harmless, because it
    // is recounted before an append is refused.
    bool second = parent->secondChild == object || parent->secondChildrenEnd.last == object;
    bool first = !second && (parent->firstChild == object || parent->childrenEnd.last == object ||
                             (linked && !parent->secondChild));
    ForgetListEnd(parent->childrenEnd, object, first);
    ForgetListEnd(parent->secondChildrenEnd, object, second);
  }
  if (LayerRecord* layer = object->layer) {
    // A child or part also names a floor, so being linked behind another record counts as floor
    // membership only without a parent.
    bool member = layer->firstObject == object || layer->objectsEnd.last == object || (linked && !object->parent);
    ForgetListEnd(layer->objectsEnd, object, member);
  }
  if (object->prev) {
    object->prev->next = next;
  } else if (object->parent && object->parent->firstChild == object) {
    object->parent->firstChild = next;
  } else if (object->parent && object->parent->secondChild == object) {
    object->parent->secondChild = next;
  } else if (object->layer && object->layer->firstObject == object) {
    object->layer->firstObject = next;
  }
  // A head of a list that is none of the above (a generated part, for one) leaves every other
  // list alone.
  if (next) next->prev = object->prev;
  // The parent link survives, so a caller moving a child to a floor's list clears it after this
  // call and before the append.
  object->prev = nullptr;
  object->next = nullptr;
  object->layer = nullptr;
  // Left set, this would make a later unlink from a child list adjust the parts end instead.
  object->inPartList = 0;
}

int32_t CountObjectList(const ObjectRecord* first, int32_t limit) {
  int32_t n = 0;
  for (const ObjectRecord* o = first; o && n < limit; o = o->next) ++n;
  return n;
}

static bool IsChildOf(const ObjectRecord* parent, const ObjectRecord* c) { return c->parent == parent; }

// The remembered count can be too high but not too low, so a count below the limit settles the
// answer, and only one at the limit needs the exact walk.
bool ChildListFull(ObjectRecord* parent) {
  if (!parent) return false;
  FindListEnd(parent->firstChild, parent->childrenEnd, kMaxChildObjects,
              [parent](const ObjectRecord* c) { return IsChildOf(parent, c); });
  if (parent->childrenEnd.count < kMaxChildObjects) return false;
  RecountListEnd(parent->firstChild, parent->childrenEnd, kMaxChildObjects);
  return parent->childrenEnd.count >= kMaxChildObjects;
}

// The object must already be out of its old list, since its prev and next are overwritten without
// mending former neighbours. A refused object keeps its old parent.
bool AppendChildObject(ObjectRecord* object, ObjectRecord* parent) {
  if (!object || !parent || object == parent) return false;
  if (!AppendLinked(parent->firstChild, parent->childrenEnd, object, kMaxChildObjects,
                    [parent](const ObjectRecord* c) { return IsChildOf(parent, c); }))
    return false;
  object->parent = parent;
  return true;
}

bool AppendOwnedPart(ObjectRecord* owner, ObjectRecord*& head, ObjectRecord* part) {
  if (!owner || !part || part == owner) return false;
  // Ordinary children have the same parent, so the test also asks for the part mark, which is set
  // below once the part is linked.
  if (!AppendLinked(head, owner->partsEnd, part, kMaxChildObjects,
                    [owner](const ObjectRecord* r) { return r->parent == owner && r->inPartList; }))
    return false;
  part->parent = owner;
  part->inPartList = 1;
  return true;
}

// Ids handed out during the scope are handed out again after it, so objects and points made
// meanwhile must not stay in the design. The settings must outlive this object; null settings turn
// both ends into no-ops.
TemporaryObjectIds::TemporaryObjectIds(DesignSettings* settings) : settings_(settings) {
  if (!settings_) return;
  savedObjectId_ = settings_->nextObjectId;
  savedPointId_ = settings_->nextPointId;
}

TemporaryObjectIds::~TemporaryObjectIds() {
  if (!settings_) return;
  settings_->nextObjectId = savedObjectId_;
  settings_->nextPointId = savedPointId_;
}

void FreeObjectList(ObjectRecord* first) {
  while (first) {
    // Read before the call, which releases the record holding the link.
    ObjectRecord* next = first->next;
    FreeObject(first);
    first = next;
  }
}

void FreeChildObjects(ObjectRecord* object) {
  if (!object) return;
  ObjectRecord* first = object->firstChild;
  // The list is detached before it is freed, so whatever runs while a child is freed finds no
  // half-freed list through the parent.
  object->firstChild = nullptr;
  object->childrenEnd = {};
  FreeObjectList(first);
  ObjectRecord* second = object->secondChild;
  object->secondChild = nullptr;
  object->secondChildrenEnd = {};
  FreeObjectList(second);
  object->partsEnd = {};
}

void FreeObject(ObjectRecord* object) {
  if (!object) return;
  // Whatever the program keeps for the object (its 3D items, a text's edit window) lets go
  // while the object is still whole.
  RaiseObjectFreeing(object);
  if (CurrentObject == object) CurrentObject = nullptr;
  std::free(object->buffer);
  object->buffer = nullptr;
  object->bufferSize = 0;
  // Image panels own the block at the kind pointer; for other kinds it points into the buffer.
  if (object->kind != ObjectKind::ImagePanel) object->kindPointer = nullptr;
  // Needs the parent and floor links still in place, as they tell which head and end to correct.
  UnlinkObject(object);
  FreeKindData(object);
  std::free(object->extraText);
  object->extraText = nullptr;
  FreeOutlinePoints(object);
  FreePlantInfo(object->plantInfo);
  object->plantInfo = nullptr;
  std::free(object->name);
  object->name = nullptr;
  if (object->kind == ObjectKind::ImagePanel) {
    std::free(object->kindPointer);
    object->kindPointer = nullptr;
  }
  if (object->extension && object->extension->free) object->extension->free(object->extension);
  object->extension = nullptr;
  FreeChildObjects(object);
  // Copied because the profile's step runs after the record is gone.
  const int16_t kind = object->kind;
  ReleaseRecord(object);
  if (auto freed = CurrentModelProfile().objectFreedStep) freed(kind);
}

void AppendObjectToLayer(ObjectRecord* object, LayerRecord* layer) {
  if (!object || !layer) return;
  // Set first, though the membership test looks at the remembered tail and not at this object.
  // With INT32_MAX as limit the append's result is not checked.
  object->layer = layer;
  AppendLinked(layer->firstObject, layer->objectsEnd, object, INT32_MAX,
               [layer](const ObjectRecord* o) { return IsTopLevelOf(layer, o); });
}

void SetLayerOfChildren(ObjectRecord* object, LayerRecord* layer) {
  if (!object) return;
  // Goes down through all levels of both lists; the object's own floor and parts are left to
  // SetLayerOfObjectTree.
  for (ObjectRecord* list : {object->firstChild, object->secondChild})
    for (ObjectRecord* c = list; c; c = c->next) {
      c->layer = layer;
      SetLayerOfOwnedParts(c, layer);
      SetLayerOfChildren(c, layer);
    }
}

void SetLayerOfObjectTree(ObjectRecord* object, LayerRecord* layer) {
  if (!object) return;
  object->layer = layer;
  SetLayerOfOwnedParts(object, layer);
  SetLayerOfChildren(object, layer);
}

void MoveObjectToLayer(ObjectRecord* object, LayerRecord* layer) {
  if (!object || !layer) return;
  // Must come before the new floor is set, because the old list is found through the object's
  // floor link.
  UnlinkObject(object);
  AppendObjectToLayer(object, layer);
  SetLayerOfObjectTree(object, layer);
}

// Floors are taken in list order and children are not visited. With one selected object on the
// first floor and two on the second, n = 3 gives the second floor's second; too large an n gives
// null.
ObjectRecord* NthSelectedObject(int32_t n) {
  if (!ActiveDesign || n < 1) return nullptr;
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if (IsObjectSelected(o) && --n == 0) return o;
  return nullptr;
}

void ObjectViewCentre(ObjectRecord* object, float* x, float* y) {
  float rect[4];
  ResetViewRect(rect);
  AccumulateViewExtents(object, false, rect, false, false);
  // The extent is ordered top, left, bottom, right: 10, 20, 30, 60 gives x = 20 + 40 / 2 = 40 and
  // y = 10 + 20 / 2 = 20. Either output may be null.
  if (x) *x = rect[1] + (rect[3] - rect[1]) / 2.0f;
  if (y) *y = rect[0] + (rect[2] - rect[0]) / 2.0f;
}
