/*
 * Runs one job over all object files in a folder and its subfolders: rewriting them in an older
 * file version, making preview pictures and info files, or deleting those that use custom
 * materials. BatchConvertObjectFolder leads: it closes the open design, has a folder and options
 * chosen, then starts one of two walks. Each walk opens every object as the active model through
 * the frame's own commands, so only one is loaded at a time and the user's design must be gone
 * first. Batch carries the options in and the counts and log out, while LibrarySave holds the
 * camera side and the texts.
 */
#include "apps/shapewright/editor/batch_convert.h"

#include <cstring>
#include <fstream>
#include <string>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/editor/library_save.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/text/localisation.h"
#include "files/undo_ring.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"

// The dialog sets either the create options or the delete option, never both; the walks then
// update the counts and the failure mark.
BatchOptions Batch;

namespace {

// SendMessage returns after the frame has handled the command, so callers can look at ActiveModel
// straight afterwards. Without a frame nothing happens.
void Command(int id) {
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, id, 0);
}

bool EndsInObjectLetters(const char* name) {
  const size_t n = std::strlen(name);
  // More than four characters, so a bare ".QOB" with no name before it is passed over. Case makes
  // no difference.
  return n > 4 && strcasecmp(name + n - 3, "QOB") == 0;
}
bool IsSubfolder(const WIN32_FIND_DATA& found) {
  // Leaving out "." and ".." keeps the recursive walks from entering the same folder again without
  // end.
  return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::strcmp(found.cFileName, ".") != 0 &&
         std::strcmp(found.cFileName, "..") != 0;
}
bool IsFile(const WIN32_FIND_DATA& found) { return !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY); }

// Each entry of the folder, in the listing's order; `visit` returns false to stop.
template <typename Visit>
void ForEachEntry(const std::string& folder, Visit visit) {
  WIN32_FIND_DATA found{};
  HANDLE list = FindFirstFile((folder + "\\*.*").c_str(), &found);
  if (list == INVALID_HANDLE_VALUE) return;
  do {
    if (!visit(found)) break;
  } while (FindNextFile(list, &found));
  FindClose(list);
}

// `visit` (path, file name) for every object file of the folder and, recursively, of the folders
// below it, in the listing's order; true when the folder held any file.
template <typename Visit>
bool ForEachObjectFile(const std::string& folder, Visit visit) {
  bool heldFiles = false;
  ForEachEntry(folder, [&](const WIN32_FIND_DATA& entry) {
    // `visit` is copied into each nested call, so a visitor must keep its results outside itself,
    // as both walks do in Batch. The nested result is dropped: the return value speaks of the top
    // folder alone.
    if (IsSubfolder(entry)) ForEachObjectFile(folder + "\\" + entry.cFileName, visit);
    else if (IsFile(entry)) heldFiles = true;
    if (IsFile(entry) && EndsInObjectLetters(entry.cFileName)) visit(folder + "\\" + entry.cFileName, entry.cFileName);
    return true;
  });
  return heldFiles;
}

void Log(const std::string& line) {
  // A log that could not be opened leaves the pointer null, and the batch runs on without one.
  if (Batch.log) std::fprintf(Batch.log, "%s\n", line.c_str());
}

// The version an object file says it is in (its first four bytes, big-endian); 0 when unreadable.
int32_t FileVersionOf(const std::string& path) {
  std::ifstream in(casarix::ResolvePath(path), std::ios::binary);
  unsigned char b[4] = {};
  if (!in.read(reinterpret_cast<char*>(b), 4)) return 0;
  // Bytes 00 00 27 10 give 39 * 256 + 16 = 10000. The first byte is widened to unsigned before its
  // shift so that it cannot overflow a signed int.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]);
}

std::string SidePath(const std::string& path, const char* letters) {
  // Swaps the last three letters and keeps the dot: "Chair.qob" with "qpv" becomes "Chair.qpv".
  return path.size() > 3 ? path.substr(0, path.size() - 3) + letters : std::string();
}

