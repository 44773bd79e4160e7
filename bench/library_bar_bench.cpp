// Filling the library bar against a plain loop that enumerates the same folder (or walks the same
// plant ids) and reads the same item-info keys with the INI calls, in the same run. The ratio
// counter is the fill's time over the loop's: the windows, records and tool tips the fill adds
// on top of the reads it cannot avoid.
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/geometry/plan_view_state.h"
#include "core/appearance/texture_catalogue.h"
#include "library/library_bar.h"
#include "library/library_state.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads the steady clock, so a change of the system time during a run cannot make a duration
// negative.
double Seconds(const std::chrono::steady_clock::time_point& from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// A 16 by 16 preview of one colour.
std::string PreviewBytes() {
  // A 54-byte header and 16 rows of 48 bytes, 822 bytes in all. A row of 48 bytes is already a
  // multiple of four, so the BMP rows need no padding; another width might. Every byte starts as
  // 0x80, then only the header is cleared, which leaves the pixels grey.
  std::vector<uint8_t> b(54 + 16 * 16 * 3, 0x80);
  // Copies byte by byte because the header's 32-bit fields sit at offsets such as 2 and 10, which
  // are not aligned for a direct store.
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  std::memset(b.data(), 0, 54);
  b[0] = 'B';
  b[1] = 'M';
  put32(2, uint32_t(b.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, 16);
  put32(22, 16);
  b[26] = 1;
  b[28] = 24;
  put32(34, 16 * 16 * 3);
  return std::string(b.begin(), b.end());
}

// The frame, the bar and the tool tips of the program, with a design and a canvas.
struct BarFixture {
  // The order matters: the window classes are registered before any window is made from them, and
  // the frame exists before the tool tip and the bar that take it as their parent.
  BarFixture() {
    RegisterWindowClasses(GetModuleHandle(nullptr));
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    frame = CreateWindowEx(0, "MiscClass", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 800, nullptr, nullptr, nullptr, nullptr);
    ActivePlanCanvas = frame;
    TheProgram().frame = frame;
    TheProgram().toolTip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, frame,
                                          nullptr, nullptr, nullptr);
    LibraryItemBar = CreateWindowEx(0, "SymbarClass", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 300, 0, 90, 780, frame,
                                    nullptr, nullptr, nullptr);
  }
  ~BarFixture() {
    // The bar and the tool tip go before the frame, since destroying the frame would destroy them
    // with it and leave their handles stale. The globals end as null, not as they were before the
    // fixture.
    DestroyWindow(LibraryItemBar);
    LibraryItemBar = nullptr;
    DestroyWindow(TheProgram().toolTip);
    TheProgram().toolTip = nullptr;
    TheProgram().frame = nullptr;
    ActivePlanCanvas = nullptr;
    DestroyWindow(frame);
    FreeDesignRecord(design);
    ActiveDesign = nullptr;
  }
  DesignRecord* design = nullptr;
  HWND frame = nullptr;
};

// A missing file or key yields "Done" instead of failing, so a wrong path would still be timed as
// a read. DoNotOptimize keeps the otherwise unused result alive.
void ReadKey(const char* key, const char* file) {
  char value[510];
  GetPrivateProfileString("Description", key, "Done", value, sizeof value, file);
  benchmark::DoNotOptimize(value);
}

void BM_FillObjectCategoryAgainstPlainReads(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time out of each other's folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("casarix_bench_library_" + std::to_string(getpid()));
  const std::filesystem::path category = root / "Objects" / "Bench";
  std::filesystem::create_directories(category);
  const std::string preview = PreviewBytes();
  // Counting from 1000 gives every name four digits, Object1000 to Object1999, so order by name is
  // also order by number.
  for (int i = 0; i < 1000; ++i) {
    const std::string base = (category / ("Object" + std::to_string(1000 + i))).string();
    std::ofstream(base + ".QOB") << "object";
    std::ofstream(base + ".QOD") << "[Description]\nObjectName=Object " << i << "\nObjectDescription=A chair of oak\n";
    std::ofstream(base + ".QPV", std::ios::binary) << preview;
  }
  // A library folder the user has had for a while: the folder listings are settled.
  for (const std::filesystem::path& p : {root, root / "Objects", category})
    std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
  const std::string keptFolder = casarix::GetProgramFolder();
  casarix::SetProgramFolder(casarix::ToProgramPath(root.string()).c_str());
  {
    // Lives in an inner block so that its windows and design are gone before the program folder is
    // put back and the files are deleted.
    BarFixture fixture;
    SetLibraryKindAndPage(kCmdLibraryObjects, 3);
    CurrentCategory(kCmdLibraryObjects) = "Bench";
    const std::string folder = casarix::GetProgramFolder() + "\\Objects\\Bench";
    double fill = 0, baseline = 0;
    // Both halves run inside the timed loop, so the benchmark's own time is their sum; only the
    // ratio tells them apart. Totals of 30 ms for the fill and 20 ms for the loop give 1.5.
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      FillObjectLibraryBar();
      fill += Seconds(start);
      start = std::chrono::steady_clock::now();
      for (const char* pattern : {"\\*.KSP", "\\*.QOB"}) {
        WIN32_FIND_DATA found{};
        HANDLE search = FindFirstFile((folder + pattern).c_str(), &found);
        // The folder holds no .KSP file, so the first pattern ends here; the second finds 1000
        // files and makes 2000 key reads.
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
          const std::string data = folder + "\\" + found.cFileName;
          // Drops the three letters of the extension but keeps the dot: Object1000.QOB becomes
          // Object1000.QOD.
          const std::string info = data.substr(0, data.size() - 3) + "QOD";
          ReadKey("ObjectName", info.c_str());
          ReadKey("ObjectDescription", info.c_str());
        } while (FindNextFile(search, &found));
        FindClose(search);
      }
      baseline += Seconds(start);
    }
    state.counters["ratio"] = baseline > 0 ? fill / baseline : 0;
    state.counters["entries"] = LibraryEntryCount;
  }
  casarix::SetProgramFolder(keptFolder.c_str());
  std::filesystem::remove_all(root);
}
// A fixed iteration count spares the library its trial runs, each of which would write the 3000
// files again.
BENCHMARK(BM_FillObjectCategoryAgainstPlainReads)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillFilteredPlantGroupAgainstPlainReads(benchmark::State& state) {
  const std::string keptFolder = casarix::GetProgramFolder();
  casarix::SetProgramFolder(casarix::ToProgramPath(CASARIX_PROGRAM_FOLDER).c_str());
  {
    BarFixture fixture;
    DesignSettings* s = fixture.design->settings;
    s->PlantFilterOn = 1;
    s->PlantFilterZones = 0x3FF;  // every zone: each plant is read, most are shown
    s->PlantFilterSunlight = s->PlantFilterSoil = s->PlantFilterWater = s->PlantFilterPropagation = 0;
    // Ids 5000 to 5681. The plain loop below repeats both numbers, so a change here must be made
    // there too, or the two sides read different plants.
    LibraryGroups.plantFirst = 5000;
    LibraryGroups.plantCount = 682;
    SetLibraryKindAndPage(kCmdLibraryPlants, 4);
    static const char* kKeys[] = {"CommonName", "BotanicalName", "Type",  "Propagation", "Water", "SunLight",
                                  "MaximumGrowthHeight", "SoilType", "Zone1", "Zone2", "Zone3", "Zone4",
                                  "Zone5", "Zone6", "Zone7", "Zone8", "Zone9", "Zone10", "AnnualGrowthRate"};
    double fill = 0, baseline = 0;
    for (auto _ : state) {
      auto start = std::chrono::steady_clock::now();
      RefreshLibraryBar();
      fill += Seconds(start);
      start = std::chrono::steady_clock::now();
      for (int32_t id = 5000; id < 5000 + 682; ++id) {
        char info[kTexturePathBytes];
        GetTextureInfoPath(id, info);
        for (const char* key : kKeys) ReadKey(key, info);
        // The twentieth read for each plant, after the 19 keys: 13,640 reads in an iteration.
        ReadKey("CommonName", info);  // the tool tip
      }
      baseline += Seconds(start);
    }
    state.counters["ratio"] = baseline > 0 ? fill / baseline : 0;
    state.counters["entries"] = LibraryEntryCount;
    // Called while the fixture's windows and design still exist, and after the entry count has
    // been taken.
    ResetLibraryState();
  }
  casarix::SetProgramFolder(keptFolder.c_str());
}
BENCHMARK(BM_FillFilteredPlantGroupAgainstPlainReads)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
