#include "view3d/design_model.h"

#include "core/program/profile/view3d.h"

#include <cstring>
#include <vector>

#include "core/geometry/curve_rows.h"
#include "core/appearance/custom_texture_size.h"
#include "core/records/design.h"
#include "core/records/group.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/geometry/mapping_bounds.h"
#include "core/geometry/mesh.h"
#include "core/program/model_events.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/kinds/roof_attachment.h"
#include "core/text/units.h"
#include "view3d/compiled_scene.h"
#include "view3d/final_faces.h"
#include "view3d/outline_solids.h"
#include "view3d/render_items.h"
#include "view3d/terrain_heights.h"
#include "view3d/wall_framing.h"
#include "view3d/final_render_services.h"

bool Design3DRebuildPending = false;
uint8_t KeepRenderItemsWhileHidden = 0;
uint8_t SceneRenderPending = 0;

namespace {

View3DHost g_host{};

// The temporary kinds the builder gives an object for one pass of it.
constexpr int16_t kWallRoomPass = 36;
constexpr int16_t kWallFloorPass = 46;
constexpr int16_t kFloorUnderPass = 47;
constexpr int16_t kCutoutPass = 127;
constexpr int16_t kExcavationPass = 135;
constexpr int16_t kSlabUnderPass = 139;
constexpr int16_t kSubtypeWallOverlay = 190;
constexpr int16_t kDeckDrop = 6;

bool WindowsExist() { return g_host.windowsExist && g_host.windowsExist(); }
bool RenderWindowVisible() { return g_host.renderWindowVisible && g_host.renderWindowVisible(); }

// The arrow with the hourglass for the length of one routine, which reads each texture size once.
class RebuildCursor {
 public:
  RebuildCursor() {
    if (shown_ && g_host.setBusyCursor) g_host.setBusyCursor(true);
  }
  ~RebuildCursor() {
    if (shown_ && g_host.setBusyCursor) g_host.setBusyCursor(false);
  }
  RebuildCursor(const RebuildCursor&) = delete;
  RebuildCursor& operator=(const RebuildCursor&) = delete;

 private:
  bool shown_ = CurrentView3DProfile().rebuildShowsProgress;
  TextureSizeReadScope sizes_;  // every face asks for its texture's size: read each file once
};

// The common guard: false when the routine is to return. Per-object routines work with the
// window hidden while KeepRenderItemsWhileHidden is in force.
// Without the windows the rebuild is left pending too, so that the view builds the design when
// it is first created and shown.
bool PassGuard(bool perObject) {
  if (!WindowsExist()) {
    Design3DRebuildPending = true;
    return false;
  }
  if (!ActiveSettings()) return false;
  if (!RenderItemList || Design3DRebuildPending) KeepRenderItemsWhileHidden = 0;
  if (!RenderWindowVisible() && !(perObject && KeepRenderItemsWhileHidden)) {
    Design3DRebuildPending = true;
    return false;
  }
  if (RenderWindowVisible()) Design3DRebuildPending = false;
  return true;
}

// Everything a pass of the builder may change on the object it is given, put back when the
// pass ends, whichever way it ends: the temporary kind, closed and build flags, the kind buffer,
// the elevation, the bounds and row values recomputed for the pass, and the points' mapping
// and row values. Only the rebuild mark keeps what the builder made of it.
class ObjectRestorer {
 public:
  explicit ObjectRestorer(ObjectRecord* o) : object_(o), saved_(*o) {
    for (OutlinePoint* p = o->firstPoint; p; p = p->next) points_.push_back({p, *p});
  }
  ~ObjectRestorer() {
    const uint8_t mark = object_->rebuild3D;
    *object_ = saved_;
    object_->rebuild3D = mark;
    for (const Saved& s : points_) *s.point = s.value;
  }
  ObjectRestorer(const ObjectRestorer&) = delete;
  ObjectRestorer& operator=(const ObjectRestorer&) = delete;

