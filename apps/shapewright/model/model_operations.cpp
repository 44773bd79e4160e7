/*
 * Walks the layers of the model and applies one coded command to their objects, through two sets
 * of functions. The operation walk runs a case on an object and then on each of its members,
 * refreshing extents on the way. The edit walk hands over selected top-level objects only, because
 * its cases copy, free or relink them. Both skip invisible layers and read the next link before
 * they touch an object. Results travel through globals: the changed and rebuild flags, the
 * counters and the group being filled, so callers must set or clear these around a command.
 */
#include "apps/shapewright/model/model_operations.h"

#include "apps/shapewright/model/model_bounds.h"

#include <new>

#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/model/smoothing.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "plan/plan_canvas.h"
#include "platform/gdi/gdi.h"

int32_t GroupRowCounter = 0;
uint8_t GroupLimitFlag = 0;
uint8_t SceneRebuildFlag = 0;
ModelRGB16 ObjectColourChoice;
ModelObject* GroupUnderConstruction = nullptr;
uint8_t GroupIntoMemberLayer = 0;

namespace {

// A 16-bit copy of the kind value, compared with the kind field of objects and passed on when a
// group is made.
constexpr int16_t kGroupKind = ModelObjectKind::Group;
// More groups than this in one selected tree is more than Group takes.
constexpr int32_t kMaxGroupsInTree = 25;
// The nudge with snap to grid off, in the design's unit.
constexpr float kFineNudge = 0.000833333f;

// The loop has no early exit, so the visible layer nearest the end of the list wins. Null without
// a model or without a visible layer.
ModelLayer* LastVisibleLayer() {
  ModelLayer* found = nullptr;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    if (l->visible) found = l;
  return found;
}

// Writes the layer into every descendant but not into the object passed in, whose own layer is the
// caller's concern.
void SetMemberLayers(ModelObject* group, ModelLayer* layer) {
  for (ModelObject* m = group->firstMember; m; m = m->next) {
    m->layer = layer;
    SetMemberLayers(m, layer);
  }
}

bool IsMirrorCode(int32_t code) { return code == kModelCmdMirrorHorizontal || code == kModelCmdMirrorVertical; }

// The fields a copy takes from its source (the picture and the lists are the copy's own).
void CopyObjectFields(const ModelObject* s, ModelObject* c) {
  // Kind, closed flag, colours, line width and pen style are missing here because
  // DuplicateModelObject hands them to NewModelObject. A field added to ModelObject needs a place
  // in one of the two, or copies lose it.
  c->opacity = s->opacity;
  c->mappingMode = s->mappingMode;
  c->spareWord1 = s->spareWord1;
  c->spareWord2 = s->spareWord2;
  c->rows = s->rows;
  c->capped = s->capped;
  c->facing = s->facing;
  c->materialId = s->materialId;
  c->mappingRect = s->mappingRect;
  c->mappingRectCopy = s->mappingRectCopy;
  c->mappingPlane = s->mappingPlane;
  // A copy shades and reflects as its source does.
  c->smooth = s->smooth;
  c->reflectivity = s->reflectivity;
}

// ----- the cases of the operation door; each returns whether the object's bounds want the
// recompute of the door's bounds step.

bool NudgeCase(ModelObject* o, int32_t code, void* data) {
  // Set ahead of the tests, so a locked object or null data still asks for a rebuild, though
  // nothing moves.
  SceneRebuildFlag = 1;
  if (!data || IsModelObjectLocked(o)) return false;
  static constexpr int16_t kDirections[] = {0, 2, 1, 3};  // up, down, left, right
  // The table is indexed by the distance from the nudge-up code, so the four codes must stay
  // consecutive in the order up, down, left, right. Left is index 2 and gives direction 1, as
  // NudgeModelObject counts them.
  NudgeModelObject(o, ModelNudgeDistance(static_cast<const ModelSettings*>(data)), kDirections[code - kModelCmdNudgeUp]);
  return true;
}

// Runs the case of the code; true when the bounds step should follow.
bool RunOperationCase(ModelObject* o, int32_t code, void* data) {
  const auto changed = [] { OperationChangedFlag = 1, SceneRebuildFlag = 1; };
  switch (code) {
    case kModelCmdCountGroups:
      // Group number 26 of a tree raises the flag. Counting then stops for the rest of the walk,
      // since the flag, unlike the counter, is not cleared between trees.
      if (!GroupLimitFlag && o->kind == kGroupKind && ++GroupCounter > kMaxGroupsInTree) GroupLimitFlag = 1;
      return false;
    case kModelCmdObjectColor:
      // The data is tested for presence only; the colour itself comes from ObjectColourChoice.
      // Members are tested one by one as the walk reaches them.
      if (!data || !IsModelObjectSelected(o)) return false;
      o->colour = o->fillColour = ObjectColourChoice;
      changed();
      return false;
    case kModelCmdFlipHorizontal:
    case kModelCmdFlipVertical:
      FlipModelObject(o, code == kModelCmdFlipHorizontal);
      changed();
      return true;
    case kModelCmdNudgeUp:
    case kModelCmdNudgeDown:
    case kModelCmdNudgeLeft:
    case kModelCmdNudgeRight: return NudgeCase(o, code, data);
    case kModelCmdSmooth:
    case kModelCmdUnsmooth:
      if (code == kModelCmdSmooth) SmoothModelObject(o);
      else UnsmoothModelObject(o);
      changed();
      return true;
    case kModelCmdPlanarMapping:
    case kModelCmdSurfaceMapping:
      o->mappingMode = code == kModelCmdSurfaceMapping ? 1 : 0;
      UpdateObjectTextureMapping(o, code == kModelCmdPlanarMapping);
      changed();
      return false;
    case kOperationMove:
    case kOperationResize:
      if (!data) return false;
      if (code == kOperationMove) MoveSelectedModelPoints(o, static_cast<const PointTransformRecord*>(data));
      else ResizeObjectOutlineForModeller(o, static_cast<const PointTransformRecord*>(data));
      changed();
      return false;
    case kOperationSkew:
    case kOperationRotate:
      // The skew and rotate tools, and the rotation keys, decide themselves what to record.
      SceneRebuildFlag = 1;
      // Null data ends the case after the rebuild flag is already set; the changed flag is left
      // alone either way.
      if (!data) return false;
      if (code == kOperationSkew) SkewSelectedModelPoints(o, static_cast<const PointTransformRecord*>(data));
      else RotateSelectedModelPoints(o, static_cast<const PointTransformRecord*>(data));
      return false;
    case kOperationSecondRow:
    case kModelCmdExtrude:
    case kModelCmdRevolve: {
      // The rows report their own change; their extents are made inside.
      SceneRebuildFlag = 1;
      if (!data) return false;
      // This pointer is read by the extrude codes only. Revolve casts the same data to its own
      // record type, so a caller must pair each code with the right record.
      auto* record = static_cast<ModelOperationRecord*>(data);
      if (code == kOperationSecondRow) ExtrudeObjectByDistance(o, record->extra);
      else if (code == kModelCmdExtrude)
        ExtrudeModelObject(o, record->extra, static_cast<int32_t>(record->transform.scale[0]));
      else RevolveModelObject(o, static_cast<ModelRevolveRecord*>(data));
      return false;
    }
    case kModelOperationViewChange: NotePlanViewChange(); return false;
    case kModelOperationSelect:
      // Selection is decided object by object on the way down: a group with a hidden point in one
      // member is refused, while a member without hidden points can still be selected in its own
      // turn.
      if (!IsModelObjectSelected(o)) SetObjectSelectionMode(o, kSelect);
      return false;
    case kOperationMergeProperties: {
      auto* s = static_cast<ModelSettings*>(data);
      if (!s) return false;
      // The running result lives in the settings between calls: each object reads what the earlier
      // ones left, merges itself in and writes it back. The caller therefore has to prepare those
      // fields before the walk.
      CommonObjectProperties record = ReadCommonProperties(s);
      AccumulateCommonProperties(s, &record, o);
      WriteCommonProperties(s, record);
      AccumulateSelectionElevation(&SelectionElevation, o);
      return false;
    }
    default: return false;
  }
}

// ----- the cases of the edit door

// Duplicate (count and offsets from the settings) or mirror (one copy in place): each pass copies
// the object made by the pass before, so the copies form a chain.
void DuplicateCase(ModelObject* o, int32_t code, const ModelSettings* s) {
  const bool mirror = IsMirrorCode(code);
  // These starting values are the whole setup for a mirror: one copy with no offset, which the
  // flip then moves.
  float offsets[2] = {0.0f, 0.0f};
  int32_t count = 1;
  if (!mirror) {
    offsets[0] = ModelDesignToPoints(s->F(ModelField::kDuplicateOffset), s);
    offsets[1] = ModelDesignToPoints(s->F(ModelField::kDuplicateOffset + 4), s);
    // A count of zero or less makes no copy and leaves the flags alone.
    count = s->I16(ModelField::kDuplicateCount);
  }
  // Since each pass starts from the last copy, offsets add up: with an offset of 10 and a count of
  // 3 the copies lie 10, 20 and 30 from the original.
  const ModelObject* current = o;
  for (int32_t pass = 0; pass < count; ++pass) {
    ModelObject* copy = DuplicateModelObject(current, nullptr, nullptr, offsets, 1, code);
    if (!copy) continue;  // out of memory: the next pass tries again from the same object
    SetFacingFromFirstPoints(copy, 1);
    // A mirror copy is made with its points selected, because the flip moves selected points only.
    // It also lies at the end of the layer being walked, so left selected it would be reached and
    // mirrored again.
    if (mirror) SetObjectSelection(copy, 2);
    OperationChangedFlag = 1, SceneRebuildFlag = 1;
    current = copy;
  }
}

void GroupCase(ModelObject* o) {
  // Without this test the group would be unlinked and appended to itself.
  if (o == GroupUnderConstruction) return;  // the walk reaches the new group too
  // The first object of the command creates the group and later ones find it here. A pointer left
  // from an earlier command would draw the objects into that old group.
  if (!GroupUnderConstruction) {
    ModelLayer* layer = GroupIntoMemberLayer ? o->layer : ActiveModel->activeLayer;
    if (!layer) return;
    const ModelRGB16 white{65535, 65535, 65535}, black{0, 0, 0};
    const ModelViewRect none{0, 0, 0, 0};
    ModelObject* group = NewModelObject(kGroupKind, 0, 0, &white, &black, 0.0f, 6, 0, &none, nullptr, nullptr,
                                        nullptr, layer, nullptr);
    // Nothing has been moved yet, so the object stays in its layer and the next selected one tries
    // to make the group again.
    if (!group) return;
    AppendObjectToModelLayer(group, layer);
    GroupUnderConstruction = group;
  }
  // The same next link serves the layer's list and a group's member list, so the object must leave
  // the one before it joins the other.
  UnlinkModelObject(o);
  AppendModelMember(o, GroupUnderConstruction);
  // Selected objects may come from several layers; everything below this one now follows the
  // group's layer.
  SetMemberLayers(o, GroupUnderConstruction->layer);
  OperationChangedFlag = 1;
}

// The members go back to the group's layer, at its end and deselected (so that the walk passes
// them by), and the group record goes.
void UngroupCase(ModelObject* group) {
  if (group->kind != kGroupKind || !group->layer) return;
  ModelLayer* layer = group->layer;
  // Takes the first member each time and relies on the unlinking to bring up the next one.
  // Appending in that order keeps the members' order in the layer.
  while (ModelObject* m = group->firstMember) {
    UnlinkModelObject(m);
    AppendObjectToModelLayer(m, layer);
    SetMemberLayers(m, layer);
    SetObjectSelection(m, 2);
  }
  // Cleared before the record is freed, so that no later Group step appends to a group that is
  // gone.
  if (GroupUnderConstruction == group) GroupUnderConstruction = nullptr;
  FreeModelObject(group);
  OperationChangedFlag = 1, SceneRebuildFlag = 1;
}

// 5105 appends the object to the last visible layer, 5106 puts it first in the first visible one;
// without such a layer the object stays where it is.
void MoveToVisibleLayerCase(ModelObject* o, int32_t code) {
  // Asks for a rebuild even when no visible layer is found and the object stays put.
  SceneRebuildFlag = 1;
  ModelLayer* target = nullptr;
  if (code == kModelEditToLastVisibleLayer) {
    target = LastVisibleLayer();
  } else {
    // Reads ActiveModel without a test; ApplyEditToModelObject has already returned when there is
    // none.
    target = ActiveModel->firstLayer;
    while (target && target->next && !target->visible) target = target->next;
    // The search also stops at the final layer, whether visible or not, so the result has to be
    // tested once more.
    if (target && !target->visible) target = nullptr;
  }
  if (!target) return;
  UnlinkModelObject(o);
  // Order differs between the two codes: appended objects keep the order of the walk, while each
  // prepended one goes before those moved earlier, so A then B ends up as B, A.
  if (code == kModelEditToLastVisibleLayer)
    AppendObjectToModelLayer(o, target);
  else
    PrependObjectToModelLayer(o, target);
  SetMemberLayers(o, target);
  // The target may be the layer being walked or a later one. An object still selected there would
  // be met and moved again, and in the last layer the walk might never end.
  SetObjectSelectionMode(o, kDeselect);
}

// Whether an edit code's case is followed by the extent refresh of a resulting group.
bool EditRefreshesExtents(int32_t code) {
  return code == kModelCmdDuplicateObject || IsMirrorCode(code) || code == kModelCmdGroup;
}

// The objects of every layer deselected, then those `beyond` picks selected.
template <typename Beyond>
void SelectObjectsBeyond(Beyond beyond) {
  // The predicate gets the layer's index from 0, and the object's place within the layer and over
  // all layers, both from 1. Invisible layers count too. An object it picks still stays deselected
  // if it has a hidden point.
  if (!ActiveModel) return;
  int32_t layerIndex = 0, place = 0;
  for (ModelLayer* l = ActiveModel->firstLayer; l; l = l->next, ++layerIndex) {
    for (ModelObject* o = l->firstObject; o; o = o->next) SetObjectSelectionMode(o, kDeselect);
    int32_t inLayer = 0;
    for (ModelObject* o = l->firstObject; o; o = o->next)
      if (beyond(layerIndex, ++inLayer, ++place)) SetObjectSelectionMode(o, kSelect);
  }
}

}  // namespace

