// Fuzz target: the bytes of a topography file read by Carcassa into a new design's topography
// layer and the terrain grid, twice, so that a damaged file meets the layer the first read left.
#include "apps/carcassa/engine/topography_layer_file.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "core/geometry/plan_view_state.h"
#include "core/program/program_profile.h"
#include "core/kinds/terrain_grid.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  // A design window to read for: a handle no window has, which a redraw request passes over.
  static int plan = 0;
  ActivePlanCanvas = reinterpret_cast<HWND>(&plan);
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) {
    const bool first = ReadTopographyLayerFileForCabinet(path);
    return ReadTopographyLayerFileForCabinet(path) || first;
  });
  ActivePlanCanvas = nullptr;
  FreeTerrainGrid();
  return 0;
}
