#include "files/undo_ring.h"

#include "core/design.h"
#include "core/layer.h"
#include "core/localisation.h"
#include "core/operation_dispatch.h"
#include "core/settings_block.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/frame_link.h"
#include "files/topography_file.h"
#include "library/plant_bar.h"
#include "materials/palette_bar.h"
#include "pages/properties_pane.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/ui/cursor.h"
#include "plan/plan_canvas.h"
#include "shell/plan_tabs.h"
#include "shell/preferences.h"
#include "core/program_identity.h"
#include "shell/readout_strip.h"
#include "shell/style_panes.h"
#include "shell/tool_groups.h"
#include "view3d/design_model.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr const char* kStoreErrorText =
    "An error was encountered while attempting to store the Undo state.  Your hard disk may be full.";
constexpr const char* kRestoreErrorText =
    "An error was encountered while attempting to restore the Undo state.  Your hard disk may be full.";
constexpr const char* kResetErrorText =
    "An error was encountered while attempting to restore the Undo state.  The error occurred while attempting to "
    "reset the database.";
constexpr const char* kRescueText =
    "The program did not properly exit during the previous session.  An attempt will be made to recover the unsaved "
    "design changes from the previous session.";
constexpr const char* kRescueFailedText =
    "An error was encountered while attempting to rescue the file.  The file may be damaged.";

// Operation of the model core run over every object after a snapshot is read.
constexpr int32_t kOperationAfterRestore = 7001;