bool HasHiddenPoint(const ModelObject* o) {
  bool hidden = false;
  ForEachPointInTree(o, [&](ModelPoint* p) { hidden = hidden || !p->detectable; });
  return hidden;
}

bool IsModelObjectLocked(const ModelObject* object) {
  bool locked = false;
  ForEachPointInTree(object, [&](ModelPoint* p) { locked = locked || p->locked; });
  return locked;
}

void SetObjectSelectionMode(ModelObject* o, int mode) {
  if (!o) return;
  // Read before any point changes, since hiding clears the very selection it depends on.
  const bool selected = IsModelObjectSelected(o);
  switch (mode) {
    case kSelect:
      // Refusal leaves the present selection as it is; it does not deselect.
      if (!HasHiddenPoint(o)) ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; });
      break;
    case kDeselect: ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 0; }); break;
    case kDetectAll: ForEachPointInTree(o, [](ModelPoint* p) { p->detectable = 1; }); break;
    case kHideDetection:
      if (selected) ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 0, p->detectable = 0; });
      break;
    case kLock:
    case kUnlock:
      // Both modes share the line: the comparison writes true for lock and false for unlock.
      if (selected) ForEachPointInTree(o, [mode](ModelPoint* p) { p->locked = mode == kLock; });
      break;
    default: break;
  }
}

