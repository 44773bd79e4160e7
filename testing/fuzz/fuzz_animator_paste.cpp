// Fuzz target: the bytes of the animator's copy buffer (its 10500 dialect), pasted into a new
// design.
#include "files/copy_paste.h"
#include "testing/fuzz/animator_stream_profile.h"
#include "testing/fuzz/design_family_harness.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Called for its first-use effect: the constructor installs the builder steps and the message
  // box responder before the paste runs.
  DesignFamilyHarness::Get();
  if (size > (1u << 24)) return 0;
  {
    ScopedProgramProfile animator(AnimatorStreamProfile());
    ScopedActiveDesign design;
    CopyBuffer = CopyBufferState{};
    CopyBuffer.copiedFrom = design.design();
    ResetMemoryStream();
    // malloc(0) may return null, so an empty input still gets one byte while memorySize stays 0.
    Stream.memory = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(Stream.memory, data, size);
    Stream.memorySize = Stream.memoryCapacity = static_cast<int32_t>(size);
    PasteFromStream();
    // Cleared inside the scope, because copiedFrom refers to the design that is freed at its end.
    CopyBuffer = CopyBufferState{};
  }
  DesignFamilyHarness::Finish();
  return 0;
}
