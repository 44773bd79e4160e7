// Fuzz target: the bytes of an undo or rescue snapshot, restored into a new design.
#include "files/undo_ring.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ReadDesignSnapshot);
  return 0;
}