// ===================================================================== the operation door
void ApplyOperationToLayers(ModelLayer* first, uint8_t selectedOnly, int32_t code, void* data) {
  // Has to be a named local: it then lives until the last layer is done, where a temporary would
  // end before the loop starts.
  const SurfaceMappingBatch mapping;
  for (ModelLayer* l = first; l; l = l->next) ApplyCommandToLayerSelection(l, selectedOnly, code, data);
}

void ApplyCommandToLayerSelection(ModelLayer* layer, uint8_t selectedOnly, int32_t code, void* data) {
  if (!layer || !layer->visible) return;
  for (ModelObject* o = layer->firstObject; o;) {
    ModelObject* next = o->next;
    if (!selectedOnly || IsModelObjectSelected(o)) {
      // Reset for each top-level object, which makes the limit one per tree and not one for the
      // whole selection.
      if (code == kModelCmdCountGroups) GroupCounter = 0;
      ApplyOperationToModelObject(o, selectedOnly, code, data);
      // The group's own case ran before its members were changed, so extents made then may be out
      // of date; this pass comes after the whole tree.
      if (code != kModelCmdCountGroups && selectedOnly && o->kind == kGroupKind) RecomputeModelObjectExtents(o);
    }
    o = next;
  }
}

void ApplyOperationToModelObject(ModelObject* o, uint8_t selectedOnly, int32_t code, void* data) {
  if (!o) return;
  // Parent first, then members.
  if (RunOperationCase(o, code, data)) RecomputeModelObjectExtents(o);
  for (ModelObject* m = o->firstMember; m;) {
    ModelObject* next = m->next;
    // The selectedOnly flag is passed down but not tested: members get the operation whatever
    // their own selection, and only cases or workers that look at selected points hold back.
    ApplyOperationToModelObject(m, selectedOnly, code, data);
    m = next;
  }
}

