/*
 * Keeps the doubly linked chain of layers that makes up a design, with its floors at the head and
 * its view layers found by reserved names. Most lookups walk the chain of ActiveDesign from
 * firstFloor and give null, 0 or -1 without a design. Freeing a layer first moves the design's
 * links off it, then unlinks it and frees its objects. A replaced chain can instead be parked in
 * HeldFloors, where at most one chain waits until the release step calls FreeHeldFloors.
 */
#include "core/records/layer.h"

#include <cstdlib>
#include <cstring>

#include "core/program/builder_steps.h"
#include "core/program/command_ids.h"
#include "core/records/object.h"

LayerRecord* CreateLayer(const char* name, uint8_t shown, uint8_t active, ObjectRecord* firstObject) {
  LayerRecord* layer = static_cast<LayerRecord*>(std::calloc(1, sizeof(LayerRecord)));
  if (!layer) return nullptr;
  // Copies at most one character less than the array holds; the zeroed last byte then ends the
  // name.
  if (name) std::strncpy(layer->name, name, sizeof layer->name - 1);
  layer->shown = shown;
  layer->active = active;
  layer->firstObject = firstObject;
  layer->floorHeight = kDefaultFloorHeight;
  return layer;
}

// The layer must not be in a chain already: its next link is cleared first, which would cut off
// whatever followed it.
void AppendLayer(LayerRecord* layer) {
  if (!layer || !ActiveDesign) return;
  layer->next = nullptr;
  if (!ActiveDesign->firstFloor) {
    layer->prev = nullptr;
    ActiveDesign->firstFloor = layer;
    ActiveDesign->workingFloor = layer;
    return;
  }
  LayerRecord* last = ActiveDesign->firstFloor;
  while (last->next) last = last->next;
  last->next = layer;
  layer->prev = last;
}

// Leaves the design's own links alone, so a layer the design still points to needs them moved
// first, as FreeLayer does.
void UnlinkLayer(LayerRecord* layer) {
  if (!layer) return;
  if (layer->prev) layer->prev->next = layer->next;
  if (layer->next) layer->next->prev = layer->prev;
  layer->prev = nullptr;
  layer->next = nullptr;
}

void FreeLayer(LayerRecord* layer) {
  if (!layer) return;
  if (ActiveDesign) {
    // Chosen while the links still exist, since UnlinkLayer clears them. It is null for the only
    // layer, which leaves the design without floors.
    LayerRecord* neighbour = layer->prev ? layer->prev : layer->next;
    if (ActiveDesign->firstFloor == layer) ActiveDesign->firstFloor = neighbour;
    if (ActiveDesign->workingFloor == layer) ActiveDesign->workingFloor = neighbour;
    // These two links are cleared and not moved, as a neighbour is no substitute for a particular
    // view or topography layer.
    if (ActiveDesign->viewLayer == layer) ActiveDesign->viewLayer = nullptr;
    if (ActiveDesign->topographyLayer == layer) ActiveDesign->topographyLayer = nullptr;
  }
  UnlinkLayer(layer);
  DropWholeFloorWork(layer);
  // Freeing an object unlinks it from the layer's list, so the head moves on each time.
  while (ObjectRecord* object = layer->firstObject) {
    FreeObject(object);
    // A head that has not moved would make the loop free the same object again without end.
    if (layer->firstObject == object) break;
  }
  std::free(layer);
}

namespace {

HeldFloorsReleaseStep HeldFloorsRelease = nullptr;
LayerRecord* HeldFloors = nullptr;

// Frees a chain that is no design's: from its last layer back, as a design's floors are freed.
void FreeLayerChain(LayerRecord* first) {
  // Each pass walks to the end and frees the last layer, so A, B, C go in the order C, B, A. The
  // test against first comes before FreeLayer, because first would point to freed memory
  // afterwards.
  while (first) {
    LayerRecord* last = first;
    while (last->next) last = last->next;
    if (last == first) first = nullptr;
    FreeLayer(last);
  }
}

}  // namespace

// Handing back the earlier step lets a caller put it back later.
HeldFloorsReleaseStep SetHeldFloorsRelease(HeldFloorsReleaseStep release) {
  const HeldFloorsReleaseStep previous = HeldFloorsRelease;
  HeldFloorsRelease = release;
  return previous;
}

// Clears only the topography and view links. The design's firstFloor and workingFloor must already
// point to the new chain, or they would be left on layers about to be freed.
void HoldReplacedFloors(DesignRecord* design, LayerRecord* first) {
  if (!first) return;
  // There is one slot for a waiting chain; overwriting it would leak the earlier one.
  FreeHeldFloors();
  // What freeing each layer would have let go of at once: the design's links to it and the
  // whole-floor work queued for it.
  for (LayerRecord* layer = first; layer; layer = layer->next) {
    if (design && design->topographyLayer == layer) design->topographyLayer = nullptr;
    if (design && design->viewLayer == layer) design->viewLayer = nullptr;
    DropWholeFloorWork(layer);
  }
  if (!HeldFloorsRelease) {
    FreeLayerChain(first);
    return;
  }
  // Set before the release step runs, since that step may call FreeHeldFloors at once and must
  // find the chain.
  HeldFloors = first;
  HeldFloorsRelease(FreeHeldFloors);
}

