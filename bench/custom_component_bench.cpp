// Custom model files and custom windows. A custom model file of 50,000 triangles (one mesh group
// of triangle parts) read into a design, against reading its bytes plainly; and 200 windows made
// from one library component rebuilt through the opening dispatch, against the same 200 windows
// in a plain style. The ratio counters are the first time over the second, in the same run.
#include "builders/custom_components.h"
#include "builders/door_window_model.h"
#include "builders/door_window_styles.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/kinds/opening_data.h"
#include "core/records/outline.h"
#include "core/geometry/plan_view_state.h"
#include "files/custom_model_file.h"
#include "bench/timings.h"
#include "files/testing/exchange_reply.h"
#include "platform/base/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(const Clock::time_point& from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class ScratchDesign {
 public:
  ScratchDesign() : previous_(ActiveDesign), design_(CreateDesignRecord(nullptr, nullptr)) { ActiveDesign = design_; }
  ~ScratchDesign() {
    ActiveDesign = design_;
    FreeDesignRecord(design_);
    ActiveDesign = previous_;
  }
  DesignRecord* design() const { return design_; }

 private:
  DesignRecord* previous_;
  DesignRecord* design_;
};

// A mesh group of `triangles` triangle parts, at version 12000.
std::string ModelBytes(int triangles) {
  LeBytes b = ReplyHeader(133, 12000);
  ReplyObject group;
  group.kind = ObjectKind::Group;
  group.subtype = kSubtypeMeshGroup;
  group.points.clear();
  group.body = LeBytes().i32(8000).i32(0).f32(0).u8(0).u8(0).i16(651).str();
  AppendReplyObject(b, 12000, group, true);
  b.i16(302);
  for (int i = 0; i < triangles; ++i) {
    ReplyObject part;
    part.kind = ObjectKind::ModellerPart;
    const float x = float(i % 250) * 4, z = float(i / 250) * 4;
    part.points = {{x, 0, z}, {x + 3, 0, z}, {x, 2, z + 3}};
    AppendReplyObject(b, 12000, part, true);
  }
  b.i16(303).i16(500);
  return b.str();
}

