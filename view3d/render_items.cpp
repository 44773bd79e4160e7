#include "view3d/render_items.h"

#include "view3d/compiled_scene.h"
#include "view3d/room_overlay.h"
#include "view3d/tessellation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "core/records/design.h"
#include "core/geometry/view_transform.h"
#include "core/records/linked_list.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/program/profile/view3d.h"
#include "platform/gl/gl.h"

RenderItem* RenderItemList = nullptr;
ObjectRecord* CurrentRebuildObject = nullptr;
ObjectRecord* CurrentHostObject = nullptr;
bool ItemsAddedFlag = false;
bool RenderNeededFlag = false;
uint32_t CompiledSceneList = 0;
uint64_t RenderItemsRevision = 0;

namespace {

constexpr SurfaceLook kNewLook = {0, 100, 100, nullptr, 1.0f, 1.0f, nullptr, nullptr};

// Appends the item at the tail of the list that starts at `head`.
void AppendToList(RenderItem*& head, RenderItem* item) {
  AppendLinked(head, item, std::numeric_limits<int32_t>::max());
}

// The last item of RenderItemList, kept so that a full rebuild appends in constant time. It is
// trusted only while the list still starts where it did when the tail was found and the tail is
// still last; otherwise the list is walked again.
RenderItem* g_listTail = nullptr;
RenderItem* g_listTailHead = nullptr;

// Every object that owns an item of RenderItemList, with the first and the last of its items in
// list order, so that freeing an object's items walks only the stretch of the list they lie in
// (one object's items are made together, so the stretch is mostly its own) and freeing an object
// that owns none, such as the working shapes a build frees, walks nothing. Collected again with
// the tail whenever the list was changed behind this module's back. Items leave the list only
// through FreeObjectRenderItems and FreeAllRenderItems, which keep it.
struct OwnedStretch {
  RenderItem* first;
  RenderItem* last;
};
std::unordered_map<const ObjectRecord*, OwnedStretch> g_itemOwners;

// Forgets every owner. The table's buckets stay as many as its largest list needed, and a
// clear sets each of them again even when no owner is left; ListTail forgets the owners on every
// free while the list is empty, which a build's working shapes reach thousands of times, so
// after a large design's 3D model every object freed paid for its buckets. A table grown past a
// small list's needs is let go instead, and an empty one is left alone.
constexpr size_t kKeptOwnerBuckets = 1024;
void ForgetItemOwners() {
  if (g_itemOwners.bucket_count() > kKeptOwnerBuckets)
    std::unordered_map<const ObjectRecord*, OwnedStretch>().swap(g_itemOwners);
  else if (!g_itemOwners.empty())
    g_itemOwners.clear();
}

void NoteOwnedItem(RenderItem* item) {
  auto [at, added] = g_itemOwners.try_emplace(item->owner, OwnedStretch{item, item});
  if (!added) at->second.last = item;
}

RenderItem* ListTail() {
  if (!RenderItemList) {
    ForgetItemOwners();
    return g_listTail = g_listTailHead = nullptr;
  }
  if (!g_listTail || g_listTailHead != RenderItemList || g_listTail->next) {
    RenderItem* last = g_listTail;
    if (g_listTailHead != RenderItemList || !g_listTail) {
      ForgetItemOwners();
      last = RenderItemList;
      NoteOwnedItem(last);
    }
    while (last->next) {
      last = last->next;
      NoteOwnedItem(last);
    }
    g_listTail = last;
    g_listTailHead = RenderItemList;
  }
  return g_listTail;
}

void AppendToMainList(RenderItem* item) {
  RenderItem* last = ListTail();
  NoteOwnedItem(item);
  item->next = nullptr;
  item->prev = last;
  if (last)
    last->next = item;
  else
    RenderItemList = item;
  g_listTail = item;
  g_listTailHead = RenderItemList;
}

// Frees every item of a sub-item list, each with its own sub-items.
void FreeRenderItemChain(RenderItem* item) {
  while (item) {
    RenderItem* next = item->next;
    FreeRenderItem(item);
    item = next;
  }
}

}  // namespace