// An info text as the file holds it; empty when it has none.
std::string InfoText(const std::string& info, const char* key) {
  char value[256] = "";
  // "Done" is the default handed back for a missing key, so a stored text of just that word reads
  // as none too.
  GetPrivateProfileString("Description", key, "Done", value, sizeof value, info.c_str());
  return std::strcmp(value, "Done") == 0 ? std::string() : std::string(value);
}

// The info file of a batch item: the texts it has stay; a missing name or description becomes
// the base name, missing keywords the library save's. Shipped items stay shipped: no mark of
// being made here is added.
bool WriteBatchInfo(const std::string& path, const std::string& base) {
  const std::string info = SidePath(path, "qod");
  const char* file = info.c_str();
  // Each write stands before `&& ok`, so a failed one does not keep the later ones from being
  // tried. When all three texts are already there nothing is written and the result is still true.
  bool ok = true;
  if (InfoText(info, "ObjectName").empty())
    ok = WritePrivateProfileString("Description", "ObjectName", base.c_str(), file) && ok;
  if (InfoText(info, "ObjectDescription").empty())
    ok = WritePrivateProfileString("Description", "ObjectDescription", base.c_str(), file) && ok;
  if (InfoText(info, "KeyWords").empty())
    ok = WritePrivateProfileString("Description", "KeyWords", LibrarySave.searchKeywords, file) && ok;
  return ok;
}

std::string BaseNameOf(const char* name) {
  const std::string n = name;
  return n.size() > 4 ? n.substr(0, n.size() - 4) : n;
}

bool DesignOpen() { return ActiveModel != nullptr; }

// The design of the previous object goes without the save question: it is only the file as read
// (turned for its preview at most), never the user's work.
void DiscardBatchDesign() {
  if (!DesignOpen()) return;
  ActiveModel->unsaved = 0;
  // The flag is put back after the close, so that the user's own designs are asked about as
  // before.
  const bool asked = CloseWithoutAsking;
  CloseWithoutAsking = true;
  Command(kModelCmdClose);
  CloseWithoutAsking = asked;
}

void Enable(HWND dialog, int first, int last, bool on) {
  // Both ends of the range are included, and ids without a control are skipped, so a range may
  // have gaps.
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dialog, id)) EnableWindow(c, on);
}
void FollowPreview(HWND dialog) {
  const bool on = IsDlgButtonChecked(dialog, kBatchCreatePreview) == BST_CHECKED;
  Enable(dialog, 101, 107, on);
  Enable(dialog, kBatchSmallPreview, kBatchLargePreview, on);
}
void FollowObject(HWND dialog) {
  Enable(dialog, 119, kBatchVersion10002, IsDlgButtonChecked(dialog, kBatchCreateObject) == BST_CHECKED);
}

// The folder the user chooses; empty on Cancel.
std::string ChooseFolder() {
  char display[MAX_PATH] = {};
  BROWSEINFO info{};
  info.hwndOwner = TheProgram().frame;
  info.pszDisplayName = display;
  info.lpszTitle = LookupUiText("Choose a folder from below containing object files for the batch convert.");
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  LPITEMIDLIST chosen = SHBrowseForFolder(&info);
  if (!chosen) return {};
  char path[MAX_PATH] = {};
  const bool got = SHGetPathFromIDList(chosen, path) != 0;
  // The item list belongs to the caller and is freed once its path has been read.
  ILFree(chosen);
  // A chosen item without a file system path gives an empty string, which the caller takes as
  // Cancel. Trailing separators go because the walks add their own: "C:\" becomes "C:" and is
  // listed as "C:\*.*".
  std::string folder = got ? path : "";
  while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

}  // namespace

