// Fuzz target: the bytes of an exchange file as Carcassa reads it, keeping the selected cabinet,
// into a new design.
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/cabinet_exchange.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) {
    const bool read = ReadExchangeDesignForCabinet(path);
    if (read) KeepReceivedCabinet();
    AddOnExchangeHeaderStep = nullptr;
    return read;
  });
  return 0;
}
