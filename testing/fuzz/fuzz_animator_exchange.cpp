// Fuzz target: the bytes of an exchange file as the animator reads it, its own block with the
// animation paths included, into a new design.
#include "apps/animator/files/exchange_client.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) {
    const bool read = ReadExchangeDesignForDadaraza(path);
    AddOnExchangeHeaderStep = nullptr;
    return read;
  });
  return 0;
}
