// Fuzz target: the bytes of a topography file, read into a new design's topography layer and the
// terrain grid.
#include "core/kinds/terrain_grid.h"
#include "files/topography_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The whole file, and the grid alone as the animator reads a received design's ground.
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) { return ReadTopographyFile(path); });
  FreeTerrainGrid();
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size,
                                             [](const char* path) { return ReadTopographyFile(path, true); });
  FreeTerrainGrid();
  return 0;
}
