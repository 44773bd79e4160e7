// The final render's immediate drawers over the design of 500 walls with 200 windows and a roof
// at 1280 x 800, textured, on a terrain grid with its soil skirt and the sky: a final frame of 8
// jittered passes summed in the accumulation buffer, against 8 plain frames of the same drawing
// (no jitter, no accumulation) in the same run. The first frame, which uploads the textures from
// the program folder, is timed apart.
//
// The final render's own pass driver is not in this tree yet: each frame here draws the sky, the
// skirt, the ground and every item through the drawer the final dispatch chooses.
#include "bench/kept_state.h"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "bench/timings.h"
#include "core/records/group.h"
#include "core/kinds/light_fields.h"
#include "core/records/layer.h"
#include "core/records/outline.h"
#include "core/kinds/terrain_grid.h"
#include "view3d/environment_lists.h"

#include "bench/wall_scene.h"
#include "core/appearance/texture_catalogue.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/jittered_frustum.h"
#include "view3d/light_glows.h"
#include "view3d/render_frame.h"
#include "view3d/sun_shading.h"
#include "view3d/terrain_cutters.h"
#include "view3d/terrain_surface.h"
#include "view3d/testing/render_item_fixture.h"
#include "view3d/testing/texture_folder.h"

namespace {

using namespace wall_scene;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct FinalBench {
  TestGlWindow* window = nullptr;
  HGLRC rc = nullptr;
  ScopedTextureFolder* folder = nullptr;
  SceneFixture* scene = nullptr;
  ObjectRecord* roof = nullptr;
  DesignRecord* design = nullptr;
  double firstFrame = 0;
};

void WriteCataloguePicture(ScopedTextureFolder& folder, int32_t id) {
  char relative[kTexturePathBytes] = "";
  GetTextureImagePath(id, relative, sizeof relative);
  if (!relative[0]) return;
  folder.WritePicture(std::string("TEXTURES\\") + relative, 64, 64, [id](int x, int y) {
    const bool dark = (x / 8 + y / 8) % 2 != 0;
    return dark ? 0x785A46u + uint32_t(id % 7) : 0xE6D2B4u;
  });
}

// A roof over the scene: one plane item of the roof, sloping across the rows of walls.
void AddRoof(FinalBench& b) {
  b.roof = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
  b.roof->kind = ObjectKind::Roof;
  RenderItem* item = NewRenderItem();
  item->kind = ObjectKind::Roof;
  item->host = item->owner = item->part = b.roof;
  item->hostKind = ObjectKind::Roof;
  item->look2.materialId = kMaterials[1];
  item->colour2 = {40000, 30000, 30000};
  const float x0 = -kWallsAcross * kPitchX / 2, x1 = -x0, z1 = kWallsDown * kPitchZ;
  auto* v = VertexArray({{x0, -kHeightOfWalls, 0}, {x1, -kHeightOfWalls, 0}, {x1, -kHeightOfWalls - 200, z1},
                         {x0, -kHeightOfWalls - 200, z1}});
  for (int k = 0; k < 4; ++k) v[k].u = v[k].x / 48.0f, v[k].v = v[k].z / 48.0f;
  AppendRenderFace(v, 4, 0, 0.98f, -0.2f, item);
  RenderItem* last = b.scene->items();
  while (last->next) last = last->next;
  last->next = item;
  item->prev = last;
}

// A hill on a grid of 72-unit cells over the default site.
void MakeTerrain(DesignSettings* s) {
  std::strcpy(s->topographyFile, "bench.topo");
  s->terrainGridValue = 72;
  AllocateTerrainGrid();
  for (int32_t i = 0; i <= TerrainGrid.rows; ++i)
    for (int32_t j = 0; j <= TerrainGrid.columns; ++j) {
      const double dx = j - TerrainGrid.columns * 0.8, dz = i - TerrainGrid.rows * 0.2;
      TerrainGrid.heights[i * (TerrainGrid.columns + 1) + j] = float(150.0 * std::exp(-(dx * dx + dz * dz) / 40.0));
    }
}

void DrawScene(RenderItem* list) {
  for (RenderItem* item = list; item; item = item->next) {
    switch (FaceEmitterFor(item)) {
      case FaceEmitter::kTrim: DrawOutlineFacesImmediate(item, 0); break;
      case FaceEmitter::kModelObject: DrawModelObjectFacesImmediate(item, 0); break;
      case FaceEmitter::kItem: DrawItemFacesImmediate(item, 0); break;
      case FaceEmitter::kMeshGenerated: DrawMeshFacesGeneratedUv(item); break;
      case FaceEmitter::kMeshExplicit: DrawMeshFacesExplicitUv(item); break;
      case FaceEmitter::kNone: DrawPlantBillboards(item); break;
    }
  }
}

// One pass: the sky, the camera (jittered by a fraction of a pixel), the skirt, the ground, the items.
void DrawPass(FinalBench& b, bool jitter, int pass) {
  DesignSettings* s = ActiveSettings();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawSkyBackground(jitter ? 1 : 0, int16_t(pass));
  const JitterOffset j = jitter ? JitterForPass(8, pass) : JitterOffset{0, 0};
  SetJitteredPerspective(s->lensAngles[1], double(kWidth) / kHeight, 1.0, 40000.0, j.x, j.y, 0, 0, 1);
  ApplyPerspectiveCamera(s);
  glEnable(GL_DEPTH_TEST);
  DrawGroundSkirt();
  DrawTerrainSurface();
  DrawScene(b.scene->items());
}

void FinalFrame(FinalBench& b) {
  GlAccumClear();
  for (int pass = 0; pass < 8; ++pass) {
    DrawPass(b, true, pass);
    GlAccumAdd(1.0f / 8);
  }
  GlAccumReturn(1.0f);
  glFinish();
}

// The accumulation buffer's own part of a final frame: the clear, eight adds and the return.
void AccumulationAlone() {
  GlAccumClear();
  for (int pass = 0; pass < 8; ++pass) GlAccumAdd(1.0f / 8);
  GlAccumReturn(1.0f);
  glFinish();
}

void PlainFrame(FinalBench& b) {
  DrawPass(b, false, 0);
  glFinish();
}

FinalBench& SharedFinalBench() {
  static FinalBench bench = [] {
    FinalBench made;
    made.window = new TestGlWindow(kWidth, kHeight);
    made.rc = made.window->CreateCurrentContext();
    if (!made.rc) return made;
    made.folder = new ScopedTextureFolder;
    made.scene = new SceneFixture;
    made.design = ActiveDesign;
    DesignSettings* s = ActiveSettings();
    SetSceneCamera(s);
    s->finalQualityLevel = 8;
    s->drawingOptions3D = 255;
    s->groundMaterial = kMaterials[1];
    s->skyMaterial = kMaterials[2];
    for (int32_t id : {kMaterials[0], kMaterials[1], kMaterials[2], 2201}) WriteCataloguePicture(*made.folder, id);
    AddRoof(made);
    MakeTerrain(s);
    UpdateSunDirection();
    glViewport(0, 0, kWidth, kHeight);
    glShadeModel(GL_SMOOTH);
    glDepthFunc(GL_LEQUAL);
    const auto start = Clock::now();
    PlainFrame(made);  // uploads every texture
    made.firstFrame = Seconds(start);
    return made;
  }();
  if (bench.rc) wglMakeCurrent(bench.window->dc(), bench.rc);
  if (bench.design) ActiveDesign = bench.design;
  // The terrain grid is process-wide: each run makes the hill again, and the run's kept state
  // takes it away after.
  if (bench.design && !HasTerrainGrid()) {
    MakeTerrain(ActiveSettings());
    DeleteTerrainList();
  }
  return bench;
}

void BM_FinalDrawersEightPassesAgainstPlainFrames(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench();
  if (!b.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  double final = 0, plain = 0, accumulation = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    AccumulationAlone();
    accumulation += Seconds(start);
    start = Clock::now();
    FinalFrame(b);
    final += Seconds(start);
    start = Clock::now();
    for (int i = 0; i < 8; ++i) PlainFrame(b);
    plain += Seconds(start);
  }
  const double n = double(state.iterations());
  state.counters["final_ms"] = 1000 * final / n;
  state.counters["plain_ms"] = 1000 * plain / n / 8;
  state.counters["ratio_to_8_plain"] = final / plain;
  state.counters["accumulation_ms"] = 1000 * accumulation / n;
  state.counters["ratio_without_accumulation"] = (final - accumulation) / plain;
  state.counters["first_frame_ms"] = 1000 * b.firstFrame;
  state.counters["grid_cells"] = double(TerrainGrid.rows) * TerrainGrid.columns;
}
BENCHMARK(BM_FinalDrawersEightPassesAgainstPlainFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The final terrain of a 100 x 100 grid under the 500 walls with 20 foundation loops and
// excavations, against raw GLU calls of the same plain cells and trimmed patches with the same
// loops (no cell tests, no marking) in the same run; and the cut cells counted.
struct RawCell {
  float x[4], y[4], z[4];  // corners 1, 2, 3, 4
  bool trimmed;
  std::vector<std::vector<float>> loops;
};

void RawTerrain(const std::vector<RawCell>& cells, GLuint texture, const DesignSettings* s) {
  const float x0 = std::min(s->planLeft, 0.0f) - 10, x1 = std::max(s->planRight, 1.0f) + 10;
  const float z0 = std::min(s->planTop, 0.0f) - 10, z1 = std::max(s->planBottom, 1.0f) + 10;
  static GLfloat knots[4] = {0, 0, 1, 1};
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  GLUnurbs* renderer = gluNewNurbsRenderer();
  gluNurbsProperty(renderer, GLU_SAMPLING_METHOD, GLU_DOMAIN_DISTANCE);
  gluNurbsProperty(renderer, GLU_U_STEP, 0.1f);
  gluNurbsProperty(renderer, GLU_V_STEP, 0.1f);
  // As the drawer sends them: a colour and texture coordinates at every corner, and for a patch
  // its texture and colour maps beside its vertices.
  for (const RawCell& c : cells) {
    if (!c.trimmed) {
      glBegin(GL_POLYGON);
      for (int k : {0, 2, 3, 1}) {
        glColor4ub(64, 140, 48, 255);
        glTexCoord2f(c.x[k] / 100.0f, c.z[k] / 100.0f);
        glVertex3f(c.x[k], c.y[k], c.z[k]);
      }
      glEnd();
      continue;
    }
    GLfloat v[4][3], uv[4][2], colours[4][4];
    for (int k = 0; k < 4; ++k) {
      v[k][0] = c.x[k], v[k][1] = c.y[k], v[k][2] = c.z[k];
      uv[k][0] = c.x[k] / 100.0f, uv[k][1] = c.z[k] / 100.0f;
      colours[k][0] = 0.25f, colours[k][1] = 0.55f, colours[k][2] = 0.19f, colours[k][3] = 1.0f;
    }
    gluBeginSurface(renderer);
    gluNurbsSurface(renderer, 4, knots, 4, knots, 4, 2, &uv[0][0], 2, 2, GL_MAP2_TEXTURE_COORD_2);
    gluNurbsSurface(renderer, 4, knots, 4, knots, 8, 4, &colours[0][0], 2, 2, GL_MAP2_COLOR_4);
    gluNurbsSurface(renderer, 4, knots, 4, knots, 6, 3, &v[0][0], 2, 2, GL_MAP2_VERTEX_3);
    // The drawer's outer loop: the site grown by 10, whatever the cell's parameter square.
    GLfloat outer[5][2] = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}, {x0, z0}};
    gluBeginTrim(renderer);
    gluPwlCurve(renderer, 5, &outer[0][0], 2, GLU_MAP1_TRIM_2);
    gluEndTrim(renderer);
    for (const std::vector<float>& loop : c.loops) {
      std::vector<float> pairs = loop;
      gluBeginTrim(renderer);
      gluPwlCurve(renderer, GLint(pairs.size() / 2), pairs.data(), 2, GLU_MAP1_TRIM_2);
      gluEndTrim(renderer);
    }
    gluEndSurface(renderer);
  }
  gluDeleteNurbsRenderer(renderer);
  glDisable(GL_TEXTURE_2D);
}

