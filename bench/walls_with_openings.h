// The design that the file benchmarks save, open and exchange: 20,000 walls with a door and a
// window each, made once per benchmark program and active while it is used.
#pragma once

#include "core/kinds/opening_data.h"
#include "core/records/design.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "platform/base/paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

inline constexpr int kWalls = 20000;

struct BenchDesign {
  DesignRecord* design = nullptr;
  std::string folder;
  BenchDesign() {
    // A folder of this run's own: other runs of the benchmarks share the machine's temporary folder.
    folder = (std::filesystem::temp_directory_path() / ("casarix-bench-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(folder);
    design = CreateDesignRecord(nullptr, nullptr);
    ActiveDesign = design;
    for (int i = 0; i < kWalls; ++i) {
      ObjectRecord* wall = CreateObject(ObjectKind::Wall, 0, 1, nullptr, nullptr, 6.0f, 6, 0, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
      float z = static_cast<float>(i) * 12.0f;
      AppendOutlinePoint(CreatePointAt(0, 0, z), wall);
      AppendOutlinePoint(CreatePointAt(240, 0, z), wall);
      for (int16_t kind : {ObjectKind::Door, ObjectKind::Window}) {
        ObjectRecord* o = CreateObject(kind, 0, 1, nullptr, nullptr, 1.0f, 6, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr);
        AppendOutlinePoint(CreatePointAt(0, 0, z), o);
        AppendOutlinePoint(CreatePointAt(30, 0, z), o);
        auto* data = static_cast<OpeningData*>(std::calloc(1, sizeof(OpeningData)));
        data->kind = kind;
        data->hostPointA = wall->firstPoint;
        data->hostPointB = wall->firstPoint->next;
        data->centreFromA = kind == ObjectKind::Door ? 60.0f : 180.0f;
        data->width = 32;
        o->kindData = data;
        AppendChildObject(o, wall);
      }
      AppendObjectToLayer(wall, design->workingFloor);
    }
  }
  // At the program's end only the files go: the design is left to the process's exit, since
  // freeing it tells the editor's services about every object, and their own state may already be
  // gone by then (the benchmark run alone crashed there).
  ~BenchDesign() { std::filesystem::remove_all(folder); }
  std::string path(const char* name) const { return casarix::ToProgramPath(folder + "/" + name); }
};

inline BenchDesign& Design() {
  static BenchDesign d;
  ActiveDesign = d.design;
  return d;
}

}  // namespace bench