 private:
  struct Saved {
    OutlinePoint* point;
    OutlinePoint value;
  };
  ObjectRecord* object_;
  ObjectRecord saved_;
  std::vector<Saved> points_;
};

// The object as a pass of a temporary kind sees it, with its bounds and row values recomputed,
// while the pass lasts.
class TemporaryKindPass {
 public:
  TemporaryKindPass(ObjectRecord* o, int16_t kind, bool closeIt) : restore_(o) {
    o->kind = kind;
    if (closeIt) o->closed = 1;
    o->reserved31 = 0;  // the kind buffer
    o->flag53 = 1;      // the build flag of the temporary pass
    ComputeOutlineBounds(o);
    AssignRowValuesToPoints(o);
  }

 private:
  ObjectRestorer restore_;
};

// The underside's pass of a floor of one row of four points as its items' refit sees it: what the
// pass changes of such a floor is its kind, its build flags and the mapping its bounds give the
// object and its points (a row alone takes no row values), and that is all put back, rather than
// the whole object and every point as a pass of any kind needs.
class FourPointUndersidePass {
 public:
  explicit FourPointUndersidePass(ObjectRecord* o) : object_(o), saved_(*o) {
    int k = 0;
    for (const OutlinePoint* p = o->firstPoint; p && k < 4; p = p->next, ++k)
      mapping_[k][0] = p->materials[2], mapping_[k][1] = p->materials[3];
    o->kind = kFloorUnderPass;
    o->reserved31 = 0;
    o->flag53 = 1;
    ComputeOutlineBounds(o);
  }
  ~FourPointUndersidePass() {
    const uint8_t mark = object_->rebuild3D;
    *object_ = saved_;
    object_->rebuild3D = mark;
    int k = 0;
    for (OutlinePoint* p = object_->firstPoint; p && k < 4; p = p->next, ++k)
      p->materials[2] = mapping_[k][0], p->materials[3] = mapping_[k][1];
  }
  FourPointUndersidePass(const FourPointUndersidePass&) = delete;
  FourPointUndersidePass& operator=(const FourPointUndersidePass&) = delete;