void BM_TerrainCuttersAgainstRawGlu(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench();
  if (!b.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  DesignSettings* s = ActiveSettings();
  const float savedCell = s->terrainGridValue;
  const float cell = std::trunc((s->planRight - s->planLeft) / 100.0f);
  s->terrainGridValue = cell;
  AllocateTerrainGrid();
  for (int32_t i = 0; i <= TerrainGrid.rows; ++i)
    for (int32_t j = 0; j <= TerrainGrid.columns; ++j)
      TerrainGrid.heights[i * (TerrainGrid.columns + 1) + j] = float(40.0 * std::sin(i * 0.15) * std::cos(j * 0.1));
  // Ten foundation loops and ten excavations in two rows across the site.
  std::vector<ObjectRecord*> cutters;
  LayerRecord* floor = ActiveDesign->firstFloor;
  const float width = s->planRight - s->planLeft, depth = s->planBottom - s->planTop;
  for (int k = 0; k < 20; ++k) {
    const bool loop = k < 10;
    const float x = s->planLeft + width * (0.05f + 0.09f * float(k % 10)), z = s->planTop + depth * (loop ? 0.2f : 0.6f);
    const float w = width * 0.06f, d = depth * 0.15f;
    ObjectRecord* o = CreateObject(loop ? ObjectKind::Wall : ObjectKind::Excavation, 1, 1, nullptr, nullptr, 1.0f, 6, 0,
                                   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (const auto& [px, pz] : {std::pair{x, z}, {x + w, z}, {x + w, z + d}, {x + 0.3f * w, z + 1.2f * d}, {x, z + d}})
      AppendOutlinePoint(CreatePointAt(px, 0, pz), o);
    if (loop) o->subtype = 54, o->planCategories = 1;
    AppendObjectToLayer(o, floor);
    RecomputeObjectExtents(o);
    cutters.push_back(o);
  }
  // The cells as the drawer sees them, for the raw replay.
  std::vector<RawCell> cells;
  int64_t cut = 0, trimmed = 0;
  MarkTerrainCutoutObjects();
  for (int32_t i = 0; i < TerrainGrid.rows; ++i)
    for (int32_t j = 1; j <= TerrainGrid.columns; ++j) {
      RawCell c{};
      const int32_t rows[4] = {i, i + 1, i, i + 1}, columns[4] = {j - 1, j - 1, j, j};
      OutlineVertex v[4];
      for (int k = 0; k < 4; ++k) {
        c.x[k] = s->planLeft + cell * float(columns[k]);
        c.z[k] = s->planTop + cell * float(rows[k]);
        c.y[k] = TerrainGridHeight(rows[k], columns[k]);
        v[k] = OutlineVertex{};
        v[k].x = c.x[k], v[k].y = c.y[k], v[k].z = -c.z[k];
      }
      uint8_t inside = 0;
      if (AnyCutterOverlapsCell(v[0], v[1], v[2], v[3], &inside)) {
        ++cut;
        if (inside) continue;
        c.trimmed = true;
        ++trimmed;
        const float r[4] = {c.x[0], c.z[0], c.x[2], c.z[1]};
        for (ObjectRecord* o : cutters) {
          const float own[4] = {o->box[1], o->box[2], o->box[4], o->box[5]};
          if (o->terrainCutMark == 0 && RectanglesOverlap(r, own) && ClosingEdgeIsClear(o))
            c.loops.push_back(TerrainTrimLoop(o, v[0], v[1], v[2]));
        }
      }
      cells.push_back(std::move(c));
    }
  ClearTerrainCutoutMarks();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  SetJitteredPerspective(s->lensAngles[1], double(kWidth) / kHeight, 1.0, 40000.0, 0, 0, 0, 0, 1);
  ApplyPerspectiveCamera(s);
  glEnable(GL_DEPTH_TEST);
  // The marking and the cell tests alone, as the drawer makes them.
  auto start = Clock::now();
  MarkTerrainCutoutObjects();
  int64_t tested = 0;
  for (const RawCell& c : cells) {
    OutlineVertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = OutlineVertex{}, v[k].x = c.x[k], v[k].y = c.y[k], v[k].z = -c.z[k];
    uint8_t inside = 0;
    tested += AnyCutterOverlapsCell(v[0], v[1], v[2], v[3], &inside);
  }
  ClearTerrainCutoutMarks();
  const double tests = Seconds(start);
  benchmark::DoNotOptimize(tested);
  // The passes of one final frame: the first tests the cells and makes the loops, the later ones
  // draw with what it kept. The later ones are the steady state measured; the first is timed
  // apart.
  const TerrainCutsKeptForFrame keptCuts;
  start = Clock::now();
  DrawTerrainSurface();
  glFinish();
  const double firstPass = Seconds(start);
  bench::Timings drawn, raw;
  for (auto _ : state) {
    drawn.Time([] {
      DrawTerrainSurface();
      glFinish();
    });
    raw.Time([&] {
      RawTerrain(cells, GLuint(s->groundMaterial), s);
      glFinish();
    });
  }
  for (ObjectRecord* o : cutters) FreeObject(o);
  s->terrainGridValue = savedCell;
  MakeTerrain(s);
  const double n = double(state.iterations());
  state.counters["grid_cells"] = double(TerrainGrid.rows) * TerrainGrid.columns;
  state.counters["cut_cells"] = double(cut);
  state.counters["trimmed_cells"] = double(trimmed);
  state.counters["first_pass_ms"] = 1000 * firstPass;
  state.counters["drawn_ms"] = 1000 * drawn.Median();
  state.counters["tests_ms"] = 1000 * tests;
  state.counters["raw_ms"] = 1000 * raw.Median();
  state.counters["ratio_to_raw"] = bench::MedianRatio(drawn, raw);
}
BENCHMARK(BM_TerrainCuttersAgainstRawGlu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The glow pass of 40 glowing lamps over the final scene, against one plain frame of the scene
// in the same run.
void BM_LightGlowsShareOfPlainFrame(benchmark::State& state) {
  const bench::KeptState keptState;
  FinalBench& b = SharedFinalBench();
  if (!b.rc) {
    state.SkipWithError("no GL context");
    return;
  }
  WriteCataloguePicture(*b.folder, kFlareTexture);
  if (!RenderQuadric) RenderQuadric = gluNewQuadric();
  std::vector<ObjectRecord*> lamps;
  std::vector<RenderItem> items(40);
  const float across = kWallsAcross * kPitchX, down = kWallsDown * kPitchZ;
  for (int k = 0; k < 40; ++k) {
    auto* lamp = static_cast<ObjectRecord*>(std::calloc(1, sizeof(ObjectRecord)));
    lamp->kind = int16_t(k % 2 ? 79 : 149);
    lamp->box[1] = lamp->box[4] = -across / 2 + across * float(k % 8) / 8.0f;
    lamp->box[2] = lamp->box[5] = down * float(k / 8) / 5.0f;
    lamp->elevation = 80;
    LightGlowValue(lamp) = 0;
    LightGlowDimmer(lamp) = 200;
    LightGlowSize(lamp) = 25;
    lamps.push_back(lamp);
    items[size_t(k)] = RenderItem{};
    items[size_t(k)].kind = 111;
    items[size_t(k)].host = items[size_t(k)].owner = items[size_t(k)].part = lamp;
    if (k > 0) items[size_t(k) - 1].next = &items[size_t(k)];
  }
  // One frame and one glow pass untimed first: the first of each in the process builds the GL
  // layer's programs for their states, which alone made the plain frame read 40 ms against 22 ms
  // after the benchmarks before it had drawn the same frame.
  PlainFrame(b);
  DrawLightGlowEffects(&items[0]);
  glFinish();
  // Each side's median over the rounds.
  bench::Timings glows, plain;
  for (auto _ : state) {
    plain.Time([&] { PlainFrame(b); });
    glows.Time([&] {
      DrawLightGlowEffects(&items[0]);
      glFinish();
    });
  }
  for (ObjectRecord* lamp : lamps) std::free(lamp);
  state.counters["glows_ms"] = 1000 * glows.Median();
  state.counters["plain_ms"] = 1000 * plain.Median();
  if (plain.Median() > 0) state.counters["share_of_plain"] = bench::MedianRatio(glows, plain);
}
BENCHMARK(BM_LightGlowsShareOfPlainFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
