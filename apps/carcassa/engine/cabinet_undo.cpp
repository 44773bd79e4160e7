#include "apps/carcassa/engine/cabinet_undo.h"

#include <cstring>
#include <string>

#include "apps/carcassa/cabinet/cabinet_state.h"
#include "apps/carcassa/shell/cabinet_wizard.h"
#include "apps/carcassa/shell/carcassa_program.h"
#include "platform/base/files.h"
#include "core/design.h"
#include "core/program_profile.h"
#include "platform/base/paths.h"
#include "services/program_services.h"

namespace {

// The cabinet record beside each snapshot of the design: the pieces alone do not say what the
// record held (the drawer and backsplash switches, the wizard's style and sizes).
constexpr const char* kRecordSuffix = ".rec";

// The program folder (the working folder at start, which holds "PlugIns"), with the snapshots'
// folder made when missing; the ring remembers it, so that the snapshots and the folders made
// for them go when Carcassa ends. Empty: no files are kept.
const char* SnapshotBase() {
  static std::string folder;
  folder = TheProgram().folder;
  if (!folder.empty()) UseUndoSnapshotFolder(CabinetUndoRing, folder, folder + "\\PlugIns\\Carcassa\\Data");
  return folder.c_str();
}

}  // namespace

const UndoProfile kCabinetUndoProfile = [] {
  UndoProfile p{"\\PlugIns\\Carcassa\\Data\\CarcassaData", ".dat", "", kDefaultUndoCapacity, false, SnapshotBase,
                StoreUndoSnapshotForCabinet, RestoreUndoSnapshotForCabinet};
  // Every accepted change is a step of its own.
  p.skipsUnchangedSteps = false;
  p.companionSuffix = kRecordSuffix;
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

namespace {

std::string RecordPath(const char* path) { return std::string(path) + kRecordSuffix; }

}  // namespace

void RemoveUndoSnapshotsForCabinet() {
  ScopedProgramProfile cabinet(CarcassaProfile());
  RemoveUndoSnapshotsAndFolders(CabinetUndoRing);
}

bool StoreUndoSnapshotForCabinet(const char* path) {
  if (!path || !WriteDesignSnapshot(path)) return false;
  const CabinetRecord record = TheCabinetRecord ? *TheCabinetRecord : CabinetRecord{};
  return casarix::ReplaceFileAtomically(casarix::ResolvePath(RecordPath(path)),
                                        std::string_view(reinterpret_cast<const char*>(record.bytes), kCabinetRecordSize),
                                        false);
}

bool RestoreUndoSnapshotForCabinet(const char* path) {
  if (!path) return false;
  // A record of the wrong size is damage: nothing is read, the design stays as it is.
  std::string bytes;
  if (!casarix::ReadWholeFile(RecordPath(path).c_str(), bytes) || bytes.size() != kCabinetRecordSize) return false;
  if (!ReadDesignSnapshot(path)) return false;
  if (CabinetRecord* record = EnsureCabinetRecord()) std::memcpy(record->bytes, bytes.data(), kCabinetRecordSize);
  UpdateCabinetMenuState();
  return true;
}