// ===================================================================== the edit door
void ApplyEditToLayers(ModelLayer* first, int32_t code, void* data) {
  for (ModelLayer* l = first; l; l = l->next) ApplyEditToLayerSelection(l, code, data);
}

void ApplyEditToLayerSelection(ModelLayer* layer, int32_t code, void* data) {
  if (!layer || !layer->visible) return;
  for (ModelObject* o = layer->firstObject; o;) {
    // Must be read first: a delete frees the object, and grouping or moving puts it in another
    // list, where its next link would lead the walk astray.
    ModelObject* next = o->next;
    if (IsModelObjectSelected(o)) ApplyEditToModelObject(o, code, data);
    o = next;
  }
}

void ApplyEditToModelObject(ModelObject* o, int32_t code, void* data) {
  if (!o || !ActiveModel) return;
  switch (code) {
    case kModelCmdDeleteSelection:
    case kModelCmdClear:
      // One locked point anywhere in the tree keeps the whole object.
      if (IsModelObjectLocked(o)) return;
      OperationChangedFlag = 1;
      SceneRebuildFlag = 1;
      if (code == kModelCmdDeleteSelection) FreeModelObject(o);
      else ReleaseModelObject(o);
      // Returns instead of breaking, because the step after the switch reads the object, which may
      // be freed by now. Ungroup returns for the same reason.
      return;
    case kModelCmdCensusSelection:
      // Here the counter holds selected top-level objects, while the group count uses it for
      // groups in one tree; a caller must read one result before starting the other.
      ++GroupCounter;
      if (o->rows == 1) ++GroupRowCounter;
      return;
    case kModelCmdDuplicateObject:
    case kModelCmdMirrorHorizontal:
    case kModelCmdMirrorVertical:
      if (data) DuplicateCase(o, code, static_cast<const ModelSettings*>(data));
      break;
    case kModelCmdGroup: GroupCase(o); break;
    case kModelCmdUngroup: UngroupCase(o); return;
    case kModelEditToLastVisibleLayer:
    case kModelEditToFirstVisibleLayer: MoveToVisibleLayerCase(o, code); return;
    default: return;
  }
  // For the Group command this also gives the new group its extents: when the walk comes to it,
  // GroupCase returns at once and control falls through to here.
  if (EditRefreshesExtents(code) && o->kind == kGroupKind) RecomputeModelObjectExtents(o);
}

