// Fuzz target: the bytes of an add-on's reply, merged into a new design.
#include "files/exchange_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ReadExchangeFile);
  return 0;
}