 private:
  ObjectRecord* object_;
  ObjectRecord saved_;
  int32_t mapping_[4][2] = {};
};

// Builds the object once as the temporary kind.
void BuildAsTemporaryKind(ObjectRecord* o, int16_t kind, bool closeIt) {
  TemporaryKindPass pass(o, kind, closeIt);
  BuildOutlineSolid3D(o);
}

// Builds the object with its elevation changed for the one pass.
void BuildAtElevation(ObjectRecord* o, float elevation) {
  ObjectRestorer restore(o);
  o->elevation = elevation;
  BuildOutlineSolid3D(o);
}

// The vertical shift of every vertex of an item and its sub-items.
void ShiftItemTree(RenderItem* item, float dy) {
  for (; item; item = item->next) {
    for (RenderFace* f = item->faces; f; f = f->next)
      for (int32_t k = 0; k < f->count; ++k) f->vertices[k].y += dy;
    ShiftItemTree(item->holes, dy);
    ShiftItemTree(item->attached, dy);
  }
}

// The items added to the list after `mark` (the last item before the build; null: all).
void ShiftItemsAfter(RenderItem* mark, float dy) {
  if (dy == 0) return;
  RenderItem* first = mark ? mark->next : RenderItemList;
  ShiftItemTree(first, dy);
}

// Terrain offsets applied to the faces of a terrain-following group's children while they build.
std::vector<float> g_terrainShifts;

float ActiveTerrainShift() {
  float s = 0;
  for (float v : g_terrainShifts) s += v;
  return s;
}

// Builds the object and lifts what it added by the active terrain offset.
void BuildOutlineSolidShifted(ObjectRecord* o, float dy) {
  RenderItem* mark = LastRenderItem();
  BuildOutlineSolid3D(o);
  ShiftItemsAfter(mark, dy);
}

ObjectRecord* PartList(ObjectRecord* o) { return static_cast<ObjectRecord*>(o->kindData); }

void BuildEachPart(ObjectRecord* o, bool skipDeckFaces = false) {
  for (ObjectRecord* part = PartList(o); part; part = part->next) {
    if (skipDeckFaces && part->kind == ObjectKind::DeckEdgeFace) continue;
    CurrentHostObject = part;
    BuildOutlineSolid3D(part);
  }
}

bool BuildsInFramingPhase(int16_t k) {
  return k == ObjectKind::Wall || k == ObjectKind::Floor || k == ObjectKind::Roof || k == ObjectKind::Staircase ||
         k == ObjectKind::FloorCutout || k == ObjectKind::Deck || k == ObjectKind::FreehandRoof || k == kCutoutPass;
}

void MarkAndBuildList1(ObjectRecord* part) {
  part->rebuild3D = 1;
  BuildOutlineSolid3D(part);
}

void MarkAndBuildList(ObjectRecord* first) {
  for (ObjectRecord* part = first; part; part = part->next) {
    part->rebuild3D = 1;
    BuildOutlineSolid3D(part);
  }
}

void BuildWall(ObjectRecord* wall, const DesignSettings* s) {
  if (wall->pointCount > 2 && wall->interiorFlag == 0) {
    BuildAsTemporaryKind(wall, kWallRoomPass, true);
    if (!s->FramingPhase && wall->layer) BuildAsTemporaryKind(wall, kWallFloorPass, true);
  }
  const bool everyPart = CurrentView3DProfile().wallBuildsEveryPart;
  for (ObjectRecord* part = PartList(wall); part; part = everyPart ? part->next : nullptr) {
    if (part->subtype == kSubtypeWallOverlay && everyPart) {
      CurrentHostObject = part;
    } else {
      wall->rebuild3D = 1;
    }
    BuildOutlineSolid3D(part);
  }
  if (s->FramingPhase) {
    BuildWallExtras3D(wall);
    return;
  }
  for (ObjectRecord* child = wall->firstChild; child; child = child->next) {
    CurrentHostObject = child;
    if (child->kind == ObjectKind::WallFixture) {
      MarkAndBuildList(child->secondChild);
      continue;
    }
    if (!IsOpeningKind(child->kind) && child->kind != ObjectKind::WallAccessory) continue;
    auto* d = static_cast<OpeningData*>(child->kindData);
    if (!d) continue;
    // A custom door's or window's lists hold its component, drawn about the origin: only the parts
    // fitted from it are seen, and of those not the two copies of its cut-out laid on the wall's
    // faces (one-row frame pieces), which the wall takes as its hole.
    if (d->style == 512 || d->style == 626) {
      for (ObjectRecord* part = d->bodyParts; part; part = part->next)
        if (part->kind != 900 || part->rows != 1) MarkAndBuildList1(part);
      continue;
    }
    MarkAndBuildList(d->bodyParts);
    for (ObjectRecord* list : d->partLists) MarkAndBuildList(list);
  }
}

void BuildRoof(ObjectRecord* roof, const DesignSettings* s) {
  // In the framing phase a rectangle roof shows its frame in place of its slopes and skylights,
  // as a wall shows its studs in place of its flat faces.
  if (s->FramingPhase && roof->kind == ObjectKind::Roof && roof->pointCount == 4) {
    BuildRoofFraming3D(roof);
    return;
  }
  BuildEachPart(roof);
  for (ObjectRecord* child = roof->firstChild; child; child = child->next) {
    if (child->kind != ObjectKind::Skylight || !child->kindData) continue;
    CurrentHostObject = child;
    for (ObjectRecord* part = static_cast<SkylightData*>(child->kindData)->generatedParts; part; part = part->next)
      if (part->kind == ObjectKind::OpeningPartB || part->kind == ObjectKind::OpeningPartGroup ||
          part->kind == ObjectKind::OpeningGroup)
        BuildOutlineSolid3D(part);
  }
}

void BuildEdging(ObjectRecord* edging) {
  for (ObjectRecord* part = PartList(edging); part; part = part->next) {
    CurrentHostObject = part;
    float dy = 0;
    // On the terrain the part is lifted so that its first point lies on the ground; the shift
    // goes to the faces, the part keeps its points.
    if (edging->floatFlag && part->firstPoint) {
      const OutlinePoint* p = part->firstPoint;
      dy = -(p->position[1] - GetTerrainHeightAt(p->position[0], p->position[2]));
    }
    BuildOutlineSolidShifted(part, dy);
  }
}

void BuildStoreyPart(ObjectRecord* o, int16_t underKind, const DesignSettings* s) {
  if (!s->FramingPhase) BuildAsTemporaryKind(o, underKind, false);
  BuildOutlineSolid3D(o);
  if (o->kindValues[2] > 0) {
    for (ObjectRecord* part = PartList(o); part; part = part->next) {
      CurrentHostObject = part;
      BuildOutlineSolid3D(part);
      if (o->kind == ObjectKind::Floor && (o->subtype == 170 || o->subtype == 177)) BuildAtElevation(part, o->elevation);
    }
  }
}

void BuildDeck(ObjectRecord* deck, const DesignSettings* s) {
  BuildEachPart(deck, s->FramingPhase != 0);
  CurrentHostObject = deck;
  BuildOutlineSolid3D(deck);
  if (!CurrentView3DProfile().deckLoweredCopy) return;
  float drop = deck->kindValues[0];
  if (drop > kDeckDrop) drop = kDeckDrop;
  BuildAtElevation(deck, deck->elevation - drop);
}

void BuildExcavation(ObjectRecord* o) {
  // The excavation keeps its own closed flag: the pass closes it only while it builds.
  if (o->pointCount > 2) BuildAsTemporaryKind(o, kExcavationPass, true);
  if (ObjectRecord* first = PartList(o)) {
    CurrentHostObject = first;
    BuildOutlineSolid3D(first);
  }
}

// The shift that sets a terrain-following group of modeller parts or slabs on the ground: its
// top at the terrain height under its centre.
bool IsTerrainGroup(const ObjectRecord* o) {
  return o->kind == ObjectKind::Group && o->subtype != kSubtypeMeshGroup && o->floatFlag && o->firstChild &&
         (o->firstChild->kind == ObjectKind::ModellerPart || o->firstChild->kind == ObjectKind::Slab);
}

float TerrainGroupShift(const ObjectRecord* g) {
  const float x = (g->box[1] + g->box[4]) / 2, z = (g->box[2] + g->box[5]) / 2;
  return -(g->box[3] - GetTerrainHeightAt(x, z));
}

class TerrainShiftScope {
 public:
  explicit TerrainShiftScope(float dy) { g_terrainShifts.push_back(dy); }
  ~TerrainShiftScope() { g_terrainShifts.pop_back(); }
  TerrainShiftScope(const TerrainShiftScope&) = delete;
  TerrainShiftScope& operator=(const TerrainShiftScope&) = delete;
};

// Clears the current objects when a build ends, whichever way.
struct CurrentObjectsScope {
  ~CurrentObjectsScope() {
    ++RenderItemsRevision;
    NoteSceneItemsChanged();
    CurrentRebuildObject = CurrentHostObject = nullptr;
    CurrentRenderItem = nullptr;
  }
};

void RebuildObjectUnguarded(ObjectRecord* o) {
  const DesignSettings* s = ActiveSettings();
  if (!o || !s) return;
  SceneChanged = 1;
  if (CurrentView3DProfile().renderItemsTickBusy) RaiseBusyTick();
  RebuildCursor cursor;
  CurrentObjectsScope scope;
  if (o->kind == ObjectKind::Group) {
    if (o->subtype == kSubtypeMeshGroup) {
      CurrentRebuildObject = CurrentHostObject = o;
      if (o->floatFlag) {
        const float x = (o->box[1] + o->box[4]) / 2, z = (o->box[2] + o->box[5]) / 2;
        o->elevation = -PlanPointsToDesign(GetTerrainHeightAt(x, z), s, 0);
      }
      BuildMeshRenderItems3D(o);
    }
    return;
  }
  CurrentRebuildObject = CurrentHostObject = o;
  if (s->FramingPhase && !BuildsInFramingPhase(o->kind)) return;
  const float dy = ActiveTerrainShift();
  RenderItem* mark = LastRenderItem();
  switch (o->kind) {
    case ObjectKind::Wall:
      BuildWall(o, s);
      break;
    case ObjectKind::Floor:
      BuildStoreyPart(o, kFloorUnderPass, s);
      break;
    case ObjectKind::Roof:
    case ObjectKind::FreehandRoof:
      BuildRoof(o, s);
      break;
    case ObjectKind::Pathway:
    case ObjectKind::Fence:
    case ObjectKind::Staircase:
    case ObjectKind::Railing:
    case ObjectKind::ImagePanel:
    case ObjectKind::CustomCeiling:
      BuildEachPart(o);
      break;
    case ObjectKind::Edging:
      BuildEdging(o);
      break;
    case ObjectKind::FloorCutout:
      BuildAsTemporaryKind(o, kCutoutPass, false);
      BuildOutlineSolid3D(o);
      if (o->kindValues[2] > 0) BuildEachPart(o);
      break;
    case ObjectKind::Deck:
      BuildDeck(o, s);
      break;
    case ObjectKind::Excavation:
      BuildExcavation(o);
      break;
    case ObjectKind::Slab:
      BuildStoreyPart(o, kSlabUnderPass, s);
      break;
    case 170:
      if (o->subtype == 171) BuildOutlineSolid3D(o);
      break;
    default:
      if (IsClickPlacedFixtureKind(o->kind)) {
        if (o->parent && CurrentView3DProfile().fixtureMarksParent) o->parent->rebuild3D = 1;
        MarkAndBuildList(o->secondChild);
      } else {
        BuildOutlineSolid3D(o);
      }
      break;
  }
  ShiftItemsAfter(mark, dy);
}

void RebuildTreeUnguarded(ObjectRecord* o) {
  FreeObjectRenderItems(o);
  RebuildObjectUnguarded(o);
  const bool terrainGroup = IsTerrainGroup(o);
  TerrainShiftScope shift(terrainGroup ? TerrainGroupShift(o) : 0.0f);
  for (ObjectRecord* child = o->firstChild; child; child = child->next) RebuildTreeUnguarded(child);
}

void ResetStatus() {
  if (g_host.resetStatusBars) g_host.resetStatusBars();
}

void BusyAnimation(bool on) {
  if (g_host.busyAnimation) g_host.busyAnimation(on);
}

}  // namespace

