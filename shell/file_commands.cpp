// The file commands that open, save and close designs, and the open sequence that every command
// opening a design by path shares.
#include <cmath>
#include <cstdio>
#include "core/kinds/cabinet_record.h"
#include "core/program/profile/frame.h"
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include <strings.h>

#include "core/program/model_events.h"
#include "core/records/design.h"
#include "core/records/duplicate.h"
#include "core/records/layer.h"
#include "core/text/localisation.h"
#include "core/records/selection.h"
#include "core/records/group.h"
#include "core/geometry/plan_zoom.h"
#include "core/geometry/transforms.h"
#include "files/cabinet_file.h"
#include "files/custom_model_file.h"
#include "files/design_file.h"
#include "files/exchange_file.h"
#include "files/object_records.h"
#include "files/object_exchange_file.h"
#include "files/undo_push.h"
#include "plan/plan_view.h"
#include "services/file_dialogs.h"
#include "files/undo_ring.h"
#include "library/plant_bar.h"
#include "plan/plan_canvas.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/process.h"
#include "platform/ui/cursor.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/ui.h"
#include "plan/dxf_export.h"
#include "tools/dxf_binary_import.h"
#include "shell/design_file_open.h"
#include "shell/design_window.h"
#include "shell/frame.h"
#include "shell/frame_commands.h"
#include "shell/plan_tabs.h"
#include "shell/printing.h"
#include "services/preferences.h"
#include "core/program/program_identity.h"
#include "shell/readout_strip.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "services/status_bar.h"
#include "services/view3d_window.h"
#include "view3d/design_model.h"
#include "view3d/render_items.h"
#include "view3d/vrml_export.h"
#include "services/view_services.h"
#include "window3d/print_export_services.h"

