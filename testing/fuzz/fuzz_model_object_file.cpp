// Fuzz target: the bytes of an object file as the modeller reads it, replacing a new design and
// merged into one.
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_records.h"
#include "platform/base/paths.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    const std::string f = (std::filesystem::temp_directory_path() / ("fuzz_model_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(f);
    return f;
  }();
  const std::string disk = folder + "/input.QOB";
  if (FILE* f = std::fopen(disk.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const std::string path = casarix::ToProgramPath(disk);
  for (bool merge : {false, true}) {
    ModelDocument* d = CreateModelDocument();
    ActiveModel = d;
    MergeReadFlag = merge;
    ReadModelObjectFile(path.c_str());
    MergeReadFlag = false;
    FreeModelDocument(d);
    ActiveModel = nullptr;
  }
  ClearModelCustomTextureNames();
  return 0;
}