void SetView3DHost(const View3DHost& host) { g_host = host; }
const View3DHost& CurrentView3DHost() { return g_host; }

void RebuildObject3D(ObjectRecord* object) {
  if (!PassGuard(true)) return;
  RebuildObjectUnguarded(object);
}

void RebuildObjectTree3D(ObjectRecord* object) {
  if (!object || !PassGuard(true)) return;
  RebuildCursor cursor;
  RebuildTreeUnguarded(object);
}

void UpdateObject3D(ObjectRecord* object) {
  if (!PassGuard(true) || !object) return;
  FreeObjectRenderItems(object);
  RebuildObjectUnguarded(object);
}

bool RefitFloor3D(ObjectRecord* o) {
  if (!o || o->kind != ObjectKind::Floor || !PassGuard(true)) return false;
  const DesignSettings* s = ActiveSettings();
  // A plain floor as the storey build makes it (its underside, its top, an item for each edge
  // face), not in a group, on no terrain, of no child; never in the framing phase.
  if (!s || s->FramingPhase || !g_terrainShifts.empty() || o->subtype == 170 || o->subtype == 177 ||
      !(o->kindValues[2] > 0) || o->parent || o->firstChild || o->floatFlag || FindOutermostGroup(o) != o)
    return false;
  // One row of four points, of the kinds whose bounds map alike (the underside's pass then
  // changes no more than FourPointUndersidePass puts back).
  int32_t points = 0;
  for (const OutlinePoint* p = o->firstPoint; p && points <= 4; p = p->next) ++points;
  if (points != 4 || o->pointCount != 4 || o->rows != 1 || o->subtype == 190) return false;
  constexpr size_t kMostItems = 2 + 64;
  RenderItem* items[kMostItems];
  size_t count = 2;
  for (const ObjectRecord* part = PartList(o); part; part = part->next)
    if (++count > kMostItems) return false;
  // Its items, as many as a build makes, stand together in the list.
  RenderItem *first = nullptr, *last = nullptr;
  if (!ObjectRenderItemStretch(o, &first, &last)) return false;
  size_t n = 0;
  for (RenderItem* item = first; item; item = item->next) {
    if (n == count || item->owner != o) return false;
    items[n++] = item;
    if (item == last) break;
  }
  if (n != count || items[n - 1] != last) return false;
  SceneChanged = 1;
  RebuildCursor cursor;
  KeptTextureRepeats repeats;
  CurrentObjectsScope scope;
  CurrentRebuildObject = CurrentHostObject = o;
  bool refitted = false;
  {
    FourPointUndersidePass pass(o);
    o->rebuild3D = 0;
    refitted = RefitFlatCapItem3D(items[0], o);
  }
  o->rebuild3D = 0;
  refitted = refitted && RefitFlatCapItem3D(items[1], o);
  size_t k = 2;
  for (ObjectRecord* part = PartList(o); part && refitted; part = part->next) {
    CurrentHostObject = part;
    part->rebuild3D = 0;
    refitted = RefitFlatPanelItem3D(items[k++], part);
  }
  return refitted;
}

