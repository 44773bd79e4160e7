// Fuzz target: the bytes of a symbol file as Carcassa reads it (its own settings-skip table),
// into a holder of a new design, freed with it.
#include "apps/carcassa/engine/cabinet_stream.h"
#include "core/records/object.h"
#include "files/symbol_file.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    ObjectRecord* holder = CreateObject(55, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
    if (holder) {
      holder->kind = 55;
      BeginSymbolLoad();
      ReadSymbolFileForCabinet(path.c_str(), holder);
      FreeObject(holder);
    }
  }
  DesignFamilyHarness::Finish();
  return 0;
}
