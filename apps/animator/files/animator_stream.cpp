#include "apps/animator/files/animator_stream.h"
#include "shell/tool_buttons.h"
#include "shell/elevation_pane.h"

#include <cstring>

#include "apps/animator/files/frame_requests.h"
#include "apps/animator/model/dadaraza_profile.h"
#include "apps/animator/model/frame_plan.h"
#include "apps/animator/files/handed_design.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "files/copy_paste.h"
#include "plan/symbol_sets.h"
#include "services/file_dialogs.h"
#include "files/design_file.h"
#include "files/design_stream.h"
#include "files/object_records.h"
#include "plan/plan_canvas.h"
#include "services/view3d_window.h"

void WriteObjectTreeForDadaraza(ObjectRecord* object) {
  AsAnimator animator;
  const bool dialect = Stream.programDialect;
  Stream.programDialect = true;
  WriteObjectRecord(object);
  Stream.programDialect = dialect;
}

void WriteFloorsAndObjectsForDadaraza(bool pathsOnly) {
  AsAnimator animator;
  WriteFloorsAndObjectsInDialect(pathsOnly);
}

bool WriteDadarazaSnapshot(const char* path) {
  AsAnimator animator;
  return WriteSnapshotFile(path);
}

bool ReadDadarazaSnapshot(const char* path) {
  if (!ActivePlanCanvas) return false;
  AsAnimator animator;
  std::string objects;
  const bool read = ReadSnapshotFile(path, &objects);
  // The design's own objects come back as the step had them, when they differ from the design's.
  const bool objectsBack = read && !objects.empty() && objects != DesignObjectsImage() && RestoreDesignObjects(objects);
  // The floor commands' "working floor only" follows the floors the step shows.
  if (read) {
    bool allShown = true;
    for (const char* name : {"First Floor", "Second Floor", "Third Floor"})
      if (const LayerRecord* floor = FindLayerByName(name)) allShown = allShown && floor->shown;
    WorkingFloorOnly = allShown ? 0 : 1;
  }
  InvalidatePlanView();
  if (objectsBack) RebuildView3DIfVisible();
  RequestViewRedraw();
  RefreshExportPanel();
  // The elevation pane shows what the step taken back or made again left.
  RefreshElevationState();
  return read;
}

// ===================================================================== animation path files

bool WritePathFile(const char* path) {
  if (!ActiveDesign) return false;
  AsAnimator animator;
  if (WritePathStreamFile(path)) return true;
  // The animator has no Save As: the user is told to choose another place in the same dialog.
  MessageBox(nullptr,
             LookupUiText("An error was encountered while attempting to save this file.  Make sure this file's "
                          "attributes are not set to Read Only, and that the file location is not located on a "
                          "Read Only device.\n\nSave the animation paths again under another name or in a "
                          "different location."),
             LookupUiText("File Save Error"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return false;
}

bool ReadPathFile(const char* path) {
  if (!ActiveDesign || !ActivePlanCanvas || !path || !*path) return false;
  AsAnimator animator;
  // The file is read and checked first: the question comes only for one whose paths would come
  // in, and a damaged one is refused before anything is asked.
  const auto refused = [](DialectFileRead read) {
    if (read == DialectFileRead::Damaged)
      MessageBox(nullptr, LookupUiText("This file has been damaged, or was not created by Tarvo! Davurezi."),
                 LookupUiText("File Error - Unrecognized Format"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
    return read != DialectFileRead::Read;
  };
  if (refused(CheckPathStreamFile(path))) return false;
  bool replace = false;
  if (CountAnimationPaths(false, false, false, nullptr) > 0)
    replace = MessageBox(nullptr, LookupUiText("Would you like to replace existing animation paths?"),
                         LookupUiText(ProgramTitle), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
  if (refused(ReadPathStreamFile(path, replace))) return false;
  // Joined paths follow the design's own in play order, numbered again from 0 without gaps.
  ActivePathsInPlayOrder();
  InvalidatePlanView();
  RequestViewRedraw();
  RefreshExportPanel();
  return true;
}

void PreparePathFileDialog(HWND owner) { PrepareFileDialog(owner, "Tarvo Animation Paths (*.QAP)", "QAP", false); }

// ===================================================================== the copy buffer

void CopySelectionToClipboard() {
  AsAnimator animator;
  CopySelectionToStream();
}

void CutSelectionToClipboard() {
  AsAnimator animator;
  CutSelectionToStream();
}

void PasteFromClipboardForDadaraza() {
  AsAnimator animator;
  PasteFromStream();
}

// ===================================================================== design files

bool OpenDesignFileForDadaraza(const char* path) {
  if (!ActiveDesign || !ActivePlanCanvas || !path) return false;
  AsAnimator animator;
  if (!ReadDesignFile(path)) return false;
  // The plan's first colour of the oldest files, a pure green, is the animator's olive.
  if (DesignSettings* s = ActiveSettings()) {
    uint16_t colour[3];
    std::memcpy(colour, reinterpret_cast<const uint8_t*>(s) + 114, sizeof colour);
    if (colour[0] == 0 && colour[1] == 192 && colour[2] == 0) {
      const uint16_t olive[3] = {24415, 36751, 12079};
      std::memcpy(reinterpret_cast<uint8_t*>(s) + 114, olive, sizeof olive);
    }
  }
  return true;
}

// ===================================================================== dialogs, bytes and symbols

BOOL ShowOpenFileDialogForDadaraza(HWND owner, char* file, char* title) {
  return ShowOpenExistingFileDialog(owner, file, title);
}

void PrepareVideoFileDialog(HWND owner) {
  PrepareFileDialog(owner, "Video Files (*.avi)", "avi", false);
  FileDialogRecord.lpstrTitle = LookupUiText("Open AVI File");
}

bool ReadStreamBytesForDadaraza(void* buffer, int32_t count) { return ReadStreamBytes(buffer, count); }

void LoadSymbolSet2DForDadaraza() {
  AsAnimator animator;
  LoadSymbolSet2D();
}

void LoadSymbolSet3DForDadaraza() {
  AsAnimator animator;
  LoadSymbolSet3D();
}
