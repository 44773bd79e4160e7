#include "apps/carcassa/engine/cabinet_undo.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "apps/carcassa/shell/carcassa_program.h"
#include "core/design.h"
#include "core/program_profile.h"
#include "platform/base/paths.h"
#include "services/program_services.h"

namespace {

// The program folder (the working folder at start, which holds "PlugIns"), with the snapshots'
// folder made when missing; empty: no files are kept.
const char* SnapshotBase() {
  static std::string folder;
  folder = TheProgram().folder;
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(casarix::ResolvePath(folder + "\\PlugIns\\Carcassa\\Data"), error);
  }
  return folder.c_str();
}

}  // namespace

const UndoProfile kCabinetUndoProfile = [] {
  UndoProfile p{"\\PlugIns\\Carcassa\\Data\\CarcassaData", ".dat", "", kDefaultUndoCapacity, false, SnapshotBase,
                StoreUndoSnapshotForCabinet, RestoreUndoSnapshotForCabinet};
  // Every accepted change is a step of its own.
  p.skipsUnchangedSteps = false;
  return p;
}();

UndoRing CabinetUndoRing = [] {
  UndoRing ring;
  ring.profile = &kCabinetUndoProfile;
  ring.capacity = kDefaultUndoCapacity;  // fixed: Carcassa has no undo-levels setting
  ring.enabled = true;
  return ring;
}();

void PushUndoStateForCabinet(const char* label) {
  ScopedProgramProfile cabinet(CarcassaProfile());
  if (!ActiveDesign || !ActiveSettings()) return;
  // The design has changed whether or not a step is recorded.
  ActiveSettings()->modified = 1;
  PushUndoState(CabinetUndoRing, label);
}

void UndoLastActionForCabinet() {
  ScopedProgramProfile cabinet(CarcassaProfile());
  UndoLastAction(CabinetUndoRing);
}

void RedoLastActionForCabinet() {
  ScopedProgramProfile cabinet(CarcassaProfile());
  RedoLastAction(CabinetUndoRing);
}

bool StoreUndoSnapshotForCabinet(const char* path) { return WriteDesignSnapshot(path); }
bool RestoreUndoSnapshotForCabinet(const char* path) { return ReadDesignSnapshot(path); }
