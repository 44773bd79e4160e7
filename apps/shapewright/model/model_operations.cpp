#include "apps/shapewright/model/model_operations.h"

#include "apps/shapewright/model/model_bounds.h"

#include <algorithm>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"

int32_t GroupRowCounter = 0;
uint8_t GroupLimitFlag = 0;
uint8_t SceneRebuildFlag = 0;

namespace {

constexpr int16_t kGroupKind = ModelObjectKind::Group;



ModelLayer* LastVisibleLayer() {
  ModelLayer* found = nullptr;
  for (ModelLayer* l = ActiveModel ? ActiveModel->firstLayer : nullptr; l; l = l->next)
    if (l->visible) found = l;
  return found;
}

void SetMemberLayers(ModelObject* group, ModelLayer* layer) {
  for (ModelObject* m = group->firstMember; m; m = m->next) {
    m->layer = layer;
    SetMemberLayers(m, layer);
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
  const bool selected = IsModelObjectSelected(o);
  switch (mode) {
    case kSelect:
      if (!HasHiddenPoint(o)) ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 1; });
      break;
    case kDeselect: ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 0; }); break;
    case kDetectAll: ForEachPointInTree(o, [](ModelPoint* p) { p->detectable = 1; }); break;
    case kHideDetection:
      if (selected) ForEachPointInTree(o, [](ModelPoint* p) { p->selected = 0, p->detectable = 0; });
      break;
    case kLock:
    case kUnlock:
      if (selected) ForEachPointInTree(o, [mode](ModelPoint* p) { p->locked = mode == kLock; });
      break;
    default: break;
  }
}


void ApplyOperationToLayers(ModelLayer* first, uint8_t selectedOnly, int32_t code, void* data) {
  for (ModelLayer* l = first; l; l = l->next) ApplyCommandToLayerSelection(l, selectedOnly, code, data);
}

void ApplyCommandToLayerSelection(ModelLayer* layer, uint8_t selectedOnly, int32_t code, void* data) {
  if (!layer || !layer->visible) return;
  for (ModelObject* o = layer->firstObject; o;) {
    ModelObject* next = o->next;
    if (!selectedOnly || IsModelObjectSelected(o)) {
      if (code == 2001) GroupCounter = 0;
      ApplyOperationToModelObject(o, selectedOnly, code, data);
      if (code != 2001 && selectedOnly && o->kind == kGroupKind) RecomputeModelObjectExtents(o);
    }
    o = next;
  }
}

void ApplyOperationToModelObject(ModelObject* o, uint8_t selectedOnly, int32_t code, void* data) {
  if (!o) return;
  switch (code) {
    case 2001:
      if (!GroupLimitFlag && o->kind == kGroupKind && ++GroupCounter > 25) GroupLimitFlag = 1;
      break;
    case 8001:
      if (!IsModelObjectSelected(o)) SetObjectSelectionMode(o, kSelect);
      break;
    default: break;
  }
  for (ModelObject* m = o->firstMember; m;) {
    ModelObject* next = m->next;
    ApplyOperationToModelObject(m, selectedOnly, code, data);
    m = next;
  }
}

void ApplyEditToLayers(ModelLayer* first, int32_t code, void* data) {
  for (ModelLayer* l = first; l; l = l->next) ApplyEditToLayerSelection(l, code, data);
}

void ApplyEditToLayerSelection(ModelLayer* layer, int32_t code, void* data) {
  if (!layer || !layer->visible) return;
  for (ModelObject* o = layer->firstObject; o;) {
    ModelObject* next = o->next;
    if (IsModelObjectSelected(o)) ApplyEditToModelObject(o, code, data);
    o = next;
  }
}

void ApplyEditToModelObject(ModelObject* o, int32_t code, void*) {
  if (!o || !ActiveModel) return;
  switch (code) {
    case 21:
    case 5199:
      if (IsModelObjectLocked(o)) break;
      OperationChangedFlag = 1;
      SceneRebuildFlag = 1;
      if (code == 21) FreeModelObject(o);
      else ReleaseModelObject(o);
      break;
    case 2000:
      ++GroupCounter;
      if (o->rows == 1) ++GroupRowCounter;
      break;
    case 5105:
    case 5106: {
      SceneRebuildFlag = 1;
      ModelLayer* target = nullptr;
      if (code == 5105) {
        target = LastVisibleLayer();
      } else {
        target = ActiveModel->firstLayer;
        while (target && target->next && !target->visible) target = target->next;
        if (target && !target->visible) target = nullptr;
      }
      if (!target) break;
      UnlinkModelObject(o);
      if (code == 5105)
        AppendObjectToModelLayer(o, target);
      else
        PrependObjectToModelLayer(o, target);
      SetMemberLayers(o, target);
      SetObjectSelectionMode(o, kDeselect);
      break;
    }
    default: break;
  }
}