namespace {

// The memory of the items a RenderItemsInPlace took out, for the items made while it lasts.
std::vector<RenderItem*> g_reusedItems;
// The object whose items a RenderItemsInPlace keeps in place, and where they stood once taken
// out: after `before`, and the list ended at `mark` without them. `lost` when either of those
// items was freed since.
struct InPlace {
  ObjectRecord* object = nullptr;
  bool holding = false;  // a free of the object's items waits (HoldFrees)
  bool held = false;     // and one was asked for
  bool taken = false;
  bool lost = false;
  RenderItem* before = nullptr;
  RenderItem* mark = nullptr;
};
InPlace g_inPlace;

}  // namespace

namespace {

// The creation defaults of a zeroed item.
void SetNewItemDefaults(RenderItem* item) {
  item->look1 = kNewLook;
  item->look2 = kNewLook;
  item->plantHalfWidth = 1.0f;
  item->plantHeight = 1.0f;
  item->alpha = 255;
}

}  // namespace

RenderItem NewRenderItemValue() {
  RenderItem item;
  std::memset(static_cast<void*>(&item), 0, sizeof(RenderItem));
  SetNewItemDefaults(&item);
  return item;
}

RenderItem* NewRenderItem() {
  ++RenderItemsRevision;
  RenderItem* item = nullptr;
  if (!g_reusedItems.empty()) {
    item = g_reusedItems.back();
    g_reusedItems.pop_back();
    std::memset(static_cast<void*>(item), 0, sizeof(RenderItem));
  } else {
    item = static_cast<RenderItem*>(std::calloc(1, sizeof(RenderItem)));
  }
  if (!item) return nullptr;
  SetNewItemDefaults(item);
  item->revision = RenderItemsRevision;
  return item;
}

namespace {

void SetFaceNormal(RenderFace* face, float nx, float ny, float nz) {
  const float m = std::max({std::fabs(nx), std::fabs(ny), std::fabs(nz)});
  if (m >= 1.0f) {
    const float k = 0.99f / m;
    nx *= k;
    ny *= k;
    nz *= k;
  }
  face->normal[0] = nx;
  face->normal[1] = ny;
  face->normal[2] = nz;
}

}  // namespace

RenderFace* NewRenderFace(OutlineVertex* vertices, int32_t count, float nx, float ny, float nz) {
  if (!vertices) return nullptr;
  auto* face = static_cast<RenderFace*>(std::calloc(1, sizeof(RenderFace)));
  if (!face) return nullptr;
  face->vertices = vertices;
  face->count = count;
  SetFaceNormal(face, nx, ny, nz);
  return face;
}

// A small face and its vertices in one block. The vertices start where no separately allocated
// array can (the allocator's blocks are aligned to 16) and where a pooled face's do not.
struct SmallFaceBlock {
  RenderFace face;
  char gap[16];
  OutlineVertex vertices[4];
};
static_assert(offsetof(SmallFaceBlock, face) == 0);
static_assert(offsetof(SmallFaceBlock, vertices) % alignof(std::max_align_t) != 0);
static_assert(offsetof(SmallFaceBlock, vertices) != sizeof(RenderFace));

namespace {

bool HasOwnBlockVertices(const RenderFace* face) {
  return face->vertices ==
         reinterpret_cast<const OutlineVertex*>(reinterpret_cast<const char*>(face) + offsetof(SmallFaceBlock, vertices));
}

}  // namespace

