// Fuzz target: the bytes of a Shapewright object file, read onto a new design's working floor.
#include "files/object_exchange_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ReadObjectExchangeFile);
  return 0;
}
