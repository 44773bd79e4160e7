// Fuzz target: the bytes of a full exchange file, read as a whole design into a new design.
#include "files/exchange_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) { return ReadExchangeDesign(path, 999); });
  return 0;
}
