// Where a modeller user waits on a large outline: a closed curved outline of 10,000 points (a
// circle on the front plane, every point with its curve tangents) extruded by 50 segments, and
// revolved through a whole turn (16 rings), each with its extents, texture mapping and row
// values made, against copying the same number of points with `CopyObjectPointsWithOffset`
// (the copies alone, nothing measured or mapped) in the same run. The view is the one a new
// design opens in (perspective, tilted 20 degrees, turned 330), which the view extents project
// through.
#include "apps/shapewright/model/extrude_revolve.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/model/model_settings.h"
#include "core/geometry/view_transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

constexpr int kOutlinePoints = 10000;

// The outline on the front plane about (0, -600), radius 500, on the active layer.
ModelObject* CircleOutline(ModelDocument* d) {
  ModelObject* o = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr, nullptr,
                                  nullptr, nullptr, d->activeLayer, nullptr);
  constexpr double kStep = 2 * 3.14159265358979 / kOutlinePoints;
  const float tangent = static_cast<float>(4 * 500 * std::tan(kStep / 4));
  for (int i = 0; i < kOutlinePoints; ++i) {
    const double a = i * kStep;
    const float at[3] = {static_cast<float>(500 * std::cos(a)), static_cast<float>(-600 - 500 * std::sin(a)), 0};
    const float out[3] = {static_cast<float>(-tangent * std::sin(a)), static_cast<float>(-tangent * std::cos(a)), 0};
    const float in[3] = {-out[0], -out[1], 0};
    AppendModelPoint(NewModelPoint(ModelPointKind::Ordinary, 0, 0, in, at, out, nullptr, o), o);
  }
  o->rows = 1;
  AppendObjectToModelLayer(o, d->activeLayer);
  RecomputeModelObjectExtents(o);
  return o;
}

// Runs `operation` on a fresh outline and, for the baseline, copies the outline `copies` times
// into an empty object; the counters report both and their ratio.
template <typename Operation>
void CompareWithCopies(benchmark::State& state, int copies, Operation operation) {
  using Clock = std::chrono::steady_clock;
  ModelDocument* d = CreateModelDocument();
  ActiveModel = d;
  d->settings->Set<int16_t>(ModelField::kDrawPlane, 1);
  ProjectViewPointToDrawPlane(20.0f, 330.0f, nullptr, nullptr, nullptr, nullptr, 1);
  double timed = 0, copied = 0;
  int32_t points = 0, copiedPoints = 0;
  const auto round = [&] {
    ModelObject* outline = CircleOutline(d);
    Clock::time_point start = Clock::now();
    operation(outline);
    timed += std::chrono::duration<double>(Clock::now() - start).count();
    points = outline->pointCount;
    ModelObject* target = NewModelObject(ModelObjectKind::ClosedPath, 1, 1, nullptr, nullptr, 1, 6, 0, nullptr,
                                         nullptr, nullptr, nullptr, d->activeLayer, nullptr);
    // The outline as it was: the first of the operation's rows.
    ModelObject* source = CircleOutline(d);
    start = Clock::now();
    for (int i = 0; i < copies; ++i) {
      const float offset[2] = {static_cast<float>(i), 0};
      CopyObjectPointsWithOffset(source, target, offset, 0);
    }
    copied += std::chrono::duration<double>(Clock::now() - start).count();
    copiedPoints = target->pointCount;
    FreeModelObject(target);
    FreeModelObject(source);
    FreeModelObject(outline);
  };
  // One round untimed first: the heap grows to hold both once, so that neither side pays for
  // pages the process had not touched yet (alone, the copies met a fresh heap and read half as
  // fast as after the benchmarks before them).
  round();
  timed = copied = 0;
  for (auto _ : state) round();
  const double n = double(state.iterations());
  state.counters["operation_ms"] = timed / n * 1e3;
  state.counters["copy_ms"] = copied / n * 1e3;
  state.counters["ratio"] = timed / copied;
  state.counters["points"] = points;
  state.counters["copied_points"] = copiedPoints;
  FreeModelDocument(d);
  ActiveModel = nullptr;
  ResetViewTransform();
}

void BM_ExtrudeLargeOutline(benchmark::State& state) {
  CompareWithCopies(state, 50, [](ModelObject* o) { ExtrudeModelObject(o, 10, 50); });
}
BENCHMARK(BM_ExtrudeLargeOutline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RevolveLargeOutline(benchmark::State& state) {
  CompareWithCopies(state, 16, [](ModelObject* o) {
    ModelRevolveRecord record{};
    record.centre[0] = -600;
    record.centre[1] = -600;
    record.sweep = static_cast<float>(2 * 3.14159265358979);
    RevolveModelObject(o, &record);
  });
}
BENCHMARK(BM_RevolveLargeOutline)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
