#include "apps/shapewright/files/model_undo.h"

#include <string>
#include <system_error>
#include <filesystem>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "core/text/localisation.h"
#include "core/program/model_events.h"
#include "files/undo_ring.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"

namespace {

// The "Data" folder the snapshots went to when the modeller had to make it (empty: it was there).
std::filesystem::path MadeSnapshotFolder;

// The program folder, with its "Data" folder made when missing; empty: no files are kept.
const char* SnapshotBase() {
  static std::string folder;
  folder = casarix::GetProgramFolder();
  if (!folder.empty()) {
    std::error_code error;
    const std::filesystem::path data = casarix::ResolvePathForWriting(folder + "\\Data");
    if (!std::filesystem::exists(data, error) && std::filesystem::create_directories(data, error))
      MadeSnapshotFolder = data;
  }
  return folder.c_str();
}

bool HasModel() { return ActiveModel && ActiveModel->settings; }

// Shows the wait cursor for its life.
struct WaitCursor {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~WaitCursor() { SetCursor(previous); }
};

}  // namespace

void (*ModelSnapshotRestored)() = nullptr;

const UndoProfile kModellerUndoProfile = [] {
  UndoProfile p{"\\Data\\ShapewrightData", ".dat", "", kMaxUndoCapacity, false, SnapshotBase, StoreModelUndoSnapshot,
                RestoreModelUndoSnapshot};
  p.hasDesign = HasModel;
  p.skipsUnchangedSteps = false;
  p.changedFlag = &OperationChangedFlag;
  return p;
}();

UndoRing ModellerUndoRing = [] {
  UndoRing ring;
  ring.profile = &kModellerUndoProfile;
  ring.capacity = kMaxUndoCapacity;
  return ring;
}();

// Every recorded step, undo and redo leaves the design other than its file.
void PushUndoStateForModeller(const char* label) {
  // A recorded step changed the model: the 3D view's faces are made again.
  SceneRebuildFlag = 1;
  // Changed, whether or not the ring keeps the step.
  if (ActiveModel) ActiveModel->asHandedOver = 0;
  if (PushUndoState(ModellerUndoRing, label) && ActiveModel) ActiveModel->unsaved = 1;
}
void UndoLastActionForModeller() {
  const int32_t before = ModellerUndoRing.current;
  UndoLastAction(ModellerUndoRing);
  if (ModellerUndoRing.current != before && ActiveModel) ActiveModel->unsaved = 1, ActiveModel->asHandedOver = 0;
}
void RedoLastActionForModeller() {
  const int32_t before = ModellerUndoRing.current;
  RedoLastAction(ModellerUndoRing);
  if (ModellerUndoRing.current != before && ActiveModel) ActiveModel->unsaved = 1, ActiveModel->asHandedOver = 0;
}

void RemoveModellerUndoSnapshots() {
  RemoveUndoSnapshots(ModellerUndoRing);
  std::error_code error;
  if (!MadeSnapshotFolder.empty() && std::filesystem::is_empty(MadeSnapshotFolder, error))
    std::filesystem::remove(MadeSnapshotFolder, error);
  MadeSnapshotFolder.clear();
}

bool StoreModelUndoSnapshot(const char* path) {
  bool written = false;
  {
    WaitCursor wait;
    written = WriteModelSnapshotFile(path);
  }
  if (!written) {
    ShowUndoWarning(kUndoStoreErrorText);
    ModellerUndoRing.enabled = false;
  }
  return written;
}

bool RestoreModelUndoSnapshot(const char* path) {
  if (!ActiveModel || !path || !*path) return false;
  MergeReadFlag = false;
  HFILE probe = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (probe == HFILE_ERROR) return false;
  _lclose(probe);
  if (!ActiveModel->firstLayer) {
    ShowUndoWarning(kUndoResetErrorText);
    ModellerUndoRing.enabled = false;
    return false;
  }
  bool read = false;
  {
    WaitCursor wait;
    read = ReadModelSnapshotFile(path);
  }
  if (read) SceneRebuildFlag = 1;
  if (read && ModelSnapshotRestored) ModelSnapshotRestored();
  return read;
}