void RebuildLayer3D(LayerRecord* layer) {
  if (!PassGuard(false)) return;
  if (!layer || !layer->shown) return;
  RebuildCursor cursor;
  const bool progress = CurrentView3DProfile().rebuildShowsProgress;
  for (ObjectRecord* o = layer->firstObject; o; o = o->next) {
    // A rebuild that shows no progress runs to its end.
    if (progress && g_host.escapePressed && g_host.escapePressed()) {
      Design3DRebuildPending = true;
      if (g_host.hideFrame) g_host.hideFrame();
      return;
    }
    RebuildTreeUnguarded(o);
    if (g_host.showAnimatedStatus)
      g_host.showAnimatedStatus(LookupUiText(progress ? "Preparing Vivascope (Press ESC Key To Cancel)" : "Preparing Vivascope"));
  }
}

void DeferDesign3DRebuild() {
  SceneChanged = 1;
  KeepRenderItemsWhileHidden = 0;
  Design3DRebuildPending = true;
}

void RebuildPendingDesign3D() {
  if (Design3DRebuildPending) RebuildDesign3D();
}

int RebuildDesign3D() {
  SceneChanged = 1;
  KeepRenderItemsWhileHidden = 0;
  if (!PassGuard(false) || !ActiveDesign) return 0;
  BusyByteScope adding(AddingRenderItems);
  RebuildCursor cursor;
  const bool progress = CurrentView3DProfile().rebuildShowsProgress;
  if (progress && g_host.repaintFrameWithoutPicture) g_host.repaintFrameWithoutPicture();
  FreeAllRenderItems();
  SeamColourOwner = nullptr;
  ResetStatus();
  if (g_host.resetFaceCaches) g_host.resetFaceCaches();
  if (progress) BusyAnimation(true);
  // Every floor of the chain in order, whatever the floors are called.
  for (LayerRecord* layer = ActiveDesign->firstFloor; layer; layer = layer->next) {
    RebuildLayer3D(layer);
    if (Design3DRebuildPending) break;  // Escape: the view is closed and rebuilds when shown
  }
  ResetStatus();
  if (progress) BusyAnimation(false);
  return 1;
}

void RebuildMarkedGroupChildren3D() {
  if (!ActiveDesign || !ActiveDesign->workingFloor || !PassGuard(false)) return;
  RebuildCursor cursor;
  BusyAnimation(true);
  for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next) {
    if (o->kind != ObjectKind::Group) continue;
    for (ObjectRecord* child = o->firstChild; child && child->rebuild3D; child = child->next) {
      FreeObjectRenderItems(child);
      RebuildObjectUnguarded(child);
    }
  }
  ResetStatus();
  BusyAnimation(false);
}
