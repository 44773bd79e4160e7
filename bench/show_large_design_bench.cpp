// Where a user waits after opening a large design: Casarix runs in-process in a program folder of
// its own, and the design of 20,000 walls with a door and a window each (33 MB) is opened through
// its frame as the command line's or the dialog's file is; the time runs from the open command to
// the end of the plan's first paint of it (the frame's own steps, the read, the first snapshot
// made, the paint), against the engine's open of the same file alone (ReadDesignFile, every
// rebuild the reader runs) in the same run. The work that waits for the plan to be on the screen
// (the first undo snapshot put down, the 3D model when the view is shown) is timed apart.
#include "bench/kept_state.h"
#include "bench/walls_with_openings.h"
#include "core/records/design.h"
#include "core/program/model_events.h"
#include "core/program/program_profile.h"
#include "files/design_file.h"
#include "files/undo_ring.h"
#include "plan/plan_canvas.h"
#include "platform/base/clock.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/app.h"
#include "platform/ui/testing/dialog_driver.h"
#include "platform/ui/ui.h"
#include "services/preferences.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/shell_state.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point DrawnAt;
void NoteDrawn() { DrawnAt = Clock::now(); }

// Takes every message the program has queued, as its loop would, until none is left.
void TakeQueuedMessages() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void BM_ShowLargeDesignAfterOpen(benchmark::State& state) {
  // The design file, written by the engine from the benchmarks' design.
  DesignRecord* benchDesign = bench::Design().design;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("casarix-show-large-" + std::to_string(getpid()));
  for (const char* f : {"Data", "local", "Textures/CustomTextures", "OBJECTS", "PlugIns", "Paint", "Content"})
    std::filesystem::create_directories(folder / f);
  const std::string file = casarix::ToProgramPath((folder / "walls.qro").string());
  ActiveDesign = benchDesign;
  WriteDesignFile(file.c_str());

  double opening = 0, showing = 0, waiting = 0;
  int opened = 0;
  // The program's run leaves its profile, its model events, its undo ring and its 3D model behind;
  // the benchmarks after this one (and the frees at exit) meet what they found.
  bench::KeptState kept;
  const ProgramProfile foundProfile = CurrentProgramProfile();
  const ModelEvents foundEvents = TheModelEvents();
  const UndoRing foundRing = ActiveUndoRing;
  casarix::PlatformInit();
  casarix::SetModalDialogHook({nullptr, [](HWND dialog) { EndDialog(dialog, -1); }});
  const casarix::MessageBoxAnswerer answerer =
      casarix::SetMessageBoxResponder([](const casarix::MessageBoxRecord&) { return IDNO; });
  // The first open of each kind in the process is timed apart, before the timed ones: it meets
  // whatever the benchmarks before it left (a heap grown or not, caches filled or not), so that the
  // ratio read 3.2x to 3.9x in the whole program against 2.0x to 2.9x alone while it counted the
  // first open as one of three. The ratio is of the opens after it, which meet a process that has
  // opened such a design once, whole or alone; the first open's times are reported beside it.
  double firstShowing = 0, firstOpening = 0;
  const auto openBoth = [&](bool timed) {
    // A program started as from the command line: the start-up's empty window takes the design.
    casarix::SetProgramFolder(casarix::ToProgramPath(folder.string()).c_str());
    SetStartupObserver([&](HWND frame) {
      RunWhenPlanDrawn(NoteDrawn);
      const Clock::time_point start = Clock::now();
      HandleFrameCommand(frame, kCmdFileOpenPath, reinterpret_cast<LPARAM>(file.c_str()));
      TakeQueuedMessages();
      const Clock::time_point idle = Clock::now();
      if (!timed) firstShowing = std::chrono::duration<double>(DrawnAt - start).count();
      if (timed) {
        showing += std::chrono::duration<double>(DrawnAt - start).count();
        waiting += std::chrono::duration<double>(idle - DrawnAt).count();
        opened += ActiveDesign && ActiveDesign->firstFloor && ActiveDesign->firstFloor->firstObject ? 1 : 0;
      }
      PostMessage(frame, WM_CLOSE, 0, 0);
    });
    RunMainProgram(GetModuleHandle(nullptr), nullptr, "", SW_SHOWMAXIMIZED);
    SetStartupObserver(nullptr);
    SetPreferencesLocation(nullptr);
    SetUndoSnapshotFolder(nullptr);
    casarix::SetProgramFolder(nullptr);
    casarix::ResetWindowLayer();
    // The engine's open alone, into a design of its own, with no program to tell.
    DesignRecord* alone = CreateDesignRecord(nullptr, nullptr);
    const ModelEvents events = TheModelEvents();
    ResetModelEvents();
    ActiveDesign = alone;
    const Clock::time_point read = Clock::now();
    ReadDesignFile(file.c_str());
    (timed ? opening : firstOpening) += std::chrono::duration<double>(Clock::now() - read).count();
    FreeDesignRecord(alone);
    TheModelEvents() = events;
  };
  openBoth(false);
  for (auto _ : state) openBoth(true);
  casarix::SetModalDialogHook({});
  casarix::SetMessageBoxResponder(answerer);
  TheModelEvents() = foundEvents;
  ActiveUndoRing = foundRing;
  SetProgramProfile(foundProfile);
  ActiveDesign = benchDesign;
  std::filesystem::remove_all(folder);

  const double n = double(state.iterations());
  state.counters["open_to_drawn_ms"] = showing / n * 1e3;
  state.counters["engine_open_ms"] = opening / n * 1e3;
  state.counters["after_drawn_ms"] = waiting / n * 1e3;
  state.counters["ratio"] = opening > 0 ? showing / opening : 0;
  state.counters["opened"] = opened;
  state.counters["first_open_to_drawn_ms"] = firstShowing * 1e3;
  state.counters["first_engine_open_ms"] = firstOpening * 1e3;
}
BENCHMARK(BM_ShowLargeDesignAfterOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