void BM_CustomModelFileAgainstPlainRead(benchmark::State& state) {
  const std::string disk =
      (std::filesystem::temp_directory_path() / ("bench_model_" + std::to_string(getpid()) + ".ksp")).string();
  {
    const std::string bytes = ModelBytes(50000);
    std::ofstream(disk, std::ios::binary) << bytes;
  }
  const std::string path = casarix::ToProgramPath(disk);
  HWND savedCanvas = ActivePlanCanvas;
  ActivePlanCanvas = reinterpret_cast<HWND>(1);  // the reader asks only that there is one
  int64_t objects = 0;
  size_t size = 0;
  // The model's reading is timed without the scratch design's making and freeing.
  const auto readModel = [&](bench::Timings& times) {
    ScratchDesign design;
    times.Time([&] { benchmark::DoNotOptimize(ReadCustomModelFile(path.c_str())); });
    objects = 0;
    for (ObjectRecord* o = design.design()->workingFloor->firstObject; o; o = o->next) ++objects;
  };
  // The plain read's bytes go into one buffer kept from round to round. A buffer made again each
  // round met whatever the heap held: alone its 32 MB came from pages the process had never
  // touched, after a benchmark that had opened a large design from the free memory that design
  // left (21.6 ms against 37.7 ms, and the ratio 3.1x against 1.8x). The reader reads through a
  // window of 256 KB, which the heap gives it again round after round.
  std::vector<char> bytes;
  const auto readPlain = [&] {
    std::ifstream in(disk, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
    size = bytes.size();
  };
  // The two reads go in turns, after one round of each left out (the file in the page cache, the
  // heap grown to hold the model).
  bench::Timings first, read, plain;
  readModel(first);
  readPlain();
  for (auto _ : state) {
    readModel(read);
    plain.Time(readPlain);
  }
  while (plain.Count() < 3) plain.Time(readPlain);
  ActivePlanCanvas = savedCanvas;
  std::filesystem::remove(disk);
  state.counters["bytes"] = double(size);
  state.counters["objects"] = double(objects);
  state.counters["read_ms"] = read.Median() * 1000;
  state.counters["plain_ms"] = plain.Median() * 1000;
  if (read.Count() > 0) state.counters["ratio_to_plain_read"] = bench::MedianRatio(read, plain);
}
BENCHMARK(BM_CustomModelFileAgainstPlainRead)->Unit(benchmark::kMillisecond)->Iterations(5);

ObjectRecord* Definition(int16_t kind, std::initializer_list<std::array<float, 2>> points, uint8_t closed,
                         float width = 1) {
  ObjectRecord* o = CreateObject(kind, closed, 1, nullptr, nullptr, width, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr);
  for (const auto& p : points) AppendOutlinePoint(CreatePointAt(p[0], p[1], 0), o);
  return o;
}

// 200 walls with one window each; custom windows take a four-pane component (a cut-out, six frame
// strokes and four panes).
struct WindowsDesign {
  ScratchDesign scratch;
  std::vector<ObjectRecord*> windows;
  explicit WindowsDesign(bool custom) {
    LayerRecord* floor = scratch.design()->workingFloor;
    for (int i = 0; i < 200; ++i) {
      ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      const float z = float(i) * 24;
      AppendOutlinePoint(CreatePointAt(0, 0, z), wall);
      AppendOutlinePoint(CreatePointAt(240, 0, z), wall);
      AppendObjectToLayer(wall, floor);
      ObjectRecord* o = CreateObject(ObjectKind::Window, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr);
      AppendOutlinePoint(CreatePointAt(84, 0, z), o);
      AppendOutlinePoint(CreatePointAt(156, 0, z), o);
      auto* d = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
      d->kind = ObjectKind::Window;
      d->style = custom ? kStyleCustomWindows : kStyleStandardWindow;
      d->hostPointA = wall->firstPoint;
      d->hostPointB = wall->firstPoint->next;
      d->centreFromA = 120;
      d->centreToB = 120;
      d->width = 72;
      d->height = 96;
      d->elevation = 48;
      o->kindData = d;
      o->layer = floor;
      AppendChildObject(o, wall);
      if (custom) {
        auto add = [&](int list, ObjectRecord* part) {
          part->parent = o;
          part->layer = floor;
          ObjectRecord** at = &d->partLists[list];
          while (*at) at = &(*at)->next;
          part->prev = nullptr;
          *at = part;
        };
        add(0, Definition(61, {{-36, 0}, {36, 0}, {36, -96}, {-36, -96}}, 1));
        for (const auto& s : {std::array<float, 4>{-34, -2, -34, -94}, {-34, -94, 34, -94}, {34, -94, 34, -2},
                              {34, -2, -34, -2}, {0, 0, 0, -96}, {-36, -48, 36, -48}})
          add(1, Definition(19, {{s[0], s[1]}, {s[2], s[3]}}, 0, 4));
        for (const auto& q : {std::array<float, 4>{-33, -3, -1, -47}, {1, -3, 33, -47}, {-33, -49, -1, -93},
                              {1, -49, 33, -93}})
          add(2, Definition(128, {{q[0], q[1]}, {q[2], q[1]}, {q[2], q[3]}, {q[0], q[3]}}, 1));
      }
      windows.push_back(o);
    }
  }
  double Rebuild() {
    const Clock::time_point start = Clock::now();
    for (ObjectRecord* w : windows) BuildDoorWindowModel(w);
    return Seconds(start);
  }
};

void BM_CustomWindowsAgainstPlainWindows(benchmark::State& state) {
  // The plain windows' rebuild takes a tenth of a millisecond: a round times eight designs of
  // them, each made and freed untimed, and takes the rebuild a design. Summed over five rounds a
  // side read whatever the machine did in one of them (the ratio 17x in the whole run against
  // 22x to 24x alone, once 51x alone while the first custom round paid for what the first use
  // made ready); now the two sides go in turns after one untimed round of each, and each side's
  // median is taken.
  constexpr int kPlainDesigns = 8;
  const auto rebuildPlain = [&] {
    double seconds = 0;
    for (int k = 0; k < kPlainDesigns; ++k) {
      WindowsDesign d(false);
      seconds += d.Rebuild();
    }
    return seconds / kPlainDesigns;
  };
  {
    WindowsDesign d(true);
    d.Rebuild();
  }
  rebuildPlain();
  bench::Timings custom, plain;
  int64_t parts = 0;
  for (auto _ : state) {
    {
      WindowsDesign d(true);
      custom.Add(d.Rebuild());
      parts = 0;
      for (ObjectRecord* p = static_cast<OpeningData*>(d.windows[0]->kindData)->bodyParts; p; p = p->next) ++parts;
    }
    plain.Add(rebuildPlain());
  }
  state.counters["parts_per_custom_window"] = double(parts);
  state.counters["custom_ms"] = custom.Median() * 1000;
  state.counters["plain_ms"] = plain.Median() * 1000;
  if (plain.Count() > 0) state.counters["ratio_to_plain_windows"] = bench::MedianRatio(custom, plain);
}
BENCHMARK(BM_CustomWindowsAgainstPlainWindows)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