bool FolderHasObjectFiles(const std::string& folder) {
  bool found = false;
  ForEachEntry(folder, [&](const WIN32_FIND_DATA& entry) {
    if (IsFile(entry) && EndsInObjectLetters(entry.cFileName)) found = true;
    else if (IsSubfolder(entry)) found = FolderHasObjectFiles(folder + "\\" + entry.cFileName);
    // Stops at the first object file. This also protects the result, as a later subfolder would
    // otherwise overwrite a true with its own answer.
    return !found;
  });
  return found;
}

// The controls are filled from Batch and LibrarySave and read back only on OK, so Cancel leaves
// both as they were.
INT_PTR CALLBACK BatchOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CentreDialogOnScreen(dialog);
      CheckDlgButton(dialog, kBatchCreatePreview, Batch.createPreview ? BST_CHECKED : BST_UNCHECKED);
      CheckRadioButton(dialog, kBatchSmallPreview, kBatchLargePreview,
                       Batch.smallPreview ? kBatchSmallPreview : kBatchLargePreview);
      // The flags say where the camera stands, the buttons where it looks: a camera at the top
      // looks down, and one on the left looks right.
      CheckRadioButton(dialog, kBatchLookingUp, kBatchLookingDown,
                       LibrarySave.cameraTop ? kBatchLookingDown : kBatchLookingUp);
      CheckRadioButton(dialog, kBatchLookingRight, kBatchLookingLeft,
                       LibrarySave.cameraLeft ? kBatchLookingRight : kBatchLookingLeft);
      CheckDlgButton(dialog, kBatchCreateInfo, Batch.createInfo ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(dialog, kBatchCreateObject, Batch.createObject ? BST_CHECKED : BST_UNCHECKED);
      CheckRadioButton(dialog, kBatchVersion10000, kBatchVersion10002,
                       Batch.fileVersion == kModelFileVersionOldest      ? kBatchVersion10000
                       : Batch.fileVersion == kModelFileVersionMaterials ? kBatchVersion10001
                                                                         : kBatchVersion10002);
      // These two read the check boxes, so they must come after the boxes are set.
      FollowPreview(dialog);
      FollowObject(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kBatchCreatePreview: FollowPreview(dialog); return TRUE;
        case kBatchCreateObject: FollowObject(dialog); return TRUE;
        case kBatchDeleteCustom:
          Batch.deleteCustomMaterialObjects = 1;
          // The create options have to be off, because BatchConvertObjectFolder tests them first
          // and would convert instead of delete.
          Batch.createPreview = Batch.createInfo = Batch.createObject = 0;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDOK:
          Batch.createPreview = IsDlgButtonChecked(dialog, kBatchCreatePreview) == BST_CHECKED;
          LibrarySave.cameraTop = IsDlgButtonChecked(dialog, kBatchLookingDown) == BST_CHECKED;
          LibrarySave.cameraLeft = IsDlgButtonChecked(dialog, kBatchLookingRight) == BST_CHECKED;
          Batch.smallPreview = IsDlgButtonChecked(dialog, kBatchSmallPreview) == BST_CHECKED;
          Batch.createInfo = IsDlgButtonChecked(dialog, kBatchCreateInfo) == BST_CHECKED;
          Batch.createObject = IsDlgButtonChecked(dialog, kBatchCreateObject) == BST_CHECKED;
          Batch.fileVersion = IsDlgButtonChecked(dialog, kBatchVersion10000) == BST_CHECKED ? kModelFileVersionOldest
                              : IsDlgButtonChecked(dialog, kBatchVersion10001) == BST_CHECKED
                                  ? kModelFileVersionMaterials
                                  : kModelFileVersionCurrent;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
  }
  return FALSE;
}

int ShowBatchOptionsDialog() {
  // Anything but IDOK becomes 0, so a dialog that could not be shown, for which DialogBoxParam
  // gives -1, counts as cancelled.
  return DialogBoxParam(TheProgram().resources, MAKEINTRESOURCE(kBatchOptionsDialog), TheProgram().frame,
                        BatchOptionsDialogProc, 0) == IDOK
             ? IDOK
             : 0;
}

