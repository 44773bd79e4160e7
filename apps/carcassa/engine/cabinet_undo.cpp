#include "apps/carcassa/engine/cabinet_undo.h"

#include <cmath>
#include <cstring>
#include <string>

#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/editor_requests.h"
#include "apps/carcassa/model/carcassa_profile.h"
#include "platform/base/files.h"
#include "core/records/design.h"
#include "core/program/profile_scope.h"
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
  // The record, then the two program-wide values a step can change: the side panel's arrow step
  // and the countertop's reflectivity.
  std::string bytes(reinterpret_cast<const char*>(record.bytes), kCabinetRecordSize);
  for (float v : {PieceIncrement, CountertopReflectivity}) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  return casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(RecordPath(path)), bytes, false);
}

bool RestoreUndoSnapshotForCabinet(const char* path) {
  if (!path) return false;
  // A record of the wrong size is damage: nothing is read, the design stays as it is. A record
  // alone (written before the two values came along) leaves them as they are.
  std::string bytes;
  constexpr size_t kWithValues = kCabinetRecordSize + 2 * sizeof(float);
  if (!casarix::ReadWholeFile(RecordPath(path).c_str(), bytes) ||
      (bytes.size() != kCabinetRecordSize && bytes.size() != kWithValues))
    return false;
  if (!ReadDesignSnapshot(path)) return false;
  if (CabinetRecord* record = EnsureCabinetRecord()) std::memcpy(record->bytes, bytes.data(), kCabinetRecordSize);
  if (bytes.size() == kWithValues) {
    float step = 0.0f, reflectivity = 0.0f;
    std::memcpy(&step, bytes.data() + kCabinetRecordSize, sizeof step);
    std::memcpy(&reflectivity, bytes.data() + kCabinetRecordSize + sizeof step, sizeof reflectivity);
    if (std::isfinite(step) && step > 0.0f && step <= 120.0f) PieceIncrement = step;
    if (std::isfinite(reflectivity) && reflectivity >= 0.0f && reflectivity <= 100.0f) CountertopReflectivity = reflectivity;
  }
  UpdateCabinetMenuState();
  // The side panel shows the cabinet as the step left it.
  UpdatePropertiesPaneForCabinet(true);
  return true;
}
