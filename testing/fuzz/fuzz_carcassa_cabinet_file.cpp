// Fuzz target: the bytes of a cabinet file as Carcassa opens it (File > Open), its record taken
// and laid out into the cabinet's pieces on a new design, under Carcassa's profile.
#include "apps/carcassa/files/cabinet_file_open.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/program/carcassa_program.h"
#include "core/program/program_profile.h"
#include "testing/fuzz/design_family_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScopedProgramProfile carcassa(CarcassaProfile());
  DesignFamilyHarness::ReadFileIntoNewDesign(data, size, [](const char* path) {
    // Each input starts without a cabinet, as Carcassa does.
    if (CabinetRecord* record = EnsureCabinetRecord()) *record = CabinetRecord{};
    ReceivedCabinet = {};
    return LoadCabinetFile(path);
  });
  return 0;
}
