// Fuzz target: the bytes of one of Carcassa's undo snapshots (its own stream, version 11000),
// restored into a new design under Carcassa's profile.
#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/program_profile.h"
#include "files/undo_ring.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, ReadDesignSnapshot);
  return 0;
}