// ===================================================================== workers
ModelObject* DuplicateModelObject(const ModelObject* source, ModelObject* parentGroup, ModelObject* previousSibling,
                                  const float offsets[2], uint8_t appendToLayer, int32_t code) {
  if (!source || !offsets) return nullptr;
  ModelViewRect rect = source->viewRect;
  // The second offset moves top and bottom, the first left and right: offsets of 10 and 5 take a
  // left edge of 100 to 110 and a top edge of 40 to 45.
  rect.top += offsets[1], rect.bottom += offsets[1];
  rect.left += offsets[0], rect.right += offsets[0];
  ModelObject* copy = NewModelObject(source->kind, source->closed, source->spareFlag, &source->colour,
                                     &source->fillColour, source->lineWidth, source->penStyle, 0, &rect, nullptr,
                                     nullptr, nullptr, source->layer, nullptr);
  if (!copy) return nullptr;
  CopyObjectFields(source, copy);
  const bool mirror = IsMirrorCode(code);
  CopyObjectPointsWithOffset(source, copy, offsets, mirror ? 1 : 0);
  // The point copy reports no failure here, so a shortfall shows only as a differing count.
  if (copy->pointCount != source->pointCount) {
    FreeModelObject(copy);  // a point could not be made: no copy rather than a torn one
    return nullptr;
  }
  // Runs on this object's points alone. Each member copy flips itself in its own call about the
  // same FlipCentre, so a group is mirrored as a whole.
  if (mirror) FlipModelObject(copy, code == kModelCmdMirrorHorizontal);
  // A member copy follows the one made before it: the member copies are made in order into a
  // new group, so each goes to the end of its list.
  ModelObject* group = previousSibling ? previousSibling->parentGroup : parentGroup;
  if (group) AppendModelMember(copy, group);
  else if (appendToLayer && source->layer) AppendObjectToModelLayer(copy, source->layer);
  CopyObjectKindData(source, copy);
  RecomputeModelObjectExtents(copy);
  ModelObject* previous = nullptr;
  for (const ModelObject* m = source->firstMember; m; m = m->next) {
    // Passing the copy as parent sends the members into the new group, so appendToLayer has no
    // effect below the top level.
    previous = DuplicateModelObject(m, copy, previous, offsets, appendToLayer, code);
    if (!previous) {
      // The copy is already linked and holds the members made so far; the null result makes every
      // enclosing call give up its copy too.
      FreeModelObject(copy);
      return nullptr;
    }
  }
  // A group's own extents are those of the members just made.
  if (copy->firstMember) RecomputeModelObjectExtents(copy);
  return copy;
}