namespace {

constexpr const char* kUnableToOpen = "Unable to open file: %s.\r\n\r\nPlease check that the file exists and try again.";
constexpr const char* kFolderIsNoDesign =
    "%s is a folder, not a design.\r\n\r\nPlease name a design file (.QRO, .QSH or .QDV).";
constexpr const char* kClearRecentQuestion =
    "Are you sure you want to remove all entries from the Recent Designs list?";

// The dispatcher's two name buffers, shared by its file dialogs.
char g_fullPath[512];
char g_fileTitle[512];
std::string g_lastOpen;

// A plan coordinate rounded to a device unit as the canvas takes it; one that is no number or
// beyond the device range stops at the range's end.
LONG ToDeviceUnit(float v) {
  if (std::isnan(v)) return 0;
  const float rounded = v + 0.5f;
  if (rounded >= 2.0e9f) return LONG(2000000000);
  if (rounded <= -2.0e9f) return LONG(-2000000000);
  return LONG(rounded);
}

void ClearNameBuffers() {
  g_fullPath[0] = 0;
  g_fileTitle[0] = 0;
}

HWND ActiveDesignWindow() {
  return MdiClientWindow ? (HWND)SendMessage(MdiClientWindow, WM_MDIGETACTIVE, 0, 0) : nullptr;
}

class WaitCursor {
 public:
  WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
  ~WaitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// A 3D view that is the program's whole picture stays up: hidden, it would only mark its rebuilds
// pending and keep the old design's model.
void HideViewFrame() {
  if (ViewFrameWindow && !CurrentFrameProfile().viewFillsFrame) ShowWindow(ViewFrameWindow, SW_HIDE);
}

// The program's own step once an opened design is shown; false when it refused the design.
bool DesignOpenedStepAccepts() {
  bool (*step)() = CurrentFrameProfile().afterDesignOpened;
  return !step || step();
}

// The start-up's window is reused for the first design opened: it is the only untitled window
// ever made, its three floors are still empty and nothing in it was changed (replacing it must
// not lose a change). Floors are taken by their place.
bool StartUpWindowIsUnused() {
  if (!ActiveDesign || !ActivePlanCanvas || UntitledCounter != 2) return false;
  if (ActiveDesign->settings && ActiveDesign->settings->modified) return false;
  for (int position = 0; position < 3; ++position) {
    const LayerRecord* floor = LayerAtPosition(position);
    if (!floor || floor->firstObject) return false;
  }
  return true;
}

// The rescue marker says "ended normally" only once every design window has closed (the frame
// does that): a design window that refuses to close keeps its rescue.
bool Exit(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  PostMessage(frame, WM_CLOSE, 0, 0);
  return true;
}

bool NewDesign(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  CreateNewDesignWindow();
  return true;
}

bool OpenWithDialog(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  HideViewFrame();
  PrepareDesignFileDialog(frame);
  std::snprintf(g_fullPath, sizeof g_fullPath, "%s", "*.QRO;*.QDV;*.QSH");
  g_fileTitle[0] = 0;
  if (!ShowOpenFileDialog(frame, g_fullPath, g_fileTitle)) return true;
  OpenDesignByPath(frame, g_fullPath, OpenSource::OpenDialog);
  SetWorkingDirectoryToProgram();
  return true;
}

bool OpenPath(HWND frame, const FrameCommandContext&, WPARAM, LPARAM lParam) {
  const char* path = lParam ? reinterpret_cast<const char*>(lParam) : "";
  g_lastOpen = path;
  HideViewFrame();
  std::snprintf(g_fullPath, sizeof g_fullPath, "%s", path);
  std::snprintf(g_fileTitle, sizeof g_fileTitle, "%s", path);
  // A path named on the command line or by a second start that is no design file is said so.
  if (*path && CheckFileOpens(path)) OpenDesignByPath(frame, g_lastOpen.c_str(), OpenSource::Path);
  return true;
}

// The 3D model as a VRML file (5370), under the name the Save dialog gave.
bool ExportVrml(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActiveDesign) return true;
  PrepareVrmlFileDialog(frame);
  ProposeFilePath(g_fullPath, kShortFileDialogBufferSize, LookupUiText("Untitled.WRL"));
  g_fileTitle[0] = 0;
  if (!ShowExportVrmlDialog(frame, g_fullPath, g_fileTitle)) return true;
  {
    WaitCursor wait;
    ExportVrmlFile(g_fullPath);
  }
  SetWorkingDirectoryToProgram();
  return true;
}

// File > Print 3D Vivascope...: the print and export options of the 3D image, for printing.
bool Print3D(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowPrintExportOptionsDialog(1);
  return true;
}

// The printer set-up (8): the page size of the printer chosen is kept for printing.
bool PrintSetup(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  ShowPrintSetupDialog(TheProgram().instance, frame);
  InvalidatePlanView();
  return true;
}

// A DXF-extracted entity file comes into the working floor (5097).
bool ImportEntities(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  RunDxfBinaryImportCommand();
  return true;
}

// The plan as a DXF file, flat (5095) or with depth (5211).
bool ExportDxf(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  RunDxfExportCommand(LOWORD(wParam) == kCmdFileExport3dDxf);
  return true;
}

// An add-on exchange file opens into a new design window.
bool OpenExchange(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  HideViewFrame();
  PrepareExchangeFileDialog(frame);
  std::snprintf(g_fullPath, sizeof g_fullPath, "%s", "*.QXF");
  g_fileTitle[0] = 0;
  if (!ShowOpenFileDialog(frame, g_fullPath, g_fileTitle)) return true;
  OpenDesignByPath(frame, g_fullPath, OpenSource::ExchangeFile);
  SetWorkingDirectoryToProgram();
  return true;
}

// The design written as an add-on exchange file at version 8000, for any tool to read.
bool ExportExchange(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  DesignRecord* design = ActiveDesign;
  if (!design || !ActivePlanCanvas) return true;
  PrepareExchangeFileDialog(frame);
  char name[64];
  std::snprintf(name, sizeof name, LookupUiText("Design%d.QXF"), (int)SaveAsCounter);
  ProposeFilePath(g_fullPath, sizeof g_fullPath, name);
  g_fileTitle[0] = 0;
  if (!ShowSaveFileDialog(frame, g_fullPath, g_fileTitle)) {
    SaveCancelled = 1;
    return true;
  }
  SaveCancelled = 0;
  if (++SaveAsCounter > 99) SaveAsCounter = 1;
  bool written;
  {
    WaitCursor wait;
    written = WriteExchangeFile(g_fullPath, kExportToolId, 8000, 8000);
  }
  if (!written) MessageBeep(0);
  SetWorkingDirectoryToProgram();
  return true;
}

bool CloseDesign(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  HWND child = ActiveDesignWindow();
  if (child && SendMessage(child, WM_QUERYENDSESSION, 0, 0)) SendMessage(MdiClientWindow, WM_MDIDESTROY, (WPARAM)child, 0);
  return true;
}

bool SaveDesignAs(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  DesignRecord* design = ActiveDesign;
  if (!design || !ActivePlanCanvas) return true;
  PrepareSaveDesignDialog(frame);
  const bool hadPath = design->filePath && *design->filePath;
  if (hadPath) {
    std::snprintf(g_fullPath, sizeof g_fullPath, "%s", design->filePath);
  } else {
    char name[64];
    std::snprintf(name, sizeof name, LookupUiText("Design%d.QRO"), (int)SaveAsCounter);
    ProposeFilePath(g_fullPath, sizeof g_fullPath, name);  // in the user's documents folder
  }
  g_fileTitle[0] = 0;
  if (!ShowSaveFileDialog(frame, g_fullPath, g_fileTitle)) {
    SaveCancelled = 1;
    return true;
  }
  SaveCancelled = 0;
  bool written;
  {
    WaitCursor wait;
    written = WriteDesignFile(g_fullPath);
  }
  if (written) {
    // Only a file that was written names the design: after a failed save it keeps its old name
    // and path, and Save writes there again.
    if (!hadPath && ++SaveAsCounter > 99) SaveAsCounter = 1;
    if (HWND window = GetParent(ActivePlanCanvas)) SetWindowText(window, FileTitleOf(g_fullPath));
    SetDesignFilePath(design, g_fullPath);
    AddRecentDesign(g_fullPath);
  } else {
    // Not saved: a window closing after this save keeps its design.
    SaveCancelled = 1;
    MessageBeep(0);
  }
  SetWorkingDirectoryToProgram();
  return true;
}

bool SaveDesign(HWND frame, const FrameCommandContext& context, WPARAM wParam, LPARAM lParam) {
  DesignRecord* design = ActiveDesign;
  if (!design) return true;
  // A design never saved, or one whose file Save does not write where it is (a design shipped
  // with the program, a file the user may not write), is saved under a name the user chooses.
  if (!design->filePath || !*design->filePath || !casarix::SavesWhereItIs(design->filePath))
    return SaveDesignAs(frame, context, wParam, lParam);
  SaveCancelled = 0;
  bool written;
  {
    WaitCursor wait;
    written = WriteDesignFile(design->filePath);
  }
  if (!written) {
    SaveCancelled = 1;
    MessageBeep(0);
  }
  return true;
}

bool CloseAll(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (CloseAllDesignWindows()) SaveRescueStateFor(ActiveUndoRing, -1);
  return true;
}

// A second start of the program handed its file over through the preferences. A program that
// runs as many instances as are started takes no other program's file.
bool OpenForSecondInstance(HWND frame, const FrameCommandContext&, WPARAM, LPARAM lParam) {
  if (!CurrentFrameProfile().singleInstance) return true;
  HideViewFrame();
  if ((uint32_t)lParam != InstanceFamilyNumber()) return true;
  char path[512];
  ReadHandOverPath(path, sizeof path);
  if (std::strcmp(path, "empty") == 0) return true;
  g_lastOpen = path;
  const bool opened = CheckFileOpens(path) && OpenDesignByPath(frame, g_lastOpen.c_str(), OpenSource::SecondInstance);
  if (opened && !IsZoomed(frame)) ShowWindow(frame, SW_RESTORE);
  SaveHandOverPath("empty");
  return true;
}

// The design named on the command line (the start-up line), read into a new design; a program
// whose start-up opens with this command has just made that design.
bool OpenStartupDesign(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (CurrentFrameProfile().startupOpenCommand != kCmdFileOpenStartupDesign) SendFrameCommand(frame, kCmdFileNew);
  DesignRecord* design = ActiveDesign;
  if (!ActivePlanCanvas || !design) return true;
  SetWindowText(GetParent(ActivePlanCanvas), "");
  SetDesignFilePath(design, LookupUiText(ProgramTitle));
  bool read = false;
  if (CheckFileOpens(StartupCommandLine)) {
    WaitCursor wait;
    read = OpenDesignFileWithNotice(StartupCommandLine);
  }
  if (!read) {
    // The reader or the check has said what was wrong; the empty design stays.
    ClearNameBuffers();
    MessageBeep(0);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return true;
  }
  RefreshAfterDesignOpened(false, StartupCommandLine);  // deselects every object too
  if (!DesignOpenedStepAccepts()) {
    ClearNameBuffers();
    MessageBeep(0);
    return true;
  }
  // A 3D view already on screen shows the design once the plan does, unless a step has built it
  // already.
  if (Design3DRebuildPending && ViewFrameWindow && IsWindowVisible(ViewFrameWindow))
    RunWhenPlanDrawn(RebuildPendingDesign3D);
  return true;
}

bool OpenRecent(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  char path[512] = "";
  if (!GetRecentDesign(LOWORD(wParam) - kFirstRecentCommand, path) || strcasecmp(path, kEmptyRecentSlot) == 0) {
    SendFrameCommand(frame, kCmdFileOpen);
    return true;
  }
  if (CheckFileOpens(path)) OpenDesignByPath(frame, path, OpenSource::RecentList);
  return true;
}

bool ClearRecent(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  if (TheProgram().folder.empty()) return true;
  if (MessageBox(nullptr, LookupUiText(kClearRecentQuestion), LookupUiText(ProgramTitle),
                 MB_YESNOCANCEL | MB_ICONQUESTION | MB_TASKMODAL) == IDYES) {
    ClearRecentDesigns();
    BuildRecentDesignsMenu();
  }
  return true;
}

constexpr const char* kPrintManagerCaption = "Print Manager Cannot Open";
constexpr const char* kPrintManagerText =
    "An error occurred while attempting to print.  Please make sure your software was properly installed and enough "
    "memory is available.";
constexpr const char* kScalekitCaption = "Scalekit Cannot Open";
constexpr const char* kScalekitWriteText = "An error occurred while writing the design file for use with Scalekit.";
constexpr const char* kScalekitStartText =
    "An error was detected while opening Scalekit.  Please make sure your software was properly installed and "
    "enough memory is available.";
constexpr size_t kMaxCommandLine = 1189;

// A file handed to another program of the suite, named as it lies on the disk (in the line's
// own character set).
std::string HandedOverPath(const std::string& programPath) {
  return casarix::Utf8ToCp1252(casarix::ResolvePathForWriting(programPath));
}

// Starts a companion program from the program folder; a failed start is told with the caption
// and text given.
void StartCompanion(const std::string& line, const char* caption, const char* text) {
  SetWorkingDirectoryToProgram();
  if (WinExec(line.c_str(), SW_SHOWNORMAL) < 32) MessageBox(nullptr, LookupUiText(text), LookupUiText(caption), MB_OK);
}

// A temporary copy of the design for a companion program: writing it must not make the design
// look saved.
bool WriteDesignCopy(const std::string& path) {
  DesignSettings* settings = ActiveSettings();
  const int32_t modified = settings ? settings->modified : 0;
  bool written;
  {
    WaitCursor wait;
    written = WriteDesignFile(path.c_str());
  }
  if (settings) settings->modified = modified;
  return written;
}

bool WritePrintFile(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (!ActiveDesign || !ActivePlanCanvas || TheProgram().folder.empty() || !context.settings) return true;
  if (!WriteDesignCopy(TheProgram().folder + "\\PRINT.TMP")) MessageBeep(0);
  return true;
}

// Printing is the outside print manager's: it gets the print file and the mode character (2 to
// fit the page, 3 to scale) right behind the file's name.
bool PrintHandOver(HWND frame, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  if (TheProgram().folder.empty() || !ActiveDesign) return true;
  DeselectAll();
  SendFrameCommand(frame, kCmdFileWritePrintFile);
  const char mode = LOWORD(wParam) == kCmdFilePrintToFit ? '\x02' : '\x03';
  const std::string line = TheProgram().folder + "\\Pagedesk.EXE " + HandedOverPath(TheProgram().folder + "\\PRINT.TMP") + mode;
  if (line.size() > kMaxCommandLine) return true;
  StartCompanion(line, kPrintManagerCaption, kPrintManagerText);
  return true;
}

bool ScalekitHandOver(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* settings = context.settings;
  if (!ActiveDesign || !settings || TheProgram().folder.empty()) return true;
  SetWorkingDirectoryToProgram();
  const float pitch = settings->walkPitch;
  settings->walkPitch = 0;
  DeselectAll();
  const std::string path = TheProgram().folder + kScalekitHandOverFile;
  if (!WriteDesignCopy(path)) {
    MessageBox(nullptr, LookupUiText(kScalekitWriteText), LookupUiText(kScalekitCaption), MB_OK);
  } else {
    StartCompanion(TheProgram().folder + "\\Scalekit.EXE " + HandedOverPath(path), kScalekitCaption, kScalekitStartText);
  }
  settings->walkPitch = pitch;
  return true;
}

// File > Import > Shapewright Object: the chosen object file's shapes join the working floor as
// one group, centred in the plan, as one undo step. A file that cannot be read leaves the design
// as it was (the reader has said why).
bool ImportShapewrightObject(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActivePlanCanvas) SendFrameCommand(frame, kCmdFileNew);
  if (!ActiveDesign || !ActivePlanCanvas) return true;
  if (GetCurrentViewCommand() != kCmdViewPlan) SendFrameCommand(frame, kCmdViewPlan);
  PrepareObjectFileDialog(frame);
  std::snprintf(g_fullPath, sizeof g_fullPath, "%s", "*.QOB;*.KSP");
  g_fileTitle[0] = 0;
  if (!ShowImportObjectDialog(frame, g_fullPath, g_fileTitle)) return true;
  bool read;
  {
    WaitCursor wait;
    SetListSelection(ActiveDesign->firstFloor, 2, true);
    SaveBackupState();
    read = IsCustomModelFileName(g_fullPath) ? ReadCustomModelFile(g_fullPath) : ReadObjectExchangeFile(g_fullPath);
  }
  if (!read) {
    RestoreBackupState();
    SetWorkingDirectoryToProgram();
    return true;
  }
  float box[4] = {};
  CenterObjectsInCanvas(true, box);
  RECT area{ToDeviceUnit(box[0]), ToDeviceUnit(box[1]), ToDeviceUnit(box[2]), ToDeviceUnit(box[3])};
  ScaleRectToScreen(&area);
  InflateRect(&area, 5, 5);
  if (HDC dc = GetDC(ActivePlanCanvas)) {
    LPtoDP(dc, reinterpret_cast<POINT*>(&area), 2);
    ReleaseDC(ActivePlanCanvas, dc);
  }
  SendFrameCommand(frame, kCmdEditGroup);
  InvalidateRect(ActivePlanCanvas, &area, TRUE);
  InvalidatePlanView();
  SetWorkingDirectoryToProgram();
  PushUndoState(LookupUiText("Import Object"));
  return true;
}

