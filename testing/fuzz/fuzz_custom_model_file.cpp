// Fuzz target: the bytes of a custom model file (".KSP"), read onto a new design's working floor.
#include "core/geometry/plan_view_state.h"
#include "files/custom_model_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader asks only that a plan canvas is there.
  ActivePlanCanvas = reinterpret_cast<HWND>(1);
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ReadCustomModelFile);
  return 0;
}
