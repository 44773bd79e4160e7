// The cancel check of the light and shadow render asked before every pixel, as the cabinet
// designer asks it: the pixel test of one light view over a 640 x 480 frame (every pixel tested,
// as at the highest shadow quality, the world points kept as for a light after the first) with
// the check before every row and every pixel, the program's mouse poll installed (the buttons as
// last pulled, pulled again only when due), against the same loop without the check in the same
// run. The poll must cost under 5 %.
#include <benchmark/benchmark.h>

#include <chrono>

#include "services/input_polling.h"
#include "view3d/final_render_services.h"
#include "view3d/render_frame.h"
#include "window3d/photo_render.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_PhotoRenderCancelPoll(benchmark::State& state) {
  SetRenderEscapePoll([] { return (PeekMouseButtons(MouseButtonPoll::kLeftMarked) & 0xFF) != 0; });
  RenderInterrupted = RenderCancelled = 0;
  constexpr int kWidth = 640, kHeight = 480;
  double with = 0, without = 0;
  int32_t lit = 0;
  PrepareSquareLightFrame(kWidth, kHeight);
  for (auto _ : state) {
    // Alternated, so that neither loop has the warmer caches or the quieter moment.
    Clock::time_point t = Clock::now();
    benchmark::DoNotOptimize(TestLightPixelsOfSquareFrame(false));
    without += Seconds(t);
    t = Clock::now();
    lit = TestLightPixelsOfSquareFrame(true);
    with += Seconds(t);
  }
  FreeSquareLightFrame();
  SetRenderEscapePoll(nullptr);
  const double n = double(state.iterations());
  state.counters["with_poll_ms"] = 1000 * with / n;
  state.counters["without_ms"] = 1000 * without / n;
  state.counters["ratio"] = without > 0 ? with / without : 0;
  state.counters["pixels_lit"] = lit;
}

}  // namespace

BENCHMARK(BM_PhotoRenderCancelPoll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