void FlipModelObject(ModelObject* o, uint8_t horizontal) {
  if (!o) return;
  int u = 0, v = 0;
  // When the plane yields no axes no point moves, yet the facing and extents below are still
  // refreshed.
  if (ViewAxesOf(ActiveDrawPlane(), &u, &v)) {
    const int axis = horizontal ? u : v;
    const float centre = horizontal ? FlipCentre[0] : FlipCentre[1];
    for (ModelPoint* p = o->firstPoint; p; p = p->next) {
      if (!p->selected) continue;
      // Reflection about the centre: with a centre of 50, a point at 30 goes to 70. The handles
      // are offsets from their point, so turning their sign is enough.
      p->position[axis] = 2.0f * centre - p->position[axis];
      p->inHandle[axis] = -p->inHandle[axis];
      p->outHandle[axis] = -p->outHandle[axis];
    }
  }
  UpdateObjectFacing(o);
  RecomputeModelObjectExtents(o);
}

void NudgeModelObject(ModelObject* o, float d, int16_t direction) {
  if (!o || direction < 0 || direction > 3) return;
  // Set before the axes are known, so a nudge that finds no axes still counts as a change.
  OperationChangedFlag = 1;
  const int16_t plane = ActiveDrawPlane();
  int u = 0, v = 0;
  if (!ViewAxesOf(plane, &u, &v)) return;
  const bool vertical = direction == 0 || direction == 2;
  // Up and left go toward smaller coordinates: a distance of 4 upward adds -4 on the vertical
  // axis, unless the view test below turns the sign.
  float step = direction == 0 || direction == 1 ? -d : d;
  // Views that look at the plane from its other side turn one of its axes round.
  const int view = GetCurrentViewCommandForModeller();
  if ((vertical && plane == 2 && view == kModelCmdView2dBottom) ||
      (!vertical && plane == 1 && view == kModelCmdView2dBack) ||
      (!vertical && plane == 3 && view == kModelCmdView2dRight))
    step = -step;
  const int axis = vertical ? v : u;
  for (ModelPoint* p = o->firstPoint; p; p = p->next)
    if (p->selected) p->position[axis] += step;
  // Extents are not remade here; NudgeCase returns true so that the operation walk does it. The
  // lock is tested there as well, so a direct caller must see to both.
  UpdateObjectFacing(o);
}