RenderFace* NewSmallRenderFace(const OutlineVertex* vertices, int32_t count, float nx, float ny, float nz) {
  if (!vertices || count < 1 || count > 4) return nullptr;
  const size_t bytes = offsetof(SmallFaceBlock, vertices) + sizeof(OutlineVertex) * size_t(count);
  auto* block = static_cast<SmallFaceBlock*>(std::malloc(bytes));
  if (!block) return nullptr;
  RenderFace* face = &block->face;
  face->prev = face->next = nullptr;
  face->vertices = block->vertices;
  std::memcpy(static_cast<void*>(block->vertices), vertices, sizeof(OutlineVertex) * size_t(count));
  face->count = count;
  SetFaceNormal(face, nx, ny, nz);
  return face;
}

// ----- triangle pool -----

// One triangle of a pool block: the face, its vertices right behind it, and the block. A face
// whose vertices start right behind the record is a pooled one: a separately allocated array
// cannot start there, since the record's size is not a multiple of the allocator's alignment.
struct PooledTriangle {
  TrianglePoolBlock* block;
  RenderFace face;
  OutlineVertex vertices[3];
};
static_assert(offsetof(PooledTriangle, vertices) == offsetof(PooledTriangle, face) + sizeof(RenderFace));
static_assert(sizeof(RenderFace) % alignof(std::max_align_t) != 0);

// A block's header; its `capacity` triangles follow it.
struct alignas(PooledTriangle) TrianglePoolBlock {
  int32_t live;  // faces handed out and not yet freed, plus one while the pool fills it
  int32_t capacity;
};

namespace {

bool IsPooledFace(const RenderFace* face) {
  return face->vertices == reinterpret_cast<const OutlineVertex*>(face + 1);
}

PooledTriangle* PooledRecord(RenderFace* face) {
  return reinterpret_cast<PooledTriangle*>(reinterpret_cast<char*>(face) - offsetof(PooledTriangle, face));
}

PooledTriangle* BlockTriangles(TrianglePoolBlock* block) { return reinterpret_cast<PooledTriangle*>(block + 1); }

void ReleaseBlockReference(TrianglePoolBlock* block) {
  if (block && --block->live == 0) std::free(block);
}

}  // namespace

TrianglePool::~TrianglePool() { ReleaseBlockReference(block_); }

RenderFace* TrianglePool::NewTriangle(const OutlineVertex& a, const OutlineVertex& b, const OutlineVertex& c,
                                      float nx, float ny, float nz) {
  if (!block_ || used_ == block_->capacity) {
    const size_t bytes = sizeof(TrianglePoolBlock) + sizeof(PooledTriangle) * size_t(expected_);
    auto* block = static_cast<TrianglePoolBlock*>(std::malloc(bytes));
    if (!block) return nullptr;
    ReleaseBlockReference(block_);
    block->live = 1;
    block->capacity = expected_;
    block_ = block;
    used_ = 0;
  }
  PooledTriangle& t = BlockTriangles(block_)[used_++];
  ++block_->live;
  t.block = block_;
  t.vertices[0] = a;
  t.vertices[1] = b;
  t.vertices[2] = c;
  t.face.prev = t.face.next = nullptr;
  t.face.vertices = t.vertices;
  t.face.count = 3;
  SetFaceNormal(&t.face, nx, ny, nz);
  return &t.face;
}

namespace {

// The face `make` gives, at the end of the item's face list; null when it gives none.
template <typename Make>
RenderFace* AppendMadeFace(RenderItem* item, Make&& make) {
  ++RenderItemsRevision;
  RenderFace* face = make();
  if (!face) return nullptr;
  item->revision = RenderItemsRevision;
  RenderFace* last = item->faces;
  while (last && last->next) last = last->next;
  face->prev = last;
  if (last)
    last->next = face;
  else
    item->faces = face;
  return face;
}

// The normal of the plane through the first three of the vertices (the first again for fewer).
std::array<float, 3> PlanarNormal(const OutlineVertex* vertices, int32_t count) {
  auto at = [&](int32_t k) {
    const OutlineVertex& v = vertices[k < count ? k : 0];
    return std::array<float, 3>{v.x, v.y, v.z};
  };
  const std::array<float, 3> p0 = at(0), p1 = at(1), p2 = at(2);
  float a = 0, b = 0, c = 0, d = 0;
  PlaneFromPoints(p0.data(), p1.data(), p2.data(), &a, &b, &c, &d);
  return {a, b, c};
}

}  // namespace