// Import > Cabinet (5376): the chosen cabinet file's slabs join the working floor at the working
// elevation, centred in the plan and aligned to the grid, gathered into one cabinet group as one
// undo step. A file that cannot be read leaves the design as it was (the reader has said why).
bool ImportCabinet(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  if (!ActivePlanCanvas) SendFrameCommand(frame, kCmdFileNew);
  if (!ActiveDesign || !ActivePlanCanvas) return true;
  if (GetCurrentViewCommand() != kCmdViewPlan) SendFrameCommand(frame, kCmdViewPlan);
  PrepareCabinetFileDialog(frame);
  std::snprintf(g_fullPath, sizeof g_fullPath, "%s", "*.QCA");
  g_fileTitle[0] = 0;
  if (!ShowImportCabinetDialog(frame, g_fullPath, g_fileTitle)) return true;
  CabinetRecord* record = nullptr;
  {
    WaitCursor wait;
    SetListSelection(ActiveDesign->firstFloor, 2, true);
    ReaderOptions.merge = true;  // a new cabinet stands at the working elevation
    ImportCabinetFile(g_fullPath, &record);
    ReaderOptions.merge = false;
  }
  if (record) {
    float box[4] = {};
    CenterObjectsInCanvas(true, box);
    AlignSelectionToGrid(kCmdEditAlignTopLeft);
    if (GatherImportedCabinet(frame, record, kCmdEditGroupGathering)) PushUndoState(LookupUiText("Insert Cabinet"));
  }
  InvalidatePlanView();
  RebuildDesign3D();
  ResetStatusBars();
  SetWorkingDirectoryToProgram();
  return true;
}

}  // namespace

