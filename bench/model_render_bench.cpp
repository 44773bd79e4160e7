// Where a modeller user waits on every paint of the shaded 3D view: a 1280 x 800 frame of one
// curved mesh object of about 200,000 faces (100 rows of 200 points, 5 patch steps) through the
// modeller's render (software shading of every face, the opaque and the translucent pass, the
// read-back into the view bitmap and its copy into the design view), the face cache built first,
// against a raw display-list replay of the same faces in the same projection in the same run.
// Also reported: a final render of 8 passes (each pass builds the faces again).
#include <benchmark/benchmark.h>

#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/program/model_commands.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "apps/shapewright/testing/render_windows.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/program/profile_scope.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/gl.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800, kRows = 100, kPerRow = 200;

// Made by the first benchmark that needs it, under the modeller's profile, and kept for the
// others; the profile, the active model and the view are the scene's only while a benchmark runs
// (SceneInUse), so that the benchmarks after these meet the editor's as they would alone.
struct Scene {
  ModelDocument* model = nullptr;
  HWND view = nullptr, render = nullptr;
  GLuint raw = 0;
  Scene() {
    casarix::PlatformInit();
    RegisterRenderTestClasses();
    ActiveModel = model = CreateModelDocument();
    ModelSettings* s = model->settings;
    s->Set<int16_t>(ModelField::kCurveSteps, 5);
    s->Set<int16_t>(ModelField::kViewMode, 2);
    s->Set<int16_t>(ModelField::kRenderStyle, kStyleShaded);
    s->Set<int32_t>(ModelCommandField::kPassCount, 8);
    ModelObject* o = NewModelObject(ModelObjectKind::OpenCurvePath, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, model->activeLayer, nullptr);
    for (int r = 0; r < kRows; ++r)
      for (int i = 0; i < kPerRow; ++i) {
        const float at[3] = {i * 4.0f - 400.0f, -r * 4.0f, (i % 7) * 1.5f};
        const float in[3] = {-2, 0, 1}, out[3] = {2, 0, 1};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, in, at, out, nullptr, o), o);
      }
    o->rows = kRows;
    o->capped = 0;
    o->colour = o->fillColour = {50000, 30000, 12000};
    AppendObjectToModelLayer(o, model->activeLayer);
    AssignModelRowValues(o);
    ResetViewTransform();
    CurrentModelView = view = CreateWindowEx(0, kRenderTestViewClass, "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
                                             nullptr, nullptr, nullptr);
    if (HDC dc = GetDC(view)) {
      SetWindowOrgEx(dc, -kWidth / 2, -kHeight / 2 - 200, nullptr);
      ReleaseDC(view, dc);
    }
    render = CreateWindowEx(0, kRenderTestWindowClass, "", WS_POPUP, 10000, 10000, 100, 100, nullptr, nullptr,
                            nullptr, nullptr);
    if (!ModellerHasRenderView()) return;
    SceneRebuildFlag = 1;
    RenderModelScene(render, nullptr, 1);  // the cache built, the context at the frame's size
    // The same faces, as the render sends them (without their shading), in one list.
    raw = glGenLists(1);
    glNewList(raw, GL_COMPILE);
    for (const SceneItem* item = SceneFaces.drawingList; item; item = item->next)
      for (const SceneFace* f = item->firstFace; f; f = f->next) {
        glBegin(GL_POLYGON);
        glNormal3fv(f->normal);
        glColor4ub(190, 120, 50, 255);
        for (int32_t k = 0; k < f->vertexCount; ++k) {
          const SceneVertex& v = f->vertices[k];
          glVertex4f(v.x, -v.y, v.z, 1.0f);
        }
        glEnd();
      }
    glEndList();
  }
  ~Scene() {
    const ScopedProgramProfile modeller(ShapewrightProfile());
    if (raw) glDeleteLists(raw, 1);
    if (render) DestroyWindow(render);
    if (view) DestroyWindow(view);
    CurrentModelView = nullptr;
    DiscardSceneFaceCache();
    FreeModelDocument(model);
    ActiveModel = nullptr;
  }
};

// The modeller's profile, model and design view for one benchmark's run, the editor's put back
// when it ends.
class SceneInUse {
 public:
  SceneInUse() = default;
  ~SceneInUse() {
    ActiveModel = model_;
    CurrentModelView = view_;
  }
  SceneInUse(const SceneInUse&) = delete;
  SceneInUse& operator=(const SceneInUse&) = delete;

 private:
  ModelDocument* model_ = ActiveModel;
  HWND view_ = CurrentModelView;
  ScopedProgramProfile profile_{ShapewrightProfile()};
};

// The shared scene made the modeller's model and view, or null (the benchmark skipped) where no
// GL context could be made.
Scene* Shared(benchmark::State& state) {
  static Scene scene;
  ActiveModel = scene.model;
  CurrentModelView = scene.view;
  if (scene.raw) return &scene;
  state.SkipWithError("no GL context");
  return nullptr;
}

void BM_ModellerFrameAgainstRawReplay(benchmark::State& state) {
  const SceneInUse modeller;
  Scene* shared = Shared(state);
  if (!shared) return;
  Scene& scene = *shared;
  for (auto _ : state) {
    RenderModelScene(scene.render, nullptr, 1);
    CopyRenderedImageToView();
  }
  state.counters["faces"] = double(ModelRender.facesDrawn);
}
BENCHMARK(BM_ModellerFrameAgainstRawReplay)->Unit(benchmark::kMillisecond);

void BM_ModellerFrameBaselineRawReplay(benchmark::State& state) {
  const SceneInUse modeller;
  Scene* shared = Shared(state);
  if (!shared) return;
  Scene& scene = *shared;
  RenderModelScene(scene.render, nullptr, 1);  // its viewport and projection
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(0.0f, -200.0f, 0.0f);
    glCallList(scene.raw);
    glFinish();
  }
}
BENCHMARK(BM_ModellerFrameBaselineRawReplay)->Unit(benchmark::kMillisecond);

void BM_ModellerFinalRenderEightPasses(benchmark::State& state) {
  const SceneInUse modeller;
  Scene* shared = Shared(state);
  if (!shared) return;
  for (auto _ : state) RenderFinalQuality();
  state.counters["passes"] = double(ModelRender.passesRun);
}
BENCHMARK(BM_ModellerFinalRenderEightPasses)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