RenderFace* AppendRenderFace(OutlineVertex* vertices, int32_t count, float nx, float ny, float nz,
                             RenderItem* item) {
  if (!item || !vertices) return nullptr;
  return AppendMadeFace(item, [&] { return NewRenderFace(vertices, count, nx, ny, nz); });
}

RenderFace* AppendPlanarRenderFace(OutlineVertex* vertices, int32_t count, RenderItem* item) {
  if (!vertices || count < 1) return nullptr;
  const std::array<float, 3> n = PlanarNormal(vertices, count);
  return AppendSoundRenderFace(vertices, count, n[0], n[1], n[2], item);
}

RenderFace* AppendPlanarSmallRenderFace(const OutlineVertex* vertices, int32_t count, RenderItem* item) {
  if (!item || !vertices || count > 4 || !IsSoundFace(vertices, count)) return nullptr;
  const std::array<float, 3> n = PlanarNormal(vertices, count);
  return AppendMadeFace(item, [&] { return NewSmallRenderFace(vertices, count, n[0], n[1], n[2]); });
}

bool IsSoundFace(const OutlineVertex* vertices, int32_t count) {
  if (!vertices || count < 3) return false;
  auto near = [](float v) { return std::isfinite(v) && std::fabs(v) <= kFarthestFaceCoordinate; };
  for (int32_t k = 0; k < count; ++k) {
    const OutlineVertex& v = vertices[k];
    if (!near(v.x) || !near(v.y) || !near(v.z) || !std::isfinite(v.u) || !std::isfinite(v.v)) return false;
  }
  // An extent: a corner off the first one, and another off the line through both (in doubles,
  // so that a small face far out still counts).
  const OutlineVertex& o = vertices[0];
  int32_t k = 1;
  double ux = 0, uy = 0, uz = 0;
  for (; k < count; ++k) {
    ux = double(vertices[k].x) - o.x, uy = double(vertices[k].y) - o.y, uz = double(vertices[k].z) - o.z;
    if (ux != 0 || uy != 0 || uz != 0) break;
  }
  for (++k; k < count; ++k) {
    const double vx = double(vertices[k].x) - o.x, vy = double(vertices[k].y) - o.y, vz = double(vertices[k].z) - o.z;
    if (uy * vz - uz * vy != 0 || uz * vx - ux * vz != 0 || ux * vy - uy * vx != 0) return true;
  }
  return false;
}

RenderFace* AppendSoundRenderFace(OutlineVertex* vertices, int32_t count, float nx, float ny, float nz,
                                  RenderItem* item) {
  if (!IsSoundFace(vertices, count)) return nullptr;
  return AppendRenderFace(vertices, count, nx, ny, nz, item);
}

void DropUnsoundFaces(RenderItem* item) {
  if (!item) return;
  for (RenderFace* face = item->faces; face;) {
    RenderFace* next = face->next;
    if (!IsSoundFace(face->vertices, face->count)) {
      if (face->prev) face->prev->next = next;
      else item->faces = next;
      if (next) next->prev = face->prev;
      FreeRenderFace(face);
      ++RenderItemsRevision;
    }
    face = next;
  }
}

void FreeRenderFace(RenderFace* face) {
  if (!face) return;
  if (IsPooledFace(face)) {
    ReleaseBlockReference(PooledRecord(face)->block);
    return;
  }
  if (!HasOwnBlockVertices(face)) std::free(face->vertices);
  std::free(face);
}

void FreeRenderFaceList(RenderFace* face) {
  while (face) {
    RenderFace* next = face->next;
    FreeRenderFace(face);
    face = next;
  }
}

