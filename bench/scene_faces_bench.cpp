// Where a modeller user waits when the rendered view or a pick needs the scene's faces again after
// an edit: both lists of the scene face cache of one curved mesh object of 20,000 points (100 rows
// of 200, every point with handles, 5 patch steps), against a raw GLU tessellation of the same
// polygons (every face of both lists, one tessellator, callbacks that only count) in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/program/shapewright_profile.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "bench/raw_glu_tessellator.h"
#include "core/program/profile_scope.h"
#include "core/geometry/view_transform.h"
#include "platform/gl/gl.h"

namespace {

constexpr int kRows = 100, kPerRow = 200;

struct Scene {
  ScopedProgramProfile profile{ShapewrightProfile()};
  ModelDocument* model = nullptr;
  Scene() {
    ActiveModel = model = CreateModelDocument();
    model->settings->Set<int16_t>(ModelField::kCurveSteps, 5);
    model->settings->Set<int16_t>(ModelField::kViewMode, 2);
    ModelObject* o = NewModelObject(ModelObjectKind::OpenCurvePath, 0, 0, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                    nullptr, nullptr, model->activeLayer, nullptr);
    for (int r = 0; r < kRows; ++r)
      for (int i = 0; i < kPerRow; ++i) {
        const float at[3] = {i * 4.0f, -r * 4.0f, (i % 7) * 1.5f};
        const float in[3] = {-2, 0, 1}, out[3] = {2, 0, 1};
        AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, in, at, out, nullptr, o), o);
      }
    o->rows = kRows;
    o->capped = 0;
    AppendObjectToModelLayer(o, model->activeLayer);
    AssignModelRowValues(o);
    ResetViewTransform();
  }
  ~Scene() {
    DiscardSceneFaceCache();
    FreeModelDocument(model);
    ActiveModel = nullptr;
  }
};

int64_t Faces(const SceneItem* list) {
  int64_t n = 0;
  for (const SceneItem* i = list; i; i = i->next)
    for (const SceneFace* f = i->firstFace; f; f = f->next) ++n;
  return n;
}

void BM_BuildSceneFaceCache(benchmark::State& state) {
  Scene scene;
  int64_t faces = 0;
  for (auto _ : state) {
    DiscardSceneFaceCache();
    BuildSceneFaceCache();
    faces = Faces(SceneFaces.currentList) + Faces(SceneFaces.drawingList);
  }
  state.counters["faces"] = double(faces);
}
BENCHMARK(BM_BuildSceneFaceCache)->Unit(benchmark::kMillisecond);

int64_t RawVertices = 0;
void RawVertex(void*) { ++RawVertices; }

void BM_BuildSceneFaceCacheBaselineRawGlu(benchmark::State& state) {
  std::vector<std::vector<GLdouble>> polygons;
  {
    Scene scene;
    BuildSceneFaceCache();
    for (const SceneItem* list : {SceneFaces.currentList, SceneFaces.drawingList})
      for (const SceneItem* i = list; i; i = i->next)
        for (const SceneFace* f = i->firstFace; f; f = f->next) {
          std::vector<GLdouble> p;
          for (int32_t k = 0; k < f->vertexCount; ++k) p.insert(p.end(), {f->vertices[k].x, f->vertices[k].y, f->vertices[k].z});
          polygons.push_back(std::move(p));
        }
  }
  GLUtesselator* tess = NewRawGluTessellator(&RawVertex);
  for (auto _ : state) {
    RawVertices = 0;
    for (std::vector<GLdouble>& p : polygons) {
      gluTessBeginPolygon(tess, nullptr);
      gluTessBeginContour(tess);
      for (size_t i = 0; i < p.size(); i += 3) gluTessVertex(tess, &p[i], &p[i]);
      gluTessEndContour(tess);
      gluTessEndPolygon(tess);
    }
    benchmark::DoNotOptimize(RawVertices);
  }
  gluDeleteTess(tess);
  state.counters["faces"] = double(polygons.size());
}
BENCHMARK(BM_BuildSceneFaceCacheBaselineRawGlu)->Unit(benchmark::kMillisecond);

}  // namespace
