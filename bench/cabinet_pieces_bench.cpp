// Where a Carcassa user waits after every change of a cabinet: a kitchen run of 20 cabinets of
// mixed types (bases with three doors, drawers and Shaker trim, top cabinets, an oven, a corner, a
// refrigerator), each record made into its pieces in turn by BuildCabinetPieces and laid out by
// RebuildCabinetPieces, against the same pieces made directly by the polygon factory and the
// floor builder at their places in the same run; and one change of one cabinet's side panel (a
// rebuild of its pieces) against the whole run; the 3D view of such a run: its rebuild, the update
// after an edit of one cabinet, and a plain frame of it against a raw replay of its triangles.
#include "apps/carcassa/model/cabinet_layout.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/engine/view3d_entries.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "bench/kept_state.h"
#include "core/program/builder_steps.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/kinds/polygon_factory.h"
#include "platform/gl/gl.h"
#include "platform/ui/ui.h"
#include "apps/casarix/program/casarix_profile.h"
#include "shell/startup.h"
#include "view3d/design_model.h"
#include "view3d/render_frame.h"
#include "view3d/render_state.h"
#include "view3d/render_items.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Style {
  int32_t type;
  int16_t subtype;
  int32_t doors, trim;
  bool drawers, backsplash;
};

std::vector<CabinetRecord> KitchenRun() {
  const Style mix[] = {{4000, 0, 3, kShakerTrim, true, true},     {4001, 0, 2, kShakerTrim, false, false},
                       {4006, kDoubleOven, 1, kShakerTrim, false, false}, {4003, 0, 0, kNoTrim, false, true},
                       {4005, kStackedRefrigerator, 2, kRaisedCenterTrim, false, false}};
  std::vector<CabinetRecord> run;
  for (int i = 0; i < 20; ++i) {
    const Style& s = mix[i % 5 == 4 ? 4 : i % 5 == 3 ? 3 : i % 5 == 2 ? 2 : i % 2];
    CabinetRecord r{};
    FillCabinetDefaults(r, s.type, s.subtype, false);
    SetCabinetField(r, CabinetInt::cabinetType, s.type);
    SetApplianceSubtype(r, s.subtype);
    SetCabinetField(r, CabinetInt::doorCount, s.doors);
    SetCabinetField(r, CabinetInt::trimStyle, s.trim);
    SetCabinetField(r, CabinetFlag::hasDrawers, s.drawers);
    SetCabinetField(r, CabinetFlag::hasBacksplash, s.backsplash);
    run.push_back(r);
  }
  return run;
}

void FreeFloor() {
  while (ObjectRecord* o = ActiveDesign->workingFloor->firstObject) FreeObject(o);
}

// A piece made at its place, shifted along x, by the polygon factory and the floor builder alone.
ObjectRecord* MakePieceDirectly(const CabinetPiece& p, float along, LayerRecord* floor) {
  float positions[12], handles[12] = {};
  for (int i = 0; i < 4; ++i)
    positions[3 * i] = p.points[i][0] + along, positions[3 * i + 1] = 0, positions[3 * i + 2] = p.points[i][1];
  ObjectRecord* o = CreatePolygonObject(positions, nullptr, handles, handles, nullptr, nullptr, 4, floor, true);
  if (!o) return nullptr;
  o->kind = ObjectKind::Floor;
  o->subtype = p.kind;
  o->kindValues[2] = p.height;
  o->elevation = p.elevation;
  if (TheBuilderSteps().rebuildFloor) TheBuilderSteps().rebuildFloor(o);
  return o;
}

