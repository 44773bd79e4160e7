// Fuzz target: the bytes of a design file, opened into a new design; a design that opens is saved,
// and the save opened again must give the same design, field by field (files/testing/
// design_fields.h). A save that is refused, or that reads back as another design, stops the run.
#include "files/testing/round_trip.h"
#include "testing/fuzz/design_family_harness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    const std::string difference = SaveAndReopenDifference(path, DesignFamilyHarness::Get().Path("saved.qro"));
    if (!difference.empty()) {
      std::fprintf(stderr, "the save of the design read does not read back as it:\n%s\n", difference.c_str());
      std::abort();
    }
  }
  DesignFamilyHarness::Finish();
  return 0;
}