float ModelNudgeDistance(const ModelSettings* s) {
  if (!s) return 0.0f;
  const float step = s->U8(ModelField::kSnapToGrid) ? s->F(ModelField::kNudgeDistance) : kFineNudge;
  return ModelDesignToPoints(step, s);
}

void FreeObjectKindData(ModelObject* o) {
  if (!o || !o->kindData) return;
  // The record holds the handle, so the metafile has to go before the record is deleted.
  if (o->kind == ModelObjectKind::PicturePanel && o->kindData->metafile) DeleteEnhMetaFile(o->kindData->metafile);
  delete o->kindData;
  // Cleared so that a second call finds nothing to free.
  o->kindData = nullptr;
}

void CopyObjectKindData(const ModelObject* source, ModelObject* copy) {
  if (!source || !copy || !source->kindData) return;
  if (source->kind >= 1 && source->kind <= 7) {
    copy->kindData = nullptr;
  } else if (source->kind == ModelObjectKind::PicturePanel) {
    // Copies the whole record, including the source's metafile handle. The next assignment must
    // replace that handle with a duplicate, or freeing both objects would delete one metafile
    // twice.
    auto* picture = new (std::nothrow) ModelPictureRecord(*source->kindData);
    if (!picture) return;
    picture->metafile = source->kindData->metafile ? CopyEnhMetaFile(source->kindData->metafile, nullptr) : nullptr;
    copy->kindData = picture;
  }
}

// ===================================================================== the selection after a copy
void SelectObjectsAfterCount(int32_t n) {
  // With n at 3 the fourth object is the first selected; with 0 every object is picked.
  SelectObjectsBeyond([n](int32_t, int32_t, int32_t place) { return place > n; });
}

std::vector<int32_t> CountModelObjectsByLayer() {
  std::vector<int32_t> counts;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next) {
    int32_t n = 0;
    for (ModelObject* o = l->firstObject; o; o = o->next) ++n;
    // An empty layer still adds its 0, which keeps the index in the vector equal to the layer's
    // index.
    counts.push_back(n);
  }
  return counts;
}

void SelectObjectsAfterLayerCounts(const std::vector<int32_t>& counts) {
  SelectObjectsBeyond([&counts](int32_t layer, int32_t inLayer, int32_t) {
    // Counts of 2 and 0 select from the third object on in the first layer and everything in the
    // second. A layer past the end of the vector has no count and stays deselected.
    return static_cast<size_t>(layer) < counts.size() && inLayer > counts[static_cast<size_t>(layer)];
  });
}
