// Fuzz target: the bytes of an undo snapshot of the animator (its 10500 dialect with the path and
// key-point rows), restored into a new design.
#include "testing/fuzz/animator_stream_profile.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedProgramProfile animator(AnimatorStreamProfile());
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) { return ReadSnapshotFile(path); });
  return 0;
}