ObjectRecord* GatherImportedCabinet(HWND frame, CabinetRecord* record, int command) {
  if (!record) return nullptr;
  ObjectRecord* group = nullptr;
  if (ActiveDesign && ActiveDesign->workingFloor) {
    SendFrameCommand(frame, command);
    // The new group is the selected group on the working floor (everything else was deselected
    // before the import).
    for (ObjectRecord* o = ActiveDesign->workingFloor->firstObject; o; o = o->next)
      if (o->kind == ObjectKind::Group && IsObjectSelected(o)) group = o;
  }
  if (!group) {
    std::free(record);
    return nullptr;
  }
  FreeKindData(group);
  group->kindData = record;
  group->subtype = kSubtypeCabinetGroup;
  group->elevation = GetCabinetField(*record, CabinetFloat::cabinetElevation);
  return group;
}

const char* LastOpenRequest() { return g_lastOpen.c_str(); }
void ClearLastOpenRequest() { g_lastOpen.clear(); }

void RegisterFileCommands() {
  RegisterFrameCommands(kCmdFileExit, kCmdFileExit, Exit);
  RegisterFrameCommands(kCmdFileNew, kCmdFileNew, NewDesign);
  RegisterFrameCommands(kCmdFileOpen, kCmdFileOpen, OpenWithDialog);
  RegisterFrameCommands(kCmdFileClose, kCmdFileClose, CloseDesign);
  RegisterFrameCommands(kCmdFileSave, kCmdFileSave, SaveDesign);
  RegisterFrameCommands(kCmdFileSaveAs, kCmdFileSaveAs, SaveDesignAs);
  RegisterFrameCommands(kCmdFileOpenPath, kCmdFileOpenPath, OpenPath);
  RegisterFrameCommands(kCmdFileCloseAll, kCmdFileCloseAll, CloseAll);
  RegisterFrameCommands(kCmdFileOpenExchange, kCmdFileOpenExchange, OpenExchange);
  RegisterFrameCommands(kCmdFileExportExchange, kCmdFileExportExchange, ExportExchange);
  RegisterFrameCommands(kCmdFileHandOver, kCmdFileHandOver, OpenForSecondInstance);
  RegisterFrameCommands(kCmdFileOpenStartupDesign, kCmdFileOpenStartupDesign, OpenStartupDesign);
  RegisterFrameCommands(kFirstRecentCommand, kFirstRecentCommand + 9, OpenRecent);
  RegisterFrameCommands(kClearRecentCommand, kClearRecentCommand, ClearRecent);
  RegisterFrameCommands(kCmdFilePrintToFit, kCmdFilePrintToFit, PrintHandOver);
  RegisterFrameCommands(kCmdFilePrintToScale, kCmdFilePrintToScale, PrintHandOver);
  RegisterFrameCommands(kCmdFileWritePrintFile, kCmdFileWritePrintFile, WritePrintFile);
  RegisterFrameCommands(kCmdFileScalekit, kCmdFileScalekit, ScalekitHandOver);
  RegisterFrameCommands(kCmdFileImportShapewright, kCmdFileImportShapewright, ImportShapewrightObject);
  RegisterFrameCommands(kCmdFileImportCabinet, kCmdFileImportCabinet, ImportCabinet);
  RegisterFrameCommands(kCmdFileExportDxf, kCmdFileExportDxf, ExportDxf);
  RegisterFrameCommands(kCmdFileExportVrml, kCmdFileExportVrml, ExportVrml);
  RegisterFrameCommands(kCmdFileImportEntities, kCmdFileImportEntities, ImportEntities);
  RegisterFrameCommands(kCmdFilePrintSetup, kCmdFilePrintSetup, PrintSetup);
  RegisterFrameCommands(kCmdFilePrint3D, kCmdFilePrint3D, Print3D);
  RegisterFrameCommands(kCmdFileExport3dDxf, kCmdFileExport3dDxf, ExportDxf);
}