void FreeHeldFloors() {
  LayerRecord* first = HeldFloors;
  // Emptied before the freeing starts, so a nested call finds nothing and no layer is freed twice.
  HeldFloors = nullptr;
  FreeLayerChain(first);
}

bool HasHeldFloors() { return HeldFloors != nullptr; }

// With duplicate names the layer nearest the head wins.
LayerRecord* FindLayerByName(const char* name) {
  if (!name || !ActiveDesign) return nullptr;
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next)
    if (std::strncmp(layer->name, name, sizeof layer->name) == 0) return layer;
  return nullptr;
}

float LayerElevation(const LayerRecord* layer) {
  float elevation = 0.0f;
  if (!layer) return elevation;
  // Follows the prev links and not the active design, so it also works for a chain that is not in
  // use. With three floors of 96 the third gives 96 + 96 = 192.
  for (const LayerRecord* below = layer->prev; below; below = below->prev) elevation += below->floorHeight;
  return elevation;
}

LayerRecord* LayerAtPosition(int position) {
  if (!ActiveDesign || position < 0) return nullptr;
  LayerRecord* layer = ActiveDesign->firstFloor;
  // A position past the end runs out of layers and ends as null.
  for (int i = 0; layer && i < position; ++i) layer = layer->next;
  return layer;
}

int LayerPosition(const LayerRecord* layer) {
  if (!ActiveDesign || !layer) return -1;
  int position = 0;
  for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next, ++position)
    if (l == layer) return position;
  return -1;
}

int CountLayers() {
  int count = 0;
  if (ActiveDesign)
    for (const LayerRecord* l = ActiveDesign->firstFloor; l; l = l->next) ++count;
  return count;
}

// Decided by the name alone, so a floor that is given a reserved name counts as a view layer from
// then on.
bool IsViewLayer(const LayerRecord* layer) {
  static constexpr const char* kNames[] = {kViewLayerTopFirst, kViewLayerTopSecond, kViewLayerTopThird,
                                           kViewLayerLeft,     kViewLayerRight,     kViewLayerFront,
                                           kViewLayerBack};
  if (!layer) return false;
  for (const char* name : kNames)
    if (std::strncmp(layer->name, name, sizeof layer->name) == 0) return true;
  return false;
}

// Stops at the first view layer; a floor appended behind one is not counted.
int CountFloors() {
  int count = 0;
  if (ActiveDesign)
    for (const LayerRecord* l = ActiveDesign->firstFloor; l && !IsViewLayer(l); l = l->next) ++count;
  return count;
}

LayerRecord* FloorAtPosition(int position) {
  // The bound is the number of floors, because LayerAtPosition would also hand out a view layer.
  return position >= 0 && position < CountFloors() ? LayerAtPosition(position) : nullptr;
}

// Links the floors itself instead of using AppendLayer, so it needs no active design and changes
// none; the caller attaches the chain.
LayerRecord* CreateDefaultFloors() {
  LayerRecord* first = nullptr;
  LayerRecord* last = nullptr;
  for (int i = 0; i < 3; ++i) {
    LayerRecord* floor = CreateLayer(kDefaultFloorNames[i], 1, i == 0 ? 1 : 0, nullptr);
    if (!floor) break;
    if (last) {
      last->next = floor;
      floor->prev = last;
    } else {
      first = floor;
    }
    last = floor;
  }
  return first;
}

LayerRecord* FindOrCreateViewLayer(int16_t viewCommand) {
  if (!ActiveDesign) return nullptr;
  const char* name = kViewLayerTopFirst;
  switch (viewCommand) {
    case kCmdViewPlan: {
      // The top view of the working floor, by the floor's place among the first three.
      static constexpr const char* kTops[3] = {kViewLayerTopFirst, kViewLayerTopSecond, kViewLayerTopThird};
      const int position = LayerPosition(ActiveDesign->workingFloor);
      // With fewer than three floors, or a working floor beyond the third, the name stays that of
      // the first floor's top view.
      if (position >= 0 && position < 3 && CountFloors() >= 3) name = kTops[position];
      break;
    }
    case kCmd3DLotLeft: name = kViewLayerLeft; break;
    case kCmd3DLotRight: name = kViewLayerRight; break;
    case kCmd3DLotFront: name = kViewLayerFront; break;
    case kCmd3DLotBack: name = kViewLayerBack; break;
    default: break;
  }
  if (LayerRecord* existing = FindLayerByName(name)) return existing;
  LayerRecord* layer = CreateLayer(name, 1, 1, nullptr);
  // A null layer is ignored here, so running out of memory ends in a null result.
  AppendLayer(layer);
  return layer;
}

RECT NormalizeRect(LONG x1, LONG y1, LONG x2, LONG y2) {
  RECT r;
  r.left = x1 < x2 ? x1 : x2;
  r.right = x1 < x2 ? x2 : x1;
  r.top = y1 < y2 ? y1 : y2;
  r.bottom = y1 < y2 ? y2 : y1;
  return r;
}
