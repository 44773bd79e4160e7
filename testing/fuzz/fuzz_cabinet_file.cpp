// Fuzz target: the bytes of a cabinet file, imported onto a new design's working floor (as an
// insert on even inputs, as the replacement of a cabinet on odd ones).
#include <cstdlib>

#include "files/cabinet_file.h"
#include "files/object_records.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    ReaderOptions.merge = size % 2 == 0;
    CabinetRecord* record = nullptr;
    ImportCabinetFile(path.c_str(), &record);
    ReaderOptions = DesignReaderOptions{};
    std::free(record);
  }
  DesignFamilyHarness::Finish();
  return 0;
}
