#include "apps/carcassa/files/cabinet_files.h"

#include "platform/base/paths.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "apps/carcassa/files/cabinet_export.h"
#include "apps/carcassa/model/cabinet_pieces.h"
#include "apps/carcassa/model/cabinet_state.h"
#include "apps/carcassa/files/editor_requests.h"
#include "core/kinds/cabinet_record.h"
#include "core/records/design.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/selection.h"
#include "files/cabinet_file.h"
#include "files/object_exchange_file.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"
#include "shell/frame_commands.h"
#include "plan/plan_canvas.h"
#include "platform/base/msgbox.h"
#include "platform/ui/ui.h"

int16_t CabinetDesignCounter = 1;
std::string CabinetExportPath;

namespace {

// Shows the wait cursor for its life.
struct WaitCursor {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ~WaitCursor() { SetCursor(previous); }
};

HWND DesignWindow() { return ActivePlanCanvas ? GetParent(ActivePlanCanvas) : nullptr; }

bool EndsWith(const char* path, const char* extension) {
  const size_t n = path ? std::strlen(path) : 0, m = std::strlen(extension);
  return n >= m && strcasecmp(path + n - m, extension) == 0;
}

void NextDesignNumber() { CabinetDesignCounter = CabinetDesignCounter >= 99 ? 1 : CabinetDesignCounter + 1; }

// The save dialog with the suggestion; true with the chosen path.
bool AskPath(HWND frame, bool objectFile, const std::string& suggestion, std::string* path) {
  char file[kFileDialogBufferSize] = {}, title[kFileDialogBufferSize] = {};
  std::snprintf(file, sizeof file, "%s", suggestion.c_str());
  if (objectFile) SetupObjectFileDialogForCabinet(frame);
  else SetupCabinetFileDialog(frame);
  if (!ShowSaveFileDialog(frame, file, title)) return false;
  *path = file;
  return true;
}

}  // namespace

// The engine's dialog preparations: their filters, default extensions and buffers are Carcassa's.
void SetupCabinetFileDialog(HWND frame) { PrepareCabinetFileDialog(frame); }
// The export writes object files alone: no custom model files among them.
void SetupObjectFileDialogForCabinet(HWND frame) { PrepareObjectFileDialog(frame, "Tarvo 3D Object (*.QOB)"); }

bool CabinetExists() {
  return (TheCabinetRecord && GetCabinetField(*TheCabinetRecord, CabinetInt::cabinetType) != kNoCabinet) ||
         FindCabinetGroup() != nullptr;
}

std::string SuggestedCabinetName(const char* pattern) {
  char name[64];
  std::snprintf(name, sizeof name, LookupUiText(pattern), static_cast<int>(CabinetDesignCounter));
  return name;
}

bool WriteCabinetFile(const char* given) {
  if (!ActiveDesign) return false;
  // Without a path the cabinet goes to the file beside the program that carries it back.
  const std::string fallback = TheProgram().folder + "\\Carcassa.TMP";
  const char* path = given && *given ? given : fallback.c_str();
  if (ObjectRecord* group = FindCabinetGroup(); group && group->kindData) {
    CabinetRecord record{};
    std::memcpy(&record, group->kindData, sizeof record);
    return WriteCabinetFileOf(path, record, group->elevation, group->firstChild);
  }
  LayerRecord* floor = CabinetPieceFloor();
  if (!TheCabinetRecord || !floor) return false;
  return WriteCabinetFileOf(path, *TheCabinetRecord,
                            GetCabinetField(*TheCabinetRecord, CabinetFloat::cabinetElevation), floor->firstObject);
}

bool OpenCabinetCommand(HWND frame, bool* read) {
  if (read) *read = false;
  if (!ActiveDesign) return false;
  if (CabinetExists()) {
    const int answer = MessageBox(frame, LookupUiText("Save changes to Cabinet before closing?"),
                                  LookupUiText("Open Existing Cabinet..."), MB_YESNOCANCEL);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES && !SaveCabinetCommand(frame, false)) return false;
  }
  char file[kFileDialogBufferSize] = "*.QCA;", title[kFileDialogBufferSize] = {};
  SetupCabinetFileDialog(frame);
  if (!ShowOpenFileDialog(frame, file, title)) return true;
  bool taken = false;
  {
    WaitCursor wait;
    taken = LoadCabinetFile(file);
  }
  if (read) *read = taken;
  // The design takes the file's name only once the file was read: a refused file is never the
  // one Save writes to.
  if (!taken) {
    MessageBeep(0);
    return true;
  }
  if (HWND window = DesignWindow()) SetWindowText(window, title);
  SetDesignFilePath(ActiveDesign, file);
  // The side panel shows the cabinet read, not the one before it.
  RefreshCabinetPanel();
  return true;
}

bool SaveCabinetCommand(HWND frame, bool saveAs) {
  if (!ActiveDesign) return false;
  const char* name = ActiveDesign->filePath;
  // Save writes only to a cabinet file's name; any other (an object file's), and one Save does
  // not write where it is (a file of the install, one the user may not write), asks for one.
  if (!saveAs && CabinetExists() && name && *name && EndsWith(name, ".QCA") && casarix::SavesWhereItIs(name)) {
    WaitCursor wait;
    if (WriteCabinetFile(name)) return true;
    MessageBeep(0);
    return false;
  }
  if (!CabinetExists()) {
    MessageBox(frame, LookupUiText("There is no cabinet to save!"), LookupUiText("Save As..."), MB_OK);
    return false;
  }
  const bool named = name && *name && EndsWith(name, ".QCA");
  std::string path;
  if (!AskPath(frame, false, named ? std::string(name) : SuggestedCabinetName("Design%d.QCA"), &path)) return false;
  // The design takes the new name only once the file is written: a save that failed leaves the
  // title, the name Save writes to and the next suggestion as they were.
  {
    WaitCursor wait;
    if (!WriteCabinetFile(path.c_str())) {
      MessageBeep(0);
      return false;
    }
  }
  if (!named) NextDesignNumber();
  if (HWND window = DesignWindow()) SetWindowText(window, FileTitleOf(path.c_str()));
  SetDesignFilePath(ActiveDesign, path.c_str());
  return true;
}

bool ExportCabinetCommand(HWND frame) {
  if (!ActiveDesign || !CabinetExists()) return true;
  const char* name = ActiveDesign->filePath;
  const bool named = name && *name;
  std::string path;
  if (!AskPath(frame, true, SuggestedCabinetName("Design%d.QOB"), &path)) return true;
  if (!named) NextDesignNumber();
  // The export's path is its own: the design keeps its cabinet file's name.
  CabinetExportPath = path;
  WaitCursor wait;
  if (!ExportCabinetObjectFile(path.c_str())) MessageBeep(0);
  return true;
}

bool WriteHandBackCabinetFile() {
  if (!ActiveDesign || !CabinetExists()) return true;
  // The cabinet file goes beside the program, never over the exchange file (Casarix reads that
  // one as an exchange file).
  WaitCursor wait;
  if (!WriteCabinetFile("")) MessageBeep(0);
  return true;
}
