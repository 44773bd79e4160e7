// Laying out the palette bar of a full palette (15 section headers and 150 swatches destroyed
// and made again) against creating and destroying 165 plain child windows of the window layer in
// the same run. The ratio counter is the layout's time over the plain windows'.
#include "core/records/design.h"
#include "core/appearance/palettes.h"
#include "core/geometry/plan_view_state.h"
#include "materials/palette_bar.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

namespace {

double Seconds(const std::chrono::steady_clock::time_point& from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// A window class that does nothing of its own.
const char* PlainClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.hbrBackground = (HBRUSH)(INT_PTR)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchPlainClass";
    return RegisterClass(&wc) != 0;
  }();
  return registered ? "BenchPlainClass" : "STATIC";
}

void BM_LayoutPaletteEntriesAgainstPlainWindows(benchmark::State& state) {
  RegisterWindowClasses(GetModuleHandle(nullptr));
  const std::string keptFolder = TheProgram().folder;
  TheProgram().folder = std::filesystem::temp_directory_path().string();
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  ActiveDesign = design;
  PaletteRecord* palette = CreateDefaultPalette();
  palette->selected = 1;
  for (PaletteEntry* e = palette->entries; e; e = e->next) {
    e->kind = kSwatchColour;
    e->colour[0] = static_cast<int16_t>(e->id);
  }
  HWND frame = CreateWindowEx(0, "MiscClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 800, nullptr, nullptr, nullptr, nullptr);
  HWND bar = CreateWindowEx(0, "PaletteBarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 118, 780, frame, nullptr,
                            nullptr, nullptr);
  // The plain windows are made in a hidden parent, as the layout makes its windows in the bar it
  // hides for the rebuild.
  HWND plain = CreateWindowEx(0, PlainClass(), "", WS_CHILD, 0, 0, 118, 780, frame, nullptr, nullptr, nullptr);
  ViewPaletteBarWindow = bar;
  ActivePlanCanvas = frame;
  double layout = 0, baseline = 0;
  std::vector<HWND> children;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    LayoutPaletteEntries();
    layout += Seconds(start);
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 165; ++i)
      children.push_back(CreateWindowEx(0, PlainClass(), "", WS_CHILD | WS_VISIBLE | WS_BORDER, (i % 2) * 50, (i / 2) * 49,
                                        50, 50, plain, nullptr, nullptr, nullptr));
    for (HWND c : children) DestroyWindow(c);
    children.clear();
    baseline += Seconds(start);
  }
  state.counters["ratio"] = baseline > 0 ? layout / baseline : 0;
  int made = 0;
  for (HWND c = GetWindow(bar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++made;
  state.counters["windows"] = made;
  ViewPaletteBarWindow = nullptr;
  ActivePlanCanvas = nullptr;
  DestroyWindow(frame);
  FreeDesignRecord(design);
  ActiveDesign = nullptr;
  TheProgram().folder = keptFolder;
}
BENCHMARK(BM_LayoutPaletteEntriesAgainstPlainWindows)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