namespace {

// What freeing an item does, but for its own memory.
void EmptyRenderItem(RenderItem* item) {
  ++RenderItemsRevision;
  if (item == g_listTail) g_listTail = nullptr;
  if (CurrentView3DProfile().freedItemsMarkScene) RenderNeededFlag = true;
  // A pick name outliving its item would lead picking to freed memory.
  ReleaseItemPickName(item);
  FreeRenderFaceList(item->faces);
  FreeRenderItemChain(item->holes);
  FreeRenderItemChain(item->attached);
  item->faces = nullptr;
  item->holes = item->attached = nullptr;
}

}  // namespace

void FreeRenderItem(RenderItem* item) {
  if (!item) return;
  EmptyRenderItem(item);
  std::free(item);
}

// ----- adding -----

void AddRenderItem(RenderItem* item, ObjectRecord* part) {
  if (!item || !part) return;
  // Without a design the item cannot be shown, and the caller has handed it over: free it.
  if (!ActiveSettings()) {
    FreeRenderItem(item);
    return;
  }
  item->part = part;
  item->owner = CurrentRebuildObject;
  item->host = CurrentHostObject;
  if (CurrentHostObject) item->hostKind = CurrentHostObject->kind;
  PlaceRenderItem(item, CurrentRebuildObject);
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  const bool billboardOrPanel = item->role == RenderRole::kPlantBillboard ||
                                item->role == RenderRole::kCustomPlantBillboard ||
                                item->role == RenderRole::kImagePanel;
  if (!billboardOrPanel && part->kind != ObjectKind::Roof) TessellateRenderItemFaces(item);
  AppendToMainList(item);
  ItemsAddedFlag = true;
}

void AddRenderSubItem(RenderItem* item, RenderItem* parent) {
  if (!item || !parent) return;
  PlaceRenderItem(item, CurrentRebuildObject);
  item->part = item->owner = CurrentRebuildObject;
  item->host = CurrentHostObject;
  if (CurrentRebuildObject) item->hostKind = CurrentRebuildObject->kind;
  TessellateRenderItemFaces(item);
  AppendToList(parent->attached, item);
}

void AppendRenderSubItem(RenderItem* item, RenderItem* parent) {
  if (!item || !parent) return;
  PlaceRenderItem(item, CurrentRebuildObject);
  AppendToList(parent->holes, item);
}

// ----- appearance -----

const SurfaceLook& RenderItemLook(const RenderItem* item) {
  return item->role == RenderRole::kFlatFace ? item->look1 : item->look2;
}

RenderAppearance RenderItemAppearance(const RenderItem* item) {
  const SurfaceLook& look = RenderItemLook(item);
  const auto fraction = [](int16_t scale) { return scale > 0 ? scale / 100.0f : 1.0f; };
  RenderAppearance a;
  a.textureId = look.materialId;
  a.repeatU = look.repeatU / fraction(look.scaleU);
  a.repeatV = look.repeatV / fraction(look.scaleV);
  const bool flat = item->role == RenderRole::kFlatFace;
  if (flat && item->look1.colourRef)
    a.colour = *item->look1.colourRef;
  else if (item->look2.colourRef)
    a.colour = *item->look2.colourRef;
  else
    a.colour = flat ? item->colour1 : item->colour2;
  return a;
}

// ----- freeing -----

void DeleteSceneDisplayList() {
  if (CompiledSceneList && wglGetCurrentContext()) glDeleteLists(CompiledSceneList, 1);
  CompiledSceneList = 0;
  DeleteSceneBlocks();
}

