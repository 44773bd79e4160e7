// Fuzz target: the bytes of a symbol file, read into a holder of a new design (a wall-mounted
// kind on even inputs, a centred one on odd) and freed with it.
#include "core/records/object.h"
#include "files/symbol_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    const int16_t kind = size % 2 ? 88 : 55;
    ObjectRecord* holder = CreateObject(kind, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    if (holder) {
      holder->kind = kind;
      BeginSymbolLoad();
      ReadSymbolFile(path.c_str(), holder);
      FreeObject(holder);
    }
  }
  DesignFamilyHarness::Finish();
  return 0;
}
