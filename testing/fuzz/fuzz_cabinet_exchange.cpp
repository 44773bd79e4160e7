// Fuzz target: the bytes of an exchange file as Carcassa reads it, keeping the selected cabinet,
// into a new design; a file it read, written back as Carcassa alone writes it on Yes, must read
// again.
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/cabinet_exchange.h"
#include "testing/fuzz/design_family_harness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) {
    const bool read = ReadExchangeDesignForCabinet(path);
    if (read) KeepReceivedCabinet();
    if (read && AddOnExchangeAnswerForm(CabinetExchangeOptions()) == AddOnAnswerForm::kFullForm) {
      const std::string back = DesignFamilyHarness::Get().Path("back.QXF");
      if (WriteExchangeReplyForCabinet(back.c_str()) && !ReadExchangeDesignForCabinet(back.c_str())) std::abort();
    }
    AddOnExchangeHeaderStep = nullptr;
    return read;
  });
  return 0;
}
