/*
 * Works on trees of objects tied together by parent, firstChild and next, and on the extents
 * stored in each object. EditedGroup is shared state: MoveObjectIntoEditedGroup appends to it, and
 * UngroupObject clears it when that very group goes. Stored extents do not follow geometry by
 * themselves, so they are recomputed after a change. Centring measures the 3D box, moves the
 * objects and then measures the view rectangle.
 */
#include "core/records/group.h"

#include "core/records/design.h"
#include "core/records/operation_dispatch.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "core/records/selection.h"
#include "core/geometry/transforms.h"
#include "core/geometry/plan_zoom.h"

uint8_t GroupEditingMode = 0;
ObjectRecord* EditedGroup = nullptr;

ObjectRecord* FindOutermostGroup(ObjectRecord* object) {
  if (!object) return nullptr;
  // The step count bounds the climb, so a parent chain that loops back on itself still ends.
  int32_t depth = 0;
  while (object->parent && depth++ < kMaxChildObjects) object = object->parent;
  return object;
}

bool IsGroupMemberOrGroup(const ObjectRecord* object) {
  if (!object) return false;
  int16_t k = object->kind;
  // Openings and roof planes also have a parent, but as parts of a wall or roof, so the parent
  // alone does not make them group members.
  if (object->parent && !IsOpeningKind(k) && k != ObjectKind::RoofPlane) return true;
  // Walls, freehand roofs and decks keep parts as children without being groups. A group with
  // neither children nor a parent gives false.
  return object->firstChild && k != ObjectKind::Wall && k != ObjectKind::FreehandRoof && k != ObjectKind::Deck;
}

ObjectRecord* MoveObjectIntoEditedGroup(ObjectRecord* object) {
  if (!EditedGroup || !object) return nullptr;
  if (object == EditedGroup) return EditedGroup;
  // Tested before the unlink, so a refused object stays in the list it was in.
  if (ChildListFull(EditedGroup)) return nullptr;
  UnlinkObject(object);
  AppendChildObject(object, EditedGroup);
  object->layer = EditedGroup->layer;
  return EditedGroup;
}

void UngroupObject(ObjectRecord* group) {
  if (!group || group->kind != ObjectKind::Group) return;
  // A nested group may have no floor of its own; the outermost group then supplies it.
  LayerRecord* layer = group->layer ? group->layer : FindOutermostGroup(group)->layer;
  // Without a floor to take them the children would be lost; the group stays.
  if (!layer) return;
  ObjectRecord* child = group->firstChild;
  // The children are detached first, so freeing the group cannot reach them.
  group->firstChild = nullptr;
  group->childrenEnd = {};
  if (EditedGroup == group) EditedGroup = nullptr;
  FreeObject(group);
  while (child) {
    // Read before the append, which relinks the child into the floor's list.
    ObjectRecord* next = child->next;
    child->parent = nullptr;
    AppendObjectToLayer(child, layer);
    SelectPlanObject(child, 2, false);
    RecomputeObjectExtents(child);
    child = next;
  }
}

void RecomputeObjectExtentsFiltered(ObjectRecord* object, bool selectedOnly, bool noCurves) {
  if (!object) return;
  ResetViewRect(object->viewRect);
  // The two filters apply to the view rectangle; the 3D box takes in the whole object either way.
  AccumulateViewExtents(object, selectedOnly, object->viewRect, noCurves, false);
  ResetBox(object->box);
  AccumulateObjectExtents(object, false, object->box, false);
}

void RecomputeObjectExtents(ObjectRecord* object) { RecomputeObjectExtentsFiltered(object, false, false); }

void RecomputeGroupExtentsOnLayers(LayerRecord* first, bool selectedOnly, bool noCurves, bool selectedGroups) {
  for (LayerRecord* layer = first; layer; layer = layer->next) {
    if (!layer->shown) continue;
    for (ObjectRecord* o = layer->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Group && (!selectedGroups || IsObjectSelected(o)))
        RecomputeObjectExtentsFiltered(o, selectedOnly, noCurves);
  }
}

template <typename Test>
static bool AnyPointInTree(const ObjectRecord* object, Test test) {
  if (!object) return false;
  for (const OutlinePoint* p = object->firstPoint; p; p = p->next)
    if (test(p)) return true;
  for (const ObjectRecord* c = object->firstChild; c; c = c->next)
    if (AnyPointInTree(c, test)) return true;
  return false;
}

bool HasMarkedOutlinePoint(const ObjectRecord* object) {
  return AnyPointInTree(object, [](const OutlinePoint* p) { return p->mark != 0; });
}

bool HasLockedPoint(const ObjectRecord* object) {
  return AnyPointInTree(object, [](const OutlinePoint* p) { return p->selectable == 0; });
}

static void CenterObjects(bool selectedOnly, float* rect, bool scrolled) {
  // Without a rect nothing is moved either.
  if (!rect) return;
  rect[0] = rect[1] = rect[2] = rect[3] = 0;
  DesignSettings* settings = ActiveSettings();
  if (!settings || !ActivePlanCanvas || !ActiveDesign->firstFloor) return;
  LayerRecord* first = ActiveDesign->firstFloor;
  float box[6];
  ResetBox(box);
  AccumulateLevelExtents(first, selectedOnly, box, true);
  // Adds 0.5 and truncates toward zero: 2.5 gives 3, but -2.7 gives -2.
  auto round16 = [](float v) { return static_cast<int16_t>(static_cast<int32_t>(v + 0.5f)); };
  int32_t top = round16(settings->planTop), left = round16(settings->planLeft);
  int32_t bottom = round16(settings->planBottom), right = round16(settings->planRight);
  int32_t centreX = left + (right - left) / 2;
  int32_t centreZ = top + (bottom - top) / 2;
  TransformParams move{};
  // Box entries 1 and 4 are the x limits, 2 and 5 the z limits. A box from x 100 to 300 has its
  // centre at 200, so a plan centre of 0 gives an offset of -200. The height offset stays 0.
  move.offset[0] = centreX - (box[1] + (box[4] - box[1]) / 2);
  move.offset[2] = centreZ - (box[2] + (box[5] - box[2]) / 2);
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  if (scrolled) {
    move.offset[0] += ScaleFromScreen(PlanScrollOffsets[0]);
    move.offset[2] += ScaleFromScreen(PlanScrollOffsets[1]);
  }
  ApplyOperationToLayers(first, selectedOnly, kOperationMove, &move);
  ResetViewRect(rect);
  AccumulateLevelViewExtents(first, selectedOnly, rect, true, false);
}

void CenterObjectsInCanvas(bool selectedOnly, float* rect) { CenterObjects(selectedOnly, rect, false); }
void CenterObjectsInScrolledCanvas(bool selectedOnly, float* rect) { CenterObjects(selectedOnly, rect, true); }
