// The design that the file benchmarks save, open and exchange: 20,000 walls with a door and a
// window each, made once per benchmark program and active while it is used.
#pragma once

#include "core/opening_data.h"
#include "core/design.h"
#include "core/object.h"
#include "core/outline.h"
#include "platform/base/paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline constexpr int kWalls = 20000;

struct BenchDesign {
  DesignRecord* design = nullptr;
  std::string folder;
  BenchDesign() {
    folder = (std::filesystem::temp_directory_path() / "casarix-bench").string();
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
  ~BenchDesign() {
    ActiveDesign = design;
    FreeDesignRecord(design);
    std::filesystem::remove_all(folder);
  }
  std::string path(const char* name) const { return casarix::ToProgramPath(folder + "/" + name); }
};

inline BenchDesign& Design() {
  static BenchDesign d;
  ActiveDesign = d.design;
  return d;
}

}  // namespace bench
