#include "core/records/view_layers.h"

#include <cstring>

#include "core/records/object.h"
#include "core/records/selection.h"

namespace {

void DeselectLayer(LayerRecord* layer) {
  for (ObjectRecord* object = layer->firstObject; object; object = object->next) SelectPlanObject(object, 2, true);
}

// The place among the first three floors whose top view the layer is, or -1.
int TopViewFloor(const LayerRecord* layer) {
  static constexpr const char* kTops[3] = {kViewLayerTopFirst, kViewLayerTopSecond, kViewLayerTopThird};
  for (int i = 0; i < 3; ++i)
    if (std::strncmp(layer->name, kTops[i], sizeof layer->name) == 0) return i;
  return -1;
}

bool IsElevationLayer(const LayerRecord* layer) {
  return IsViewLayer(layer) && TopViewFloor(layer) < 0;
}

bool IsViewKind(const ObjectRecord* object) {
  return object && (object->kind == 200 || object->kind == 201 || object->kind == 102);
}

}  // namespace

void SyncViewLayerFlags(LayerRecord* activate) {
  if (!ActiveDesign) return;
  const int floors = CountFloors();
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next) {
    const int floor = TopViewFloor(layer);
    if (floor >= 0 && floor < floors) {
      DeselectLayer(layer);
      layer->shown = LayerAtPosition(floor)->shown ? 1 : 0;
      layer->active = 0;
    } else if (IsElevationLayer(layer)) {
      DeselectLayer(layer);
      layer->shown = 0;
      layer->active = 0;
    }
  }
  if (activate) {
    activate->shown = 1;
    activate->active = 1;
  }
}

void MoveViewObjectsToViewLayer(LayerRecord* floor, int16_t viewCommand) {
  if (!floor || !ActiveDesign) return;
  LayerRecord* target = nullptr;
  for (ObjectRecord* object = floor->firstObject; object;) {
    ObjectRecord* next = object->next;
    const bool moves = IsViewKind(object) || (object->kind == ObjectKind::Group && IsViewKind(object->firstChild));
    if (moves) {
      if (!target) target = FindOrCreateViewLayer(viewCommand);
      if (!target) return;
      if (target != floor) MoveObjectToLayer(object, target);
    }
    object = next;
  }
}
