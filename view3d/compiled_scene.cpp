#include "view3d/compiled_scene.h"

#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <vector>

#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "platform/gl/gl.h"
#include "view3d/face_emitters.h"
#include "view3d/final_passes.h"
#include "view3d/plant_emitters.h"
#include "view3d/render_state.h"

int32_t StencilRefCounter = 2;
bool BatchSceneFaces = true;
int32_t SceneBlocksRecorded = 0;

namespace {

constexpr int16_t kKindFloor = 13;
constexpr int16_t kKindCutout = 48;
constexpr int16_t kKindCutoutBelow = 127;
constexpr int16_t kKindMask = 171;
constexpr int16_t kKindMasked = 173;
constexpr int16_t kFramePiece = 900;
constexpr int16_t kSkylight = 160;
constexpr int16_t kDormer = 166;
constexpr int16_t kFixtureSymbol = 111;
constexpr int16_t kGroupKind = 1000;

bool IsFloorSurfaceKind(int16_t k) { return k == kKindFloor || k == 36 || k == 46 || k == 47 || k == 51; }
// Floors drawn with the other items: those of a room's own floor or ceiling.
bool DrawnAsItem(const RenderItem* item) {
  const ObjectRecord* owner = item->owner;
  return owner && (owner->subtype == 170 || owner->subtype == 177);
}

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool HostKindIs(const RenderItem* item, int16_t kind) { return item->host && item->host->kind == kind; }

// The fixture symbol families of bits 0x80, 0x100 and 0x200, by the host's kind or sub-kind.
bool SymbolFamily(const RenderItem* item, int32_t bit) {
  const ObjectRecord* host = item->host;
  if (item->kind != kFixtureSymbol || !host) return false;
  const int32_t k = host->kind, sub = host->subtype;
  switch (bit) {
    case 0x80:
      return k == 68 || k == 69 || k == 71 || k == 72 || In(k, 79, 82) || k == 88 || In(k, 146, 152) ||
             sub == 55 || In(sub, 65, 67) || sub == 70 || In(sub, 73, 78) || In(sub, 83, 87);
    case 0x100:
      return k == 98 || k == 110 || In(sub, 90, 97) || sub == 99 || sub == 109;
    case 0x200:
      return In(k, 117, 123) || sub == 124;
    default:
      return false;
  }
}

// Draws the item with its pick name during a pick.
void LoadPickName(const RenderItem* item) {
  if (PickPassActive) glLoadName(PickNameFor(item));
}

void DrawAttached(RenderItem* item) {
  for (RenderItem* a = item->attached; a; a = a->next) {
    LoadPickName(a);
    if (a->kind == 194) DrawItemFacesCompiled(a, 0);  // attached meshes go the general way
    else DrawItemFacesByEmitter(a);
  }
}

void StencilWrite(int32_t reference) {
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDepthMask(GL_FALSE);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, reference, 0xFFFF);
  glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
}
void StencilTest(GLenum function, int32_t reference) {
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilFunc(function, reference, 0xFFFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

// An item of the main loop: its holes cut through the stencil, the item, its attached items.
void DrawSceneItem(RenderItem* item) {
  LoadPickName(item);
  if (!item->holes) {
    DrawItemFacesByEmitter(item);
    DrawAttached(item);
    return;
  }
  // The gathered faces go before the cut; the item's own faces are gathered within it.
  const bool batching = SetEmitterBatching(false);
  const int32_t reference = NextStencilReference();
  StencilWrite(reference);
  for (RenderItem* hole = item->holes; hole; hole = hole->next) DrawItemFacesCompiled(hole, 0);
  StencilTest(GL_NOTEQUAL, reference);
  SetEmitterBatching(batching);
  LoadPickName(item);
  DrawItemFacesByEmitter(item);
  DrawAttached(item);
  SetEmitterBatching(false);
  glDisable(GL_STENCIL_TEST);
  ++StencilRefCounter;
  SetEmitterBatching(batching);
}

// Walking inside with the eye below a cutout's first vertex, the cutouts seen from below cut.
bool CutoutCuts(const RenderItem* c, const DesignSettings* s) {
  if (c->kind == kKindMask) return true;
  bool eyeAbove = true;
  if (CameraMode(s) == kWalkCamera) {
    const float height = c->faces && c->faces->count > 0 ? -c->faces->vertices[0].y : 0.0f;
    eyeAbove = height < s->eyeElevation;
  }
  return eyeAbove ? c->kind == kKindCutout : c->kind == kKindCutoutBelow;
}

// The floors, decks and their cutouts of one floor.
void DrawFloorPass(RenderItem* list, const LayerRecord* floor, int n, const DesignSettings* s) {
  int32_t reference = 0;
  if (n > 0) {
    reference = NextStencilReference();
    StencilWrite(reference);
    for (RenderItem* c = list; c; c = c->next)
      if (IsFloorCutoutKind(c->kind) && (!c->owner || c->owner->layer == floor) && CutoutCuts(c, s))
        DrawItemFacesCompiled(c, 0);
    StencilTest(GL_NOTEQUAL, reference);
  }
  for (RenderItem* item = list; item; item = item->next) {
    if (!IsFloorSurfaceKind(item->kind)) continue;
    if (item->owner && (item->owner->layer != floor || DrawnAsItem(item))) continue;
    LoadPickName(item);
    DrawItemFacesCompiled(item, 0);
  }
  if (n > 0) {
    glDisable(GL_STENCIL_TEST);
    ++StencilRefCounter;
  }
}

// Surfaces of kind 173 show only inside the masks of kind 171 (in full without any cutout).
void DrawMaskedSurfacesCompiled(RenderItem* list, int n) {
  int32_t reference = 0;
  if (n > 0) {
    reference = NextStencilReference();
    StencilWrite(reference);
    for (RenderItem* m = list; m; m = m->next)
      if (m->kind == kKindMask) DrawItemFacesCompiled(m, 0);
    StencilTest(GL_EQUAL, reference);
  }
  for (RenderItem* t = list; t; t = t->next)
    if (t->kind == kKindMasked) DrawItemFacesCompiled(t, 0);
  if (n > 0) {
    glStencilFunc(GL_NOTEQUAL, reference, 0xFFFF);
    glDisable(GL_STENCIL_TEST);
    ++StencilRefCounter;
  }
}

// The items of the main loop, split: the uncut ones (gathered while batching), the ones cut by
// holes (drawn after them), and the number of floor cutouts.
struct MainLoopItems {
  std::vector<RenderItem*> uncut, cut;
  int cutouts = 0;
};

MainLoopItems CollectMainLoop(RenderItem* list, const DesignSettings* s, bool batching) {
  const int32_t hide = Hide3DMask(s);
  MainLoopItems m;
  for (RenderItem* item = list; item; item = item->next) {
    if (item->part && item->part->kind == kFramePiece && !PickPassActive) continue;
    if (item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard ||
        item->role == RenderRole::kImagePanel)
      continue;
    if (IsFloorCutoutKind(item->kind)) ++m.cutouts;
    if (SkippedInMainLoop(item, hide)) continue;
    if (batching && item->holes) m.cut.push_back(item);
    else m.uncut.push_back(item);
  }
  return m;
}

// What follows the uncut items: the cut ones, then the floor passes, ceilings and masks, which
// cut through the stencil item by item.
void DrawAfterUncut(RenderItem* list, const MainLoopItems& m, const DesignSettings* s) {
  for (RenderItem* item : m.cut) DrawSceneItem(item);
  SetEmitterBatching(false);
  // Every floor in chain order, whatever it is called.
  for (int position = 0, count = CountFloors(); position < count; ++position)
    DrawFloorPass(list, FloorAtPosition(position), m.cutouts, s);
  DrawCustomCeilings(list, 1);
  if (!PickPassActive) DrawMaskedSurfacesCompiled(list, m.cutouts);
}

// Everything the list records.
void DrawRecordedScene(RenderItem* list, const DesignSettings* s) {
  // While the faces are gathered, the items cut by holes follow the others, so that the runs of
  // the uncut items are not broken by every cut.
  const bool batching = SetEmitterBatching(false);
  SetEmitterBatching(batching);
  const MainLoopItems m = CollectMainLoop(list, s, batching);
  for (RenderItem* item : m.uncut) DrawSceneItem(item);
  DrawAfterUncut(list, m, s);
}

// ----- how far the scene reaches -----

struct SceneReachRecord {
  const RenderItem* list = nullptr;
  uint32_t sceneList = 0;
  uint64_t revision = 0;
  ReachBox low;
};
SceneReachRecord g_reach;

void WidenByTree(const RenderItem* item, ReachBox* box) {
  WidenByItemReach(item, box);
  for (const RenderItem* h = item->holes; h; h = h->next) WidenByTree(h, box);
  for (const RenderItem* a = item->attached; a; a = a->next) WidenByTree(a, box);
}

ReachBox MeasureLowReach(const RenderItem* list, const DesignSettings* s) {
  ReachBox low;
  for (const RenderItem* item = list; item; item = item->next) {
    ReachBox own;
    WidenByTree(item, &own);
    if (item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard)
      WidenByPlantReach(item, s, &own);
    low.unbounded = low.unbounded || own.unbounded;
    if (own.any && own.lo[1] < kSceneReachHeight) low.Widen(own);
  }
  return low;
}

// ----- blocks of a large scene -----

// What an item is as a block recorded it: its fields (links left out), its faces and what is
// drawn with it. A freed item, a new one or one given other faces or looks reads differently.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001B3ull; }
uint64_t ItemSignature(const RenderItem* item) {
  uint64_t h = 0xCBF29CE484222325ull;
  RenderItem copy;
  std::memcpy(&copy, item, sizeof copy);
  copy.prev = copy.next = nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(&copy);
  for (size_t k = 0; k < sizeof copy; ++k) h = Mix(h, bytes[k]);
  for (const RenderFace* f = item->faces; f; f = f->next) {
    h = Mix(h, reinterpret_cast<uintptr_t>(f));
    h = Mix(h, reinterpret_cast<uintptr_t>(f->vertices));
    h = Mix(h, uint64_t(uint32_t(f->count)));
  }
  for (const RenderItem* a = item->attached; a; a = a->next) h = Mix(h, ItemSignature(a));
  return h;
}

struct SceneBlock {
  GLuint list = 0;
  size_t owners = 0;
  std::vector<std::pair<const RenderItem*, uint64_t>> recorded;  // the items in their order
};
std::vector<SceneBlock> g_blocks;
std::unordered_map<const ObjectRecord*, size_t> g_blockOfOwner;
constexpr size_t kKeptSceneOwnerBuckets = 1024;

// Whether the scene is drawn through blocks: a recording with gathered faces of more owners than
// one block holds (a small scene keeps its one list).
bool UsesBlocks(const MainLoopItems& m) {
  if (!g_blocks.empty()) return true;
  std::unordered_map<const ObjectRecord*, bool> owners;
  for (const RenderItem* item : m.uncut) {
    owners.emplace(item->owner, true);
    if (owners.size() > kOwnersPerSceneBlock) return true;
  }
  return false;
}

// Records the blocks whose items changed, then CompiledSceneList calling every block and drawing
// the rest, then draws it.
void RecordThroughBlocks(RenderItem* list, const MainLoopItems& m, const DesignSettings* s) {
  // Each uncut item to its owner's block; owners new to the scene to the last block while it has
  // room, else to a new one.
  std::vector<std::vector<RenderItem*>> members(g_blocks.size());
  for (RenderItem* item : m.uncut) {
    auto it = g_blockOfOwner.find(item->owner);
    if (it == g_blockOfOwner.end()) {
      if (g_blocks.empty() || g_blocks.back().owners >= kOwnersPerSceneBlock) {
        g_blocks.emplace_back();
        members.emplace_back();
      }
      ++g_blocks.back().owners;
      it = g_blockOfOwner.emplace(item->owner, g_blocks.size() - 1).first;
    }
    members[it->second].push_back(item);
  }
  SceneBlocksRecorded = 0;
  for (size_t b = 0; b < g_blocks.size(); ++b) {
    SceneBlock& block = g_blocks[b];
    std::vector<std::pair<const RenderItem*, uint64_t>> now;
    now.reserve(members[b].size());
    for (const RenderItem* item : members[b]) now.emplace_back(item, ItemSignature(item));
    if (block.list && now == block.recorded) continue;
    if (!block.list) block.list = glGenLists(1);
    if (!block.list) continue;
    glNewList(block.list, GL_COMPILE);
    BeginEmitterRecording(true);
    for (RenderItem* item : members[b]) DrawSceneItem(item);
    EndEmitterRecording();
    glEndList();
    block.recorded = std::move(now);
    ++SceneBlocksRecorded;
  }
  CompiledSceneList = glGenLists(1);
  if (!CompiledSceneList) return;
  glNewList(CompiledSceneList, GL_COMPILE);
  for (const SceneBlock& block : g_blocks)
    if (block.list) glCallList(block.list);
  BeginEmitterRecording(true);
  DrawAfterUncut(list, m, s);
  EndEmitterRecording();
  glEndList();
  glCallList(CompiledSceneList);
}

// Plants and image panels, on every call.
void DrawFacingItems(RenderItem* list, const DesignSettings* s) {
  const bool plantsShown = !(Hide3DMask(s) & 0x4) && (!PickPassActive || PlantsInPick);
  for (RenderItem* item = list; item; item = item->next) {
    if (item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard) {
      if (!plantsShown) continue;
      if (PickPassActive && (ObjectSelectionPick || PlantsInPick)) glLoadName(PickNameFor(item));
      DrawPlantBillboardCompiled(item);
    } else if (item->role == RenderRole::kImagePanel) {
      if (PickPassActive) glLoadName(PickNameFor(item));
      DrawImageItemCompiled(item);
    }
  }
}

}  // namespace

int32_t NextStencilReference() {
  // An 8-bit stencil buffer clamps references above 255, so earlier holes would cut later items.
  if (StencilRefCounter >= 255 || StencilRefCounter < 2) {
    glClear(GL_STENCIL_BUFFER_BIT);
    StencilRefCounter = 2;
  }
  return StencilRefCounter;
}

bool IsFloorCutoutKind(int16_t kind) { return kind == kKindCutout || kind == kKindCutoutBelow || kind == kKindMask; }

bool HiddenBy3DMask(const RenderItem* item, int32_t mask) {
  if (!mask) return false;
  const int16_t k = item->kind;
  const bool skylightHost = HostKindIs(item, kSkylight);
  if ((mask & 0x1) && (k == 20 || k == 128) && !skylightHost) return true;
  if (mask & 0x2) {
    if (k == 15 || k == 136 || k == 194) return true;
    if (k == 52 && item->owner && item->owner->kind == ObjectKind::Slab) return true;
    if ((k == 10 || k == 42) && item->owner) {
      const ObjectRecord* group = FindOutermostGroup(item->owner);
      if (group && group->kind == kGroupKind && group->subtype == 111) return true;
    }
  }
  if ((mask & 0x4) && (item->role == RenderRole::kPlantBillboard || item->role == RenderRole::kCustomPlantBillboard))
    return true;
  if (mask & 0x8) {
    if (k == 14 || In(k, 32, 35) || k == 41 || k == 57 || k == 59) return true;
    if ((k == 20 || k == 128) && skylightHost) return true;
    if ((In(k, 1, 6) || k == 19 || k == 61) && (skylightHost || HostKindIs(item, kDormer))) return true;
  }
  for (int32_t bit : {0x80, 0x100, 0x200})
    if ((mask & bit) && SymbolFamily(item, bit)) return true;
  return false;
}

bool SkippedInMainLoop(const RenderItem* item, int32_t hide3DMask) {
  const int16_t k = item->kind;
  if (IsFloorCutoutKind(k) || k == kKindMasked) return true;
  if (IsFloorSurfaceKind(k) && (k != kKindFloor || !DrawnAsItem(item))) return true;
  if ((k == 10 || k == 42) && item->host && (item->host->subtype == 183 || item->host->subtype == 184)) return true;
  return HiddenBy3DMask(item, hide3DMask);
}

void DeleteSceneBlocks() {
  if (wglGetCurrentContext())
    for (const SceneBlock& block : g_blocks)
      if (block.list) glDeleteLists(block.list, 1);
  g_blocks.clear();
  // A clear sets every bucket again, and the table keeps as many as the largest scene needed:
  // each object freed afterwards with no blocks left (every working shape a build frees) paid
  // for the buckets of that scene. A table grown past a small scene's needs is let go instead.
  if (g_blockOfOwner.bucket_count() > kKeptSceneOwnerBuckets)
    std::unordered_map<const ObjectRecord*, size_t>().swap(g_blockOfOwner);
  else if (!g_blockOfOwner.empty())
    g_blockOfOwner.clear();
}

size_t SceneBlockOwnerBuckets() { return g_blockOfOwner.bucket_count(); }

void NoteSceneItemsChanged() {
  if (g_blocks.empty()) {
    DeleteSceneDisplayList();
    return;
  }
  if (CompiledSceneList && wglGetCurrentContext()) glDeleteLists(CompiledSceneList, 1);
  CompiledSceneList = 0;
}

void DrawRenderItemsCompiled(RenderItem* list) {
  const DesignSettings* s = ActiveSettings();
  if (!s || !list) return;
  if (CompiledSceneList) {
    glCallList(CompiledSceneList);
  } else {
    const bool record = s->RenderStyle != kStyleWireframe;
    // A pick keeps each item's name and the Lucidra style blends its faces in their order.
    const bool gathered = BatchSceneFaces && !PickPassActive && s->RenderStyle != kStyleLucidra;
    g_reach.list = nullptr;
    ReachBox low;
    const auto noteReach = [&] {
      if (CompiledSceneList) g_reach = {list, CompiledSceneList, RenderItemsRevision, low};
    };
    if (record) {
      // Uploads inside the list would be repeated at every replay.
      UploadItemTextures(list);
      low = MeasureLowReach(list, s);
      if (gathered) {
        const MainLoopItems m = CollectMainLoop(list, s, true);
        if (UsesBlocks(m)) {
          RecordThroughBlocks(list, m, s);
          noteReach();
          DrawFacingItems(list, s);
          return;
        }
      }
      DeleteSceneBlocks();
      CompiledSceneList = glGenLists(1);
    }
    if (CompiledSceneList) {
      glNewList(CompiledSceneList, GL_COMPILE_AND_EXECUTE);
      BeginEmitterRecording(gathered);
    }
    DrawRecordedScene(list, s);
    if (CompiledSceneList) {
      EndEmitterRecording();
      glEndList();
      noteReach();
    }
  }
  DrawFacingItems(list, s);
}

bool SceneLowReach(const RenderItem* list, ReachBox* low) {
  if (!list || !CompiledSceneList || g_reach.list != list || g_reach.sceneList != CompiledSceneList ||
      g_reach.revision != RenderItemsRevision || g_reach.low.unbounded)
    return false;
  if (low) *low = g_reach.low;
  return true;
}