namespace {

// Takes the items from `first` to `last` out of the list into the memory the next items made
// reuse, when they stand together, all of one owner, without holes or attached items; false, with
// nothing done, otherwise.
bool TakeItemsForReuse(RenderItem* first, RenderItem* last) {
  for (RenderItem* item = first;; item = item->next) {
    if (!item || item->owner != first->owner || item->holes || item->attached) return false;
    if (item == last) break;
  }
  g_inPlace.taken = true;
  g_inPlace.before = first->prev;
  RenderItem* const after = last->next;
  if (g_inPlace.before) g_inPlace.before->next = after;
  else RenderItemList = after;
  if (after) after->prev = g_inPlace.before;
  if (g_listTail == last) g_listTail = g_inPlace.before;
  g_listTailHead = RenderItemList;
  // Last first, so that the first item made reuses the first old one.
  g_reusedItems.clear();
  for (RenderItem* item = last;;) {
    RenderItem* const prev = item->prev;
    const bool done = item == first;
    EmptyRenderItem(item);
    item->prev = item->next = nullptr;
    g_reusedItems.push_back(item);
    if (done) break;
    item = prev;
  }
  g_inPlace.mark = ListTail();
  return true;
}

}  // namespace

bool FreeObjectRenderItems(ObjectRecord* object) {
  if (!object) return false;
  ++RenderItemsRevision;
  BusyScope busy;
  // The scene's blocks find at their next recording which of them held the object's items.
  NoteSceneItemsChanged();
  ListTail();
  const auto owned = g_itemOwners.find(object);
  if (owned == g_itemOwners.end()) return false;
  if (object == g_inPlace.object && g_inPlace.holding) {
    g_inPlace.held = true;
    return true;
  }
  RenderItem* item = owned->second.first;
  RenderItem* const last = owned->second.last;
  g_itemOwners.erase(owned);
  if (object == g_inPlace.object && !g_inPlace.taken && TakeItemsForReuse(item, last)) return true;
  while (item) {
    RenderItem* next = item->next;
    const bool end = item == last;
    if (item->owner == object) {
      if (item == g_listTail) g_listTail = item->prev;
      if (item->prev)
        item->prev->next = next;
      else
        RenderItemList = next;
      if (next) next->prev = item->prev;
      g_listTailHead = RenderItemList;
      item->prev = item->next = nullptr;
      if (item == g_inPlace.before || item == g_inPlace.mark) g_inPlace.lost = true;
      FreeRenderItem(item);
    }
    item = end ? nullptr : next;
  }
  return true;
}

void FreeAllRenderItems() {
  ++RenderItemsRevision;
  g_inPlace.lost = true;
  BusyScope busy;
  DeleteSceneDisplayList();
  FreeRoomOverlayItems();
  RenderItem* item = RenderItemList;
  RenderItemList = nullptr;
  g_listTail = g_listTailHead = nullptr;
  ForgetItemOwners();
  while (item) {
    RenderItem* next = item->next;
    item->prev = item->next = nullptr;
    FreeRenderItem(item);
    item = next;
  }
}

bool ObjectOwnsRenderItems(const ObjectRecord* object) {
  if (!object) return false;
  ListTail();
  return g_itemOwners.count(object) != 0;
}

namespace {

void ShiftItemVertices(RenderItem* item, float dx, float dy, float dz) {
  for (RenderFace* face = item->faces; face; face = face->next)
    if (face->vertices)
      for (int32_t k = 0; k < face->count; ++k) {
        face->vertices[k].x += dx;
        face->vertices[k].y += dy;
        face->vertices[k].z += dz;
      }
  for (RenderItem* sub : {item->holes, item->attached})
    for (; sub; sub = sub->next) ShiftItemVertices(sub, dx, dy, dz);
  // A scene block recorded the item by its fields: the new revision tells it to record again.
  item->revision = ++RenderItemsRevision;
}

}  // namespace

