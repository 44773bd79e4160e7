// Fuzz target: the bytes of a design file, opened into a new design.
#include "files/design_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ReadDesignFile);
  return 0;
}
