/*
 * Filters the render-item list and copies the matching items into a second doubly linked list. A
 * rebuild frees the old list first and appends at the tail, so the copies keep the source order.
 * Vertex blocks are duplicated, so freeing one list leaves the other's vertices intact.
 */
#include "view3d/room_overlay.h"

#include <cstdlib>
#include <cstring>

#include "core/records/object.h"
#include "view3d/render_items.h"

RenderItem* RoomOverlayList = nullptr;

namespace {

bool IsRoomOrExcavation(const RenderItem* item) {
  // An item of another kind also counts when its part is a room outline or an excavation.
  return item->kind == ObjectKind::RoomOutline || item->kind == ObjectKind::Excavation ||
         (item->part && (item->part->kind == ObjectKind::RoomOutline || item->part->kind == ObjectKind::Excavation));
}

// A copy of the item's appearance and faces, linked nowhere.
RenderItem* CopyOfFaces(const RenderItem* source) {
  RenderItem* copy = NewRenderItem();
  if (!copy) return nullptr;
  copy->role = source->role;
  copy->kind = source->kind;
  copy->colour1 = source->colour1, copy->colour2 = source->colour2;
  copy->look1 = source->look1, copy->look2 = source->look2;
  copy->part = source->part, copy->owner = source->owner, copy->host = source->host;
  copy->hostKind = source->hostKind;
  copy->elevation = source->elevation;
  copy->alpha = source->alpha;
  for (const RenderFace* f = source->faces; f; f = f->next) {
    // A negative count cast to size_t below would ask for a huge block.
    if (f->count <= 0 || !f->vertices) continue;
    auto* vertices = static_cast<OutlineVertex*>(std::malloc(sizeof(OutlineVertex) * size_t(f->count)));
    if (!vertices) break;
    std::memcpy(vertices, f->vertices, sizeof(OutlineVertex) * size_t(f->count));
    // On success the copy owns the block; on failure it is still ours to free, and the copy keeps
    // the faces made so far.
    if (!AppendRenderFace(vertices, f->count, f->normal[0], f->normal[1], f->normal[2], copy)) {
      std::free(vertices);
      break;
    }
  }
  return copy;
}

}  // namespace

void FreeRoomOverlayItems() {
  RenderItem* item = RoomOverlayList;
  RoomOverlayList = nullptr;
  while (item) {
    RenderItem* next = item->next;
    item->prev = item->next = nullptr;
    FreeRenderItem(item);
    item = next;
  }
}

void BuildRoomOverlayItems() {
  FreeRoomOverlayItems();
  RenderItem* last = nullptr;
  for (const RenderItem* item = RenderItemList; item; item = item->next) {
    if (!IsRoomOrExcavation(item)) continue;
    RenderItem* copy = CopyOfFaces(item);
    if (!copy) break;
    copy->prev = last;
    (last ? last->next : RoomOverlayList) = copy;
    last = copy;
  }
}