bool ShiftObjectRenderItems(const ObjectRecord* object, float dx, float dy, float dz) {
  if (!object) return false;
  ListTail();
  const auto owned = g_itemOwners.find(object);
  if (owned == g_itemOwners.end()) return false;
  NoteSceneItemsChanged();
  for (RenderItem* item = owned->second.first; item; item = item->next) {
    if (item->owner == object) ShiftItemVertices(item, dx, dy, dz);
    if (item == owned->second.last) break;
  }
  // The view is told as by the items' free and their making again.
  if (CurrentView3DProfile().freedItemsMarkScene) RenderNeededFlag = true;
  ItemsAddedFlag = true;
  return true;
}

RenderItemsInPlace::RenderItemsInPlace(ObjectRecord* object) {
  if (g_inPlace.object || !object) return;
  g_inPlace = InPlace{};
  g_inPlace.object = object;
  armed_ = true;
}

RenderItemsInPlace::~RenderItemsInPlace() {
  if (!armed_) return;
  const InPlace done = g_inPlace;
  g_inPlace = InPlace{};
  for (RenderItem* item : g_reusedItems) std::free(item);
  g_reusedItems.clear();
  if (!done.taken || done.lost) return;
  // The items made since the old ones went: from after the mark to the end of the list.
  RenderItem* const first = done.mark ? done.mark->next : RenderItemList;
  if (!first || done.before == done.mark) return;  // none, or they stand in the old ones' place
  RenderItem* const last = ListTail();
  // Out of the end of the list...
  if (done.mark) done.mark->next = nullptr;
  else RenderItemList = nullptr;
  // ...and in after the item that stood before the old ones (at the head without one).
  RenderItem* const after = done.before ? done.before->next : RenderItemList;
  first->prev = done.before;
  last->next = after;
  if (done.before) done.before->next = first;
  else RenderItemList = first;
  if (after) after->prev = last;
  g_listTail = done.mark;
  g_listTailHead = RenderItemList;
}

void RenderItemsInPlace::HoldFrees(bool hold) {
  if (armed_) g_inPlace.holding = hold;
}

void RenderItemsInPlace::FreeHeld() {
  if (!armed_ || !g_inPlace.held) return;
  g_inPlace.holding = g_inPlace.held = false;
  FreeObjectRenderItems(g_inPlace.object);
}

bool ObjectRenderItemStretch(const ObjectRecord* object, RenderItem** first, RenderItem** last) {
  if (!object) return false;
  ListTail();
  const auto owned = g_itemOwners.find(object);
  if (owned == g_itemOwners.end()) return false;
  *first = owned->second.first;
  *last = owned->second.last;
  return true;
}

bool RenderItemRefits(const RenderItem* item, int32_t count) {
  const RenderFace* face = item ? item->faces : nullptr;
  return face && !face->next && face->count == count && face->vertices && !IsPooledFace(face) && !item->holes &&
         !item->attached && count >= 1 && count <= 4;
}

void RefitRenderItem(RenderItem* item, const RenderItem& built, const OutlineVertex* vertices, const float normal[3]) {
  // What freeing the old item and adding the built one would do to everything but its memory.
  if (CurrentView3DProfile().freedItemsMarkScene) RenderNeededFlag = true;
  ReleaseItemPickName(item);
  RenderItem* const prev = item->prev;
  RenderItem* const next = item->next;
  RenderFace* const face = item->faces;
  *item = built;
  item->prev = prev;
  item->next = next;
  item->faces = face;
  // The face as the tessellation copies a face this small.
  for (int32_t k = 0; k < face->count; ++k) {
    face->vertices[k] = vertices[k];
    face->vertices[k].hiddenEdge = SmallFaceEdgeFlag(vertices[k].hiddenEdge);
  }
  SetFaceNormal(face, normal[0], normal[1], normal[2]);
  item->revision = ++RenderItemsRevision;
  ItemsAddedFlag = true;
}

RenderItem* LastRenderItem() { return ListTail(); }

size_t RenderItemOwnerBuckets() { return g_itemOwners.bucket_count(); }

void AppendRenderItemToList(RenderItem* item) {
  if (item) AppendToMainList(item);
}