void Warn(const char* text) {
  MessageBox(nullptr, LookupUiText(text), LookupUiText(ProgramTitle), MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// The wait cursor for the length of a snapshot write or read, in place of the cursor shown (with
// none shown there is nothing to replace).
class WaitCursor {
 public:
  WaitCursor() : previous_(GetCursor()) {
    if (previous_) SetCursor(LoadCursor(nullptr, IDC_WAIT));
  }
  ~WaitCursor() {
    if (previous_) SetCursor(previous_);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

std::string& SnapshotFolder() {
  static std::string folder;
  return folder;
}

int32_t Forward(const UndoRing& ring, int32_t slot) { return slot + 1 > UndoCapacity(ring) ? 1 : slot + 1; }
int32_t Backward(const UndoRing& ring, int32_t slot) { return slot - 1 < 1 ? UndoCapacity(ring) : slot - 1; }

void RecordRescue(const UndoRing& ring) {
  if (ring.profile && ring.profile->recordsRescue) SaveRescueState(ring.current);
}

bool HasFiles(const UndoRing& ring) {
  const UndoProfile* p = ring.profile;
  if (!p || !p->baseFolder) return false;
  const char* folder = p->baseFolder();
  return folder && *folder;
}

// Reads the slot's snapshot after `current` moved there; on failure `current` goes back, the
// user is told and undo is turned off.
void RestoreSlot(UndoRing& ring, int32_t previous) {
  if (HasFiles(ring)) {
    if (!ring.profile->readSnapshot(UndoSnapshotPath(ring, ring.current))) {
      ring.current = previous;
      Warn(kRestoreErrorText);
      ring.enabled = false;
    }
  }
  RecordRescue(ring);
}

std::string BackupPath() {
  const char* folder = kDesignUndoProfile.baseFolder();
  if (!folder || !*folder || !kDesignUndoProfile.backupName) return std::string();
  return std::string(folder) + kDesignUndoProfile.backupName;
}

}  // namespace

const UndoProfile kDesignUndoProfile = {
    "\\Data\\CasarixData", ".dat", "\\Data\\BackUpState.dat", kDefaultUndoCapacity, true,
    UndoSnapshotFolder,    WriteDesignSnapshot, ReadDesignSnapshot,
};

UndoRing ActiveUndoRing;

void SetUndoSnapshotFolder(const char* folder) { SnapshotFolder() = folder ? folder : ""; }
const char* UndoSnapshotFolder() { return SnapshotFolder().c_str(); }

int32_t UndoCapacity(const UndoRing& ring) {
  if (ring.capacity < 1) return 1;
  return ring.capacity > kMaxUndoCapacity ? kMaxUndoCapacity : ring.capacity;
}

int32_t CountUndoRingSpan(const UndoRing& ring, int32_t from, int32_t to) {
  int32_t capacity = UndoCapacity(ring);
  if (from < 1 || to < 1 || from > capacity || to > capacity) return 0;
  int32_t n = 1;
  while (from != to) {
    ++n;
    from = Forward(ring, from);
  }
  return n;
}

const char* UndoSnapshotPath(const UndoRing& ring, int32_t slot) {
  static std::string path;
  path.clear();
  if (!HasFiles(ring) || slot < 1) return path.c_str();
  path = std::string(ring.profile->baseFolder()) + ring.profile->snapshotStem + std::to_string(slot) +
         ring.profile->snapshotExtension;
  return path.c_str();
}

void ResetUndoRing(UndoRing& ring) {
  if (!ring.enabled) return;
  std::memset(ring.labels, 0, sizeof ring.labels);
  ring.first = ring.last = ring.current = -1;
  // The first snapshot records the design as it is: starting a history is no edit, so the
  // design's modified value stays what it was.
  DesignSettings* settings = ActiveSettings();
  const int32_t modified = settings ? settings->modified : 0;
  PushUndoState(ring, " ");
  if (settings) settings->modified = modified;
}

namespace {

// The new snapshot is written here first and compared with the current slot's.
std::string ScratchSnapshotPath(const UndoRing& ring) {
  if (!HasFiles(ring)) return std::string();
  return std::string(ring.profile->baseFolder()) + ring.profile->snapshotStem + "New" + ring.profile->snapshotExtension;
}

bool SameFileBytes(const std::string& a, const std::string& b) {
  std::string x, y;
  return casarix::ReadWholeFile(a.c_str(), x) && casarix::ReadWholeFile(b.c_str(), y) && x == y;
}

}  // namespace

bool PushUndoState(UndoRing& ring, const char* label) {
  if (ring.suppress || !ring.enabled || !label || !ActiveDesign || !ActiveSettings()) return false;
  DesignSettings* settings = ActiveSettings();
  const int32_t wasModified = settings->modified;
  // Every snapshot is written as a modified design, so that two snapshots of the same design are
  // the same bytes.
  settings->modified = 1;
  InvalidatePlanView();
  const bool firstStep = ring.first < 0 || ring.current < 1;
  std::string scratch;
  if (HasFiles(ring)) {
    scratch = ScratchSnapshotPath(ring);
    if (!ring.profile->writeSnapshot(scratch.c_str())) {
      DeleteFile(scratch.c_str());
      ring.enabled = false;
      return false;
    }
    // A writer that keeps no file (a test's sink) leaves nothing to compare or to move.
    if (GetFileAttributes(scratch.c_str()) == INVALID_FILE_ATTRIBUTES) scratch.clear();
    // A command that changed nothing records no step: it would only push a real step out of
    // the ring.
    if (!scratch.empty() && !firstStep && SameFileBytes(scratch, UndoSnapshotPath(ring, ring.current))) {
      DeleteFile(scratch.c_str());
      settings->modified = wasModified;
      return false;
    }
  }
  const int32_t first = ring.first, last = ring.last, current = ring.current;
  if (firstStep) {
    ring.first = ring.last = ring.current = 1;
  } else {
    std::snprintf(ring.labels[ring.current], kUndoLabelSize, "%s", label);
    int32_t span = CountUndoRingSpan(ring, ring.first, ring.current);
    ring.current = Forward(ring, ring.current);
    ring.last = ring.current;
    if (span >= UndoCapacity(ring)) ring.first = Forward(ring, ring.first);
  }
  if (!scratch.empty()) {
    const std::string slot = UndoSnapshotPath(ring, ring.current);
    DeleteFile(slot.c_str());
    if (!MoveFile(scratch.c_str(), slot.c_str())) {
      DeleteFile(scratch.c_str());
      ring.first = first;
      ring.last = last;
      ring.current = current;
      ring.enabled = false;
      Warn(kStoreErrorText);
      return false;
    }
  }
  RecordRescue(ring);
  return true;
}

// Undo (back) and Redo (forward): one step needs two slots between the ends it moves within.
static void StepUndoRing(UndoRing& ring, bool back) {
  if (!ring.enabled || ring.first < 1 || ring.last < 1 || ring.current < 1) return;
  int32_t span = back ? CountUndoRingSpan(ring, ring.first, ring.current) : CountUndoRingSpan(ring, ring.current, ring.last);
  if (span < 2) return;
  int32_t previous = ring.current;
  ring.current = back ? Backward(ring, ring.current) : Forward(ring, ring.current);
  RestoreSlot(ring, previous);
}

void UndoLastAction(UndoRing& ring) { StepUndoRing(ring, true); }
void RedoLastAction(UndoRing& ring) { StepUndoRing(ring, false); }

const char* UndoStepLabel(const UndoRing& ring) {
  if (!ring.enabled || CountUndoRingSpan(ring, ring.first, ring.current) < 2) return nullptr;
  return ring.labels[Backward(ring, ring.current)];
}

const char* RedoStepLabel(const UndoRing& ring) {
  if (!ring.enabled || CountUndoRingSpan(ring, ring.current, ring.last) < 2) return nullptr;
  return ring.labels[ring.current];
}

void ResetUndoRing() { ResetUndoRing(ActiveUndoRing); }
void UndoLastAction() { UndoLastAction(ActiveUndoRing); }
void RedoLastAction() { RedoLastAction(ActiveUndoRing); }
int32_t CountUndoRingSpan(int32_t from, int32_t to) { return CountUndoRingSpan(ActiveUndoRing, from, to); }

// ===================================================================== snapshots
bool WriteDesignSnapshot(const char* path) {
  Stream.writeVersion = kDesignFileVersion;
  if (!path || !*path || !ActiveDesign) return false;
  SavePendingFlag = true;
  WaitCursor wait;
  if (!StoreDesignFile(path)) {
    Warn(kStoreErrorText);
    return false;
  }
  SavePendingFlag = false;
  return true;
}

// What follows every restore, taken or not: the plant bar, the plan, the 3D model and the plan
// tab's display mask.
static void RefreshAfterRestore() {
  RefreshPlantBar();
  InvalidatePlanView();
  RebuildDesign3D();
  SelectPlanDisplayMask();
}

bool ReadDesignSnapshot(const char* path) {
  DesignRecord* design = ActiveDesign;
  if (!design || !design->settings || !path || !*path || !FindFrameWindow()) return false;
  HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return false;
  WaitCursor wait;
  ResetStreamState();
  Stream.file = file;
  bool loaded = LoadWholeFileBuffer(file);
  _lclose(file);
  Stream.file = -1;
  if (loaded) ReadDesignHeader();
  if (!loaded || Stream.overrun || SettingsBlockSize(Stream.readVersion) == 0) {
    ResetStreamState();
    return false;
  }
  if (!design->firstFloor) {
    ResetStreamState();
    Warn(kResetErrorText);
    ActiveUndoRing.enabled = false;
    return false;
  }
  char topography[sizeof design->settings->topographyFile];
  std::memcpy(topography, design->settings->topographyFile, sizeof topography);
  const float zoom = design->settings->planZoom;
  const float zoomValue = design->settings->zoomValueA;

  // The snapshot is taken only when it is whole and brings the three floors of the house.
  StagedDesign stage(design);
  bool good = ReadStagedSections(stage, kDesignFileVersion, nullptr) && CountFloors() >= 3;
  ReleaseFileBuffer();
  ResetStreamState();
  if (!good) {
    stage.Discard();
    RefreshAfterRestore();
    return false;
  }
  stage.Commit();

  DesignSettings* s = design->settings;
  s->planZoom = zoom;
  s->zoomValueA = zoomValue;
  ChooseWorkingFloorOfHouse(design);
  ApplyOperationToLayers(design->firstFloor, false, kOperationAfterRestore, nullptr);
  RedrawReadoutStrip();
  s->modified = 1;
  // The elevation pane shows what the restored objects have in common.
  GetWorkingElevationState(s, &s->elevationPane);
  ApplyEditToLayers(design->firstFloor, kOperationMergeElevation, s);
  UpdateElevationPane(&s->elevationPane);
  if (strncasecmp(topography, s->topographyFile, sizeof topography) != 0) ReadTopographyFile(s->topographyFile);
  if (IsPropertiesPaneShown())
    UpdatePropertiesPane(1);
  else
    SwitchToolGroup(CurrentToolGroup, CurrentToolGroup);
  LayoutPaletteBar(1);
  RefreshAfterRestore();
  return true;
}

bool SaveBackupState() {
  std::string path = BackupPath();
  return !path.empty() && WriteDesignSnapshot(path.c_str());
}

bool RestoreBackupState() {
  std::string path = BackupPath();
  return !path.empty() && ReadDesignSnapshot(path.c_str());
}

// ===================================================================== rescue
int32_t PendingRescueSlot() {
  int32_t slot = ReadRescueState();
  return slot >= 1 && slot <= kMaxUndoCapacity ? slot : 0;
}

bool RescuePreviousSession(bool (*createDesign)()) {
  int32_t slot = PendingRescueSlot();
  if (slot == 0 || !createDesign) return false;
  MessageBox(nullptr, LookupUiText(kRescueText), LookupUiText("Rescue Design Changes"),
             MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  ActiveUndoRing.suppress = true;
  bool created = createDesign();
  ActiveUndoRing.suppress = false;
  if (!created) return false;
  // The crashed run's slots are read before the new design's ring writes any.
  std::string path = UndoSnapshotPath(ActiveUndoRing, slot);
  bool restored = !path.empty() && ReadDesignSnapshot(path.c_str());
  if (!restored) Warn(kRescueFailedText);
  ResetUndoRing(ActiveUndoRing);
  return true;
}