// Reads the file into a fresh design that stays active until the next call or FinishBatch discards
// it. On false the caller must not use the active model as this object.
bool OpenObjectForBatch(const std::string& path, bool resetDisplay) {
  DiscardBatchDesign();
  DiscardSceneFaceCache();
  Command(kModelCmdNew);
  if (!ActiveModel || !CurrentModelView) return false;
  std::free(ActiveModel->filePath);
  ActiveModel->filePath = nullptr;
  if (!ReadModelObjectFile(path.c_str())) {
    // The box is modal, so the walk waits here at each unreadable file; the caption names it.
    MessageBox(TheProgram().frame, "Error opening file!", path.c_str(), MB_OK | MB_ICONWARNING);
    return false;
  }
  if (ModelSettings* s = ActiveModelSettings()) {
    // Set after the read, so these values win over whatever the new design or the file brought.
    if (resetDisplay) {
      s->Set<int16_t>(ModelField::kViewMode, 1);
      s->Set<uint8_t>(ModelCommandField::kSeeThrough, 0);
      s->Set<int16_t>(ModelField::kRenderStyle, 1);
    }
    // The centre command works on the selection, so the whole layer list is selected for it and
    // then released, leaving the object unselected for its preview.
    SetListSelectionForModeller(ActiveModel->firstLayer, kSelect, false);
    Command(kModelCmdCenterOnSelection);
    SetListSelectionForModeller(ActiveModel->firstLayer, kDeselect, false);
    RebuildLayerMenus();
  }
  if (TheProgram().frame)
    RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  return true;
}

