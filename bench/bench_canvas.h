// The frame, design and plan canvas the plan benchmarks draw on (1000 x 700, headless).
#pragma once

#include "core/records/design.h"
#include "plan/plan_canvas.h"
#include "plan/testing/plan_objects.h"
#include "platform/ui/ui.h"

namespace bench {

inline LRESULT CALLBACK BenchFrameProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProc(w, m, wp, lp); }

struct BenchCanvas {
  HWND frame = nullptr, canvas = nullptr;
  DesignRecord* design = nullptr;
};

// A new design, active, in a plan canvas of its own frame.
inline BenchCanvas MakeBenchCanvas(const char* frameClass) {
  casarix::PlatformInit();
  WNDCLASS wc{};
  wc.lpfnWndProc = BenchFrameProc;
  wc.lpszClassName = frameClass;
  RegisterClass(&wc);
  BenchCanvas b;
  b.frame = CreateWindowEx(0, frameClass, "bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1100, 800, nullptr, nullptr,
                           nullptr, nullptr);
  b.design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = b.design;
  plan_testing::ResetPlanTransform();
  b.canvas = CreatePlanCanvas(b.frame, b.design, 0, 0, 1000, 700);
  ActivePlanCanvas = b.canvas;
  return b;
}

}  // namespace bench