namespace {

void PutDownOpenedDesignSnapshot() { FinishOpenedDesignUndo(); }

}  // namespace

void RefreshAfterDesignOpened(bool redrawPanes, const char* path) {
  DesignRecord* design = ActiveDesign;
  if (!design) return;
  if (redrawPanes) {
    if (design->settings && design->settings->toolBarShown && design->toolBarWindow)
      InvalidateRect(design->toolBarWindow, nullptr, TRUE);
    if (TheProgram().frame) InvalidateRect(TheProgram().frame, nullptr, TRUE);
  }
  if (design->firstFloor) SetListSelection(design->firstFloor, 2, false);
  UpdateSkyForViewChange();
  Request3DRedraw();
  LoadScreenColors();
  SelectPlanDisplayMask();
  // The design just read is what the file holds: its first snapshot is made now and goes down
  // once the user sees the plan, so that neither the write nor the plan waits for the other.
  if (path) {
    ResetUndoRingAfterOpen(path);
    RunWhenPlanDrawn(PutDownOpenedDesignSnapshot);
  } else {
    ResetUndoRing();
  }
  RefreshPlantBar();
  UpdateSegmentIndicator();
}

bool CheckFileOpens(const char* path, const char* shownAs) {
  // The messages name the file as the user's system writes it, not in the program's backslash form.
  const std::string systemPath = path ? casarix::ResolvePath(path) : std::string();
  if (!shownAs) shownAs = systemPath.c_str();
  if (path && *path && casarix::FolderExists(path)) {
    char text[1024];
    std::snprintf(text, sizeof text, LookupUiText(kFolderIsNoDesign), shownAs);
    MessageBox(nullptr, text, LookupUiText(ProgramTitle), MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  HANDLE test = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (test == INVALID_HANDLE_VALUE) {
    char text[1024];
    std::snprintf(text, sizeof text, LookupUiText(kUnableToOpen), shownAs);
    MessageBox(nullptr, text, LookupUiText(ProgramTitle), MB_ICONEXCLAMATION | MB_TASKMODAL);
    return false;
  }
  CloseHandle(test);
  return true;
}

namespace {

// While a design is read into a window made for it, the reader's notices wait: a refusal is told
// once that window has gone again, any other notice once the design is shown, so that no empty
// window stands under a message about a file it never showed. A question is asked at once.
class NoticesAfterTheWindow {
 public:
  NoticesAfterTheWindow() : before_(TheModelEvents().message) {
    held_ = &notices_;
    previous_ = before_;
    TheModelEvents().message = Hold;
  }
  ~NoticesAfterTheWindow() { Tell(); }
  NoticesAfterTheWindow(const NoticesAfterTheWindow&) = delete;
  NoticesAfterTheWindow& operator=(const NoticesAfterTheWindow&) = delete;

  // The held notices, in the order they were raised; from now on notices are told at once.
  void Tell() {
    if (held_ != &notices_) return;
    TheModelEvents().message = before_;
    held_ = nullptr;
    for (const Notice& n : notices_) RaiseMessage(n.caption.c_str(), n.text.c_str(), n.type);
    notices_.clear();
  }

 private:
  struct Notice {
    std::string caption, text;
    UINT type;
  };
  static int Hold(const char* caption, const char* text, UINT type) {
    if (!held_ || (type & MB_TYPEMASK) != MB_OK) {
      return previous_ ? previous_(caption, text, type) : MessageBox(nullptr, text, caption, type);
    }
    held_->push_back({caption ? caption : "", text ? text : "", type});
    return IDOK;
  }
  static inline std::vector<Notice>* held_ = nullptr;
  static inline int (*previous_)(const char*, const char*, UINT) = nullptr;
  int (*before_)(const char*, const char*, UINT);
  std::vector<Notice> notices_;
};

}  // namespace

bool OpenDesignByPath(HWND frame, const char* path, OpenSource source) {
  if (!path || !*path) return false;
  // An exchange file is no design file: the design it brings is saved under a name of its own.
  const bool exchange = source == OpenSource::ExchangeFile;
  // A file whose header is no design's is refused before a window is made for it.
  if (!exchange && RefuseUnreadableDesignHeader(path)) {
    ClearNameBuffers();
    MessageBeep(0);
    return false;
  }
  const bool fresh = source == OpenSource::RecentList || source == OpenSource::Tutorial;
  const bool reuse = !fresh && StartUpWindowIsUnused();
  if (!reuse) SendFrameCommand(frame, kCmdFileNew);
  DesignRecord* design = ActiveDesign;
  if (!design || !ActivePlanCanvas) return false;
  HWND window = GetParent(ActivePlanCanvas);
  if (!exchange) SetDesignFilePath(design, path);

  std::optional<NoticesAfterTheWindow> notices;
  if (!reuse) notices.emplace();
  bool read;
  {
    WaitCursor wait;
    if (exchange) {
      ResetStatusBars();
      read = ReadExchangeDesign(path, kExportToolId);
      ResetStatusBars();
    } else {
      read = OpenDesignFileWithNotice(path);
    }
  }
  if (!read) {
    // The reader has said what was wrong and that nothing was changed: the windows stay as they
    // were. A window made for this file goes again; the start-up's empty window, taken over, is
    // kept, but not tied to the file (a Save would write the empty design over it).
    ClearNameBuffers();
    MessageBeep(0);
    if (ActiveDesign == design) {
      SetDesignFilePath(design, nullptr);
      if (!reuse && MdiClientWindow && IsWindow(window)) SendMessage(MdiClientWindow, WM_MDIDESTROY, (WPARAM)window, 0);
    }
    return false;  // the refusal is told as the notices go, the window gone
  }
  // The window takes the file's name once its design is read (a tutorial drawing its whole path):
  // a refused file never names a window.
  SetWindowText(window, source == OpenSource::Tutorial ? path : FileTitleOf(path));
  RefreshAfterDesignOpened(!fresh, path);
  if (notices) notices->Tell();
  if (!DesignOpenedStepAccepts()) {
    ClearNameBuffers();
    MessageBeep(0);
    return false;
  }
  if (!fresh && !exchange) AddRecentDesign(path);
  if (exchange) {
    SendFrameCommand(frame, kCmdViewPlan);
    SelectPlanTab(1);
  }
  if (source == OpenSource::Tutorial) {
    if (View3DWindow) RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  } else if (source != OpenSource::Path) {
    RedrawReadoutStrip();
  }
  InvalidateRect(ActivePlanCanvas, nullptr, TRUE);
  return true;
}

bool ExportVrmlFile(const char* path) {
  DesignSettings* settings = ActiveSettings();
  if (!ActiveDesign || !settings || !path || !*path) return false;
  std::string text;
  WriteVrmlHeader(text, *settings);
  HWND frame = TheProgram().frame;
  if (ViewFrameWindow && frame) {
    // The render items are the 3D view's: it is shown first when it is hidden.
    if (!IsWindowVisible(ViewFrameWindow)) SendMessage(frame, WM_COMMAND, kCmdWindow3DQuarter, 0);
    // Each face carries the colour and texture the view draws it with: the textures as PNG files
    // beside the .WRL.
    VrmlTextures textures(path);
    if (RenderItemList) WriteVrmlObjects(text, RenderItemList, &textures);
  }
  // Put down whole, so that a failed write leaves an old file as it was.
  if (casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(path), text)) return true;
  MessageBox(frame,
             LookupUiText("An error was encountered while attempting to save this file.  Make sure this file's "
                          "attributes are not set to Read Only, and that the file location is not located on a Read "
                          "Only device."),
             LookupUiText("File Save Error"), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return false;
}
