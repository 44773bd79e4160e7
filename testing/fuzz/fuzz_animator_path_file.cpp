// Fuzz target: the bytes of an animation path file of the animator (floor records with their
// paths in its 10500 dialect), imported twice into a new design: once alone and once joined to
// the paths the first import brought.
#include "testing/fuzz/animator_stream_profile.h"
#include "testing/fuzz/design_family_harness.h"

namespace {

bool ImportTwice(const char* path) {
  const bool first = ReadPathStreamFile(path, true) == DialectFileRead::Read;
  const bool second = ReadPathStreamFile(path, false) == DialectFileRead::Read;
  return first && second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedProgramProfile animator(AnimatorStreamProfile());
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ImportTwice);
  return 0;
}