void BM_GenerateKitchenRun(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ScopedProgramProfile cabinet(CarcassaProfile());
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  const std::vector<CabinetRecord> run = KitchenRun();
  EnsureCabinetRecord();
  // The pieces of each cabinet, as the layout places them, for the direct baseline.
  std::vector<std::vector<CabinetPiece>> placed;
  for (const CabinetRecord& r : run) {
    *TheCabinetRecord = r;
    BuildCabinetPieces();
    RebuildCabinetPieces();
    placed.push_back(LastCabinetPieces);
  }
  double generated = 0, direct = 0, change = 0;
  size_t pieces = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    for (const CabinetRecord& r : run) {
      *TheCabinetRecord = r;
      BuildCabinetPieces();
      RebuildCabinetPieces();
    }
    generated += std::chrono::duration<double>(Clock::now() - start).count();
    // One change of the last cabinet's side panel: its pieces laid out again.
    start = Clock::now();
    SetCabinetField(*TheCabinetRecord, CabinetFloat::baseDepth, GetCabinetField(*TheCabinetRecord, CabinetFloat::baseDepth) + 1);
    RebuildCabinetPieces();
    change += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    pieces = 0;
    for (const std::vector<CabinetPiece>& list : placed) {
      FreeFloor();
      for (const CabinetPiece& p : list) pieces += MakePieceDirectly(p, 0, design->workingFloor) != nullptr;
    }
    direct += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double n = double(state.iterations());
  state.counters["generated_ms"] = generated / n * 1e3;
  state.counters["direct_ms"] = direct / n * 1e3;
  state.counters["ratio"] = generated / direct;
  state.counters["change_ms"] = change / n * 1e3;
  state.counters["change_of_run"] = change / generated;
  state.counters["pieces"] = double(pieces);
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
}
BENCHMARK(BM_GenerateKitchenRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The kitchen run in a design of its own for the 3D view: the changed cabinet (a base of three
// doors with drawers, the largest of the run) made by the generation and moved by the layout as
// in Carcassa, alone on the first floor where the layout finds its pieces; the other nineteen
// made at their places on the floor above, textured as the generation textures its pieces.
struct KitchenRun3D {
  DesignRecord* design = nullptr;
  std::vector<CabinetRecord> run;
  size_t changed = 0;
  std::vector<CabinetPiece> before;  // the changed cabinet's layout
  size_t pieces = 0;
};

KitchenRun3D MakeKitchenRun3D() {
  KitchenRun3D k;
  k.design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = k.design;
  EnsureCabinetRecord();
  k.run = KitchenRun();
  k.changed = k.run.size() / 2;
  std::vector<std::vector<CabinetPiece>> placed;
  ScopedProgramProfile cabinet(CarcassaProfile());
  for (const CabinetRecord& r : k.run) {
    *TheCabinetRecord = r;
    BuildCabinetPieces();
    RebuildCabinetPieces();
    placed.push_back(LastCabinetPieces);
  }
  FreeFloor();
  // The changed cabinet first: making a cabinet frees whatever the design held.
  *TheCabinetRecord = k.run[k.changed];
  BuildCabinetPieces();
  RebuildCabinetPieces();
  k.before = LastCabinetPieces;
  k.pieces = k.before.size();
  LayerRecord* above = k.design->firstFloor->next;
  k.design->workingFloor = above;
  float along = 0;
  for (size_t c = 0; c < placed.size(); ++c) {
    float width = 0;
    for (const CabinetPiece& p : placed[c]) {
      for (int i = 0; i < 4; ++i) width = std::max(width, p.points[i][0]);
      if (c == k.changed) continue;
      ObjectRecord* o = MakePieceDirectly(p, along, above);
      if (!o) continue;
      ++k.pieces;
      if (const PieceAppearance* look = PieceAppearanceOf(p.kind)) {
        o->material2 = o->material3 = look->material;
        o->colour2 = o->colour3 = look->colour;
        for (OutlinePoint* q = o->firstPoint; q; q = q->next) {
          q->materials[0] = q->materials[1] = look->material;
          q->colourA = q->colourB = look->colour;
        }
      }
    }
    along += width + 40;
  }
  k.design->workingFloor = k.design->firstFloor;
  return k;
}

// The 3D view of the same kitchen run: the full rebuild through Carcassa's entry against the
// engine's rebuild of the same slabs under Casarix's profile in the same run, and the update of
// the changed cabinet after an edit against the full rebuild. Each edit (the depth, the height,
// the countertop overhang) is laid out before the timing, which covers the moves of the pieces,
// their floor parts and their 3D items.
void BM_RebuildKitchenRun3D(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const View3DHost kept = CurrentView3DHost();
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  KitchenRun3D k = MakeKitchenRun3D();
  DesignRecord* design = k.design;
  const std::vector<CabinetPiece>& before = k.before;
  struct Edit {
    const char* name;
    CabinetFloat field;
    std::vector<CabinetPiece> after;
    size_t moved = 0;
    double seconds = 0;
  };
  Edit edits[] = {{"depth", CabinetFloat::baseDepth, {}},
                  {"height", CabinetFloat::baseHeight, {}},
                  {"overhang", CabinetFloat::countertopOverhang, {}}};
  for (Edit& e : edits) {
    CabinetRecord edited = k.run[k.changed];
    SetCabinetField(edited, e.field, GetCabinetField(edited, e.field) + 1);
    e.after = LayoutCabinetPieces(edited, design->settings);
    for (size_t i = 0; i < e.after.size() && i < before.size(); ++i)
      e.moved += std::memcmp(&e.after[i], &before[i], sizeof(CabinetPiece)) != 0;
  }
  double cabinet = 0, engine = 0;
  size_t items = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    {
      ScopedProgramProfile editor(CasarixProfile());
      Design3DRebuildPending = true;
      RebuildDesign3D();
    }
    engine += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    Design3DRebuildPending = true;
    RebuildView3DIfVisibleForCabinet();
    cabinet += std::chrono::duration<double>(Clock::now() - start).count();
    items = 0;
    for (const RenderItem* i = RenderItemList; i; i = i->next) ++items;
    // The first layout after a full rebuild notes what each piece was built from.
    UpdateCabinetPieces(before);
    for (Edit& e : edits) {
      start = Clock::now();
      UpdateCabinetPieces(e.after);
      e.seconds += std::chrono::duration<double>(Clock::now() - start).count();
      UpdateCabinetPieces(before);
    }
  }
  state.counters["cabinet_ms"] = cabinet / double(state.iterations()) * 1e3;
  state.counters["engine_ms"] = engine / double(state.iterations()) * 1e3;
  state.counters["ratio"] = cabinet / engine;
  state.counters["items"] = double(items);
  for (const Edit& e : edits) {
    state.counters[std::string(e.name) + "_of_full"] = e.seconds / cabinet;
    // The share of the run's pieces the edit moves: what an update that builds only what
    // changed must cost at least.
    state.counters[std::string(e.name) + "_moved_of_run"] = double(e.moved) / double(k.pieces);
  }
  FreeAllRenderItems();
  SetView3DHost(kept);
  Design3DRebuildPending = false;
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
}
BENCHMARK(BM_RebuildKitchenRun3D)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// A plain frame of the kitchen run's 3D view at 1280 x 800 through Carcassa's scene renderer
// (set-up, the items replayed from the lists the first frame recorded, swap and the kept image),
// against a raw display-list replay of the same triangles on the same context in the same run, as
// BM_PlainFrameAgainstRawReplay measures the engine's. Textures are hidden in both, so that the
// two draw the same.
void BM_CarcassaPlainFrameAgainstRawReplay(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bench::KeptState keptState;
  static const bool platform = [] {
    casarix::PlatformInit();
    return RegisterWindowClasses(GetModuleHandle(nullptr));
  }();
  (void)platform;
  HWND window = CreateWindowEx(0, "RenderClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 800, nullptr, nullptr,
                               nullptr, nullptr);
  if (!window || !RenderContext) {
    state.SkipWithError("no render window");
    return;
  }
  bench::UseRenderWindow(window, RenderContext);
  View3DHost host{};
  host.windowsExist = [] { return true; };
  host.renderWindowVisible = [] { return true; };
  SetView3DHost(host);
  KitchenRun3D k = MakeKitchenRun3D();
  DesignSettings* s = k.design->settings;
  s->DisplayToggles3D |= kHideTextures;
  s->walkPitch = 3.0f;
  s->flyPitch = 20.0f;
  s->eyeElevation = 24.0f;
  Design3DRebuildPending = true;
  RebuildView3DIfVisibleForCabinet();
  FrameCamerasOnDesign(s, 1280.0 / 800.0);
  // The same triangles, each face as a fan, in the items' colours.
  size_t triangles = 0;
  const GLuint raw = glGenLists(1);
  glNewList(raw, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  for (const RenderItem* i = RenderItemList; i; i = i->next) {
    glColor3us(i->colour2.red, i->colour2.green, i->colour2.blue);
    for (const RenderFace* f = i->faces; f; f = f->next) {
      glNormal3fv(f->normal);
      for (int32_t t = 1; t + 1 < f->count; ++t, ++triangles)
        for (const int32_t c : {0, t, t + 1}) glVertex3f(f->vertices[c].x, -f->vertices[c].y, f->vertices[c].z);
    }
  }
  glEnd();
  glEndList();
  const auto plain = [] {
    RenderSceneForCabinet();
    glFinish();
  };
  const auto replay = [raw] {
    SetupRenderFrameForCabinet();  // the same viewport, clear and camera
    glCallList(raw);
    glFinish();
  };
  plain();  // records the items' lists, which the frames measured replay
  double driver = 0, direct = 0;
  for (auto _ : state) {
    for (int f = 0; f < 2; ++f) {
      Clock::time_point start = Clock::now();
      plain();
      driver += std::chrono::duration<double>(Clock::now() - start).count();
      start = Clock::now();
      replay();
      direct += std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  const double frames = 2.0 * double(state.iterations());
  state.counters["carcassa_ms"] = 1000 * driver / frames;
  state.counters["raw_ms"] = 1000 * direct / frames;
  state.counters["ratio"] = driver / direct;
  state.counters["triangles"] = double(triangles);
  glDeleteLists(raw, 1);
  FreeAllRenderItems();
  Design3DRebuildPending = false;
  FreeDesignRecord(k.design);
  ActiveDesign = nullptr;
  DestroyWindow(window);
}
BENCHMARK(BM_CarcassaPlainFrameAgainstRawReplay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
