#include "core/operation_dispatch.h"

#include "core/design.h"
#include "core/group.h"
#include "core/mesh.h"
#include "core/outline.h"
#include "core/selection.h"

// Only the move is carried out so far: the selected, unmarked points of the object and of its
// children (not those of roofs) move on the view's two axes; imported meshes move with them.
static void MoveSelectedPointsOfTree(ObjectRecord* object, const float* offset) {
  DesignSettings* settings = ActiveSettings();
  int16_t orientation = settings ? settings->viewOrientation : 2;
  int a = orientation == 3 ? 2 : 0;
  int b = orientation == 2 ? 2 : 1;
  if (!IsOpeningKind(object->kind)) {
    for (OutlinePoint* p = object->firstPoint; p; p = p->next)
      if (p->selected && !p->mark) {
        p->position[a] += offset[a];
        p->position[b] += offset[b];
      }
    MoveMesh(object, offset[0], offset[1], offset[2]);
  }
  RecomputeObjectExtents(object);
  if (object->kind == ObjectKind::Roof || object->kind == ObjectKind::FreehandRoof) return;
  for (ObjectRecord* c = object->firstChild; c;) {
    ObjectRecord* next = c->next;
    MoveSelectedPointsOfTree(c, offset);
    c = next;
  }
}

void ApplyOperationToLayers(LayerRecord* first, bool selectedOnly, int32_t command, const void* argument) {
  if (command != kOperationMove || !argument) return;
  const auto* offset = static_cast<const float*>(argument);
  for (LayerRecord* layer = first; layer; layer = layer->next) {
    if (!layer->shown) continue;
    for (ObjectRecord* o = layer->firstObject; o;) {
      ObjectRecord* next = o->next;
      if (!selectedOnly || IsObjectSelected(o)) MoveSelectedPointsOfTree(o, offset);
      o = next;
    }
  }
}
