// Fuzz target: the bytes of a DXF-extracted entity file imported into the plan of a new design, as
// the import command does it: every entity built into its plan object (ellipses and arcs sampled,
// text boxes with their edit windows on a real plan canvas of the offscreen window system), the
// objects centred, the canvas painted, and the design freed again.
#include "builders/builder_steps.h"
#include "core/records/design.h"
#include "core/program/tool_state.h"
#include "files/design_stream.h"
#include "plan/plan_canvas.h"
#include "plan/plan_view.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/app.h"
#include "platform/ui/ui.h"
#include "tools/dxf_binary_import.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kCanvasWidth = 400, kCanvasHeight = 300;

// The window system, offscreen, and a top-level window to hold each input's canvas.
struct PlanHost {
  HWND frame = nullptr;
  std::string path;
  PlanHost() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    casarix::PlatformInit();
    InstallBuilderSteps();
    casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDOK; });
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "FuzzPlanFrame";
    RegisterClass(&wc);
    frame = CreateWindowEx(0, "FuzzPlanFrame", "plan", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kCanvasWidth + 40,
                           kCanvasHeight + 40, nullptr, nullptr, nullptr, nullptr);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("fuzz_dxf_" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    path = (folder / "input.BIN").string();
  }
};

void Pump() {
  MSG m;
  for (int n = 0; n < 1000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PlanHost& host = *new PlanHost;  // lives to the end
  if (FILE* f = std::fopen(host.path.c_str(), "wb")) {
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  DesignRecord* design = CreateDesignRecord(nullptr, nullptr);
  if (!design) return 0;
  ActiveDesign = design;
  HWND canvas = CreatePlanCanvas(host.frame, design, 0, 0, kCanvasWidth, kCanvasHeight);
  design->horizontalScrollBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, kCanvasHeight,
                                               kCanvasWidth, 16, host.frame, nullptr, nullptr, nullptr);
  design->verticalScrollBar = CreateWindowEx(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, kCanvasWidth, 0, 16,
                                             kCanvasHeight, host.frame, nullptr, nullptr, nullptr);
  ActivePlanCanvas = canvas;
  ActiveToolId = 200;
  ResetPlanView();
  ImportDxfBinaryFile(casarix::ToProgramPath(host.path).c_str());
  // The plan is painted with what came in: the text boxes' windows are placed over their boxes.
  InvalidateRect(canvas, nullptr, TRUE);
  Pump();
  // The canvas frees only the record and its settings: the floors go with the design here.
  HWND bars[2] = {design->horizontalScrollBar, design->verticalScrollBar};
  SetWindowLongPtr(canvas, 0, 0);
  FreeDesignRecord(design);
  for (HWND bar : bars) DestroyWindow(bar);
  DestroyWindow(canvas);
  ActiveDesign = nullptr;
  ActivePlanCanvas = nullptr;
  Pump();
  ResetStreamState();
  casarix::ClearMessageBoxLog();
  return 0;
}
