// The final render's immediate drawers over the design of 500 walls with 200 windows and a roof
// at 1280 x 800, textured, on a terrain grid with its soil skirt and the sky: a final frame of 8
// jittered passes summed in the accumulation buffer, against 8 plain frames of the same drawing
// (no jitter, no accumulation) in the same run. The first frame, which uploads the textures from
// the program folder, is timed apart.
//
// The final render's own pass driver is not in this tree yet: each frame here draws the sky, the
// skirt, the ground and every item through the drawer the final dispatch chooses.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>

#include "bench/wall_scene.h"
#include "core/texture_catalogue.h"
#include "platform/gl/accumulation.h"
#include "platform/gl/testing/gl_test_window.h"
#include "view3d/face_emitters.h"
#include "view3d/final_faces.h"
#include "view3d/jittered_frustum.h"
#include "view3d/render_frame.h"
#include "view3d/sun_shading.h"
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
  return bench;
}

void BM_FinalDrawersEightPassesAgainstPlainFrames(benchmark::State& state) {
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

}  // namespace