// Leaves the user with a new empty design and an empty undo ring. The caller restores the ring's
// enabled state first, so the New command here runs under the user's own setting.
void FinishBatch() {
  DiscardBatchDesign();
  DiscardSceneFaceCache();
  Command(kModelCmdNew);
  ResetUndoRing(ModellerUndoRing);
  RebuildLayerMenus();
  if (TheProgram().frame)
    RedrawWindow(TheProgram().frame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool ConvertObjectFolder(const std::string& folder) {
  return ForEachObjectFile(folder, [](const std::string& path, const char* name) {
    ++Batch.objectsTried;
    // Read from the file before anything is rewritten, since the rewrite below goes to the same
    // path.
    const int32_t version = FileVersionOf(path);
    if (!OpenObjectForBatch(path, true)) {
      // Leaves only this object; the walk goes on with the next one.
      Batch.failure = 1;
      return;
    }
    bool acted = false;
    // Files are only taken down to an older version. One already at the chosen version or below it
    // stays untouched, as does one whose version reads as 0.
    if (Batch.createObject && Batch.fileVersion < version) {
      const int32_t active = ActiveFileVersion;
      ActiveFileVersion = Batch.fileVersion;
      const bool written = WriteModelObjectFile(path.c_str());
      // Put back whether or not the write succeeded, so that later saves do not take the batch's
      // version.
      ActiveFileVersion = active;
      if (written) {
        Log("File Version Converted: " + path);
        acted = true;
      } else {
        Batch.failure = 1;
      }
    }
    const std::string base = BaseNameOf(name);
    std::snprintf(LibrarySave.objectName, sizeof LibrarySave.objectName, "%s", base.c_str());
    std::snprintf(LibrarySave.objectDescription, sizeof LibrarySave.objectDescription, "%s", base.c_str());
    if (Batch.createPreview) {
      SetUpPreviewShot();
      // A picture that could not be written is not logged as made.
      if (CaptureScaledPreviewBitmap(SidePath(path, "qpv").c_str(), Batch.smallPreview ? 50 : 128)) {
        Log("Preview Created For: " + path);
        acted = true;
      }
    }
    if (Batch.createInfo && WriteBatchInfo(path, base)) {
      Log("Info File Created For: " + path);
      acted = true;
    }
    // An object counts once however much was made for it: a conversion, a preview and an info file
    // give three log lines, one blank line and one more in objectsDone. One that needed nothing
    // counts only as tried.
    if (acted) {
      Log("");
      ++Batch.objectsDone;
    }
  });
}

bool DeleteCustomMaterialObjects(const std::string& folder) {
  return ForEachObjectFile(folder, [](const std::string& path, const char*) {
    // Opening the object raises this flag, so it is cleared each time; left over from the object
    // before, it would get this one deleted. An object that cannot be opened is kept.
    CustomMaterialSeenFlag = false;
    if (!OpenObjectForBatch(path, true) || !CustomMaterialSeenFlag) return;
    ++Batch.objectsDone;
    // DeleteFile does not use the recycle bin, and no question comes before it. Side files need
    // not exist; the call then merely fails.
    for (const char* letters : {"QOB", "QPV", "QOD", "KSP"}) DeleteFile(SidePath(path, letters).c_str());
  });
}

// True once the batch has gone past the options dialog, even if nothing was ticked; false when
// there is no frame or the user backs out on the way.
bool BatchConvertObjectFolder() {
  HWND frame = TheProgram().frame;
  if (!frame) return false;
  // The open design goes first, with the question when it holds unsaved work.
  if (DesignOpen()) {
    Command(kModelCmdClose);
    // Still open after the close command means that it was not let go, so the batch ends before
    // touching any file.
    if (DesignOpen()) return false;
  }
  std::string folder;
  for (;;) {
    folder = ChooseFolder();
    if (folder.empty()) return false;
    if (FolderHasObjectFiles(folder)) break;
    MessageBox(frame, "No Shapewright object files (.QOB) were found in this directory.", MessageCaption.c_str(),
               MB_OK);
  }
  // The dialog's OK does not touch the delete option, so one left from an earlier batch must be
  // cleared here. Preview size and file version keep their last values.
  Batch.createPreview = Batch.createInfo = Batch.createObject = Batch.deleteCustomMaterialObjects = 0;
  if (ShowBatchOptionsDialog() != IDOK) return false;
  if (Batch.log) std::fclose(Batch.log);
  // Mode "w" replaces the log of the batch before.
  Batch.log = std::fopen(casarix::ResolvePathForWriting(TheProgram().folder + "\\BatchConvertLog.txt").c_str(), "w");
  const bool undoWas = ModellerUndoRing.enabled;
  ModellerUndoRing.enabled = false;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (Batch.createPreview || Batch.createObject || Batch.createInfo) {
    Batch.objectsTried = Batch.objectsDone = 0;
    Batch.failure = 0;
    ConvertObjectFolder(folder);
    // Undo, the design and the cursor are restored before the message box, so the user reads the
    // result in a normal frame. The same lines near the end serve the case where neither branch
    // ran.
    ModellerUndoRing.enabled = undoWas;
    FinishBatch();
    SetCursor(previous);
    if (Batch.objectsTried > 0) {
      char text[128];
      // One failure replaces the count: with ten objects and one unreadable, the nine that were
      // converted are not mentioned.
      if (Batch.failure) std::snprintf(text, sizeof text, "One or more Shapewright objects could not be converted.");
      else std::snprintf(text, sizeof text, "%d Shapewright objects converted.", Batch.objectsDone);
      MessageBox(frame, text, MessageCaption.c_str(), MB_OK);
    }
  } else if (Batch.deleteCustomMaterialObjects) {
    Batch.objectsDone = 0;
    DeleteCustomMaterialObjects(folder);
    ModellerUndoRing.enabled = undoWas;
    FinishBatch();
    SetCursor(previous);
    char text[128];
    std::snprintf(text, sizeof text, "%d Shapewright objects deleted.", Batch.objectsDone);
    MessageBox(frame, text, MessageCaption.c_str(), MB_OK);
  }
  ModellerUndoRing.enabled = undoWas;
  SetCursor(previous);
  if (Batch.log) std::fclose(Batch.log);
  // Cleared after closing, so the next batch does not close the same file again and Log stays
  // quiet in between.
  Batch.log = nullptr;
  return true;
}
