// Fuzz target: the bytes of the copy buffer, pasted into a new design (and so aligned to the
// grid, as every paste is).
#include "files/copy_paste.h"
#include "testing/fuzz/design_family_harness.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DesignFamilyHarness::Get();
  if (size > (1u << 24)) return 0;
  {
    ScopedActiveDesign design;
    CopyBuffer = CopyBufferState{};
    CopyBuffer.copiedFrom = design.design();
    ResetMemoryStream();
    Stream.memory = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(Stream.memory, data, size);
    Stream.memorySize = Stream.memoryCapacity = static_cast<int32_t>(size);
    PasteFromStream();
    CopyBuffer = CopyBufferState{};
  }
  DesignFamilyHarness::Finish();
  return 0;
}
