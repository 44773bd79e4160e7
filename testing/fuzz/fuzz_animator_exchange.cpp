// Fuzz target: the bytes of an exchange file as the animator reads it, its own block with the
// animation paths included, into a new design; a file it read, written back as the animator alone
// writes it on Yes, must read again.
#include "apps/animator/files/exchange_client.h"
#include "files/addon_exchange.h"
#include "testing/fuzz/design_family_harness.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) {
    bool read = ReadExchangeDesignForDadaraza(path);
    if (read && AddOnExchangeAnswerForm(DadarazaExchangeOptions()) == AddOnAnswerForm::kFullForm) {
      const std::string back = DesignFamilyHarness::Get().Path("back.QXF");
      if (WriteExchangeReply(back.c_str()) && !ReadExchangeDesignForDadaraza(back.c_str())) std::abort();
    }
    AddOnExchangeHeaderStep = nullptr;
    return read;
  });
  return 0;
}
