// Fuzz target: the bytes of a design file, opened into a new design; a design that opens is saved,
// and the save opened again must give the same design, field by field (files/testing/
// design_fields.h), as must an undo snapshot of it restored. A save or snapshot that is refused, or
// that reads back as another design, stops the run.
#include "files/testing/round_trip.h"
#include "testing/fuzz/design_family_harness.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = DesignFamilyHarness::Get().Put(data, size);
  {
    ScopedActiveDesign design;
    bool opened = false;
    std::string difference = SaveAndReopenDifference(path, DesignFamilyHarness::Get().Path("saved.qro"), &opened);
    if (!difference.empty()) {
      std::fprintf(stderr, "the save of the design read does not read back as it:\n%s\n", difference.c_str());
      std::abort();
    }
    if (opened) difference = SnapshotAndRestoreDifference(DesignFamilyHarness::Get().Path("step.dat"));
    if (!difference.empty()) {
      std::fprintf(stderr, "the undo snapshot of the design read does not restore it:\n%s\n", difference.c_str());
      std::abort();
    }
  }
  DesignFamilyHarness::Finish();
  return 0;
}
