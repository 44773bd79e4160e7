#include "apps/shapewright/editor/import_3ds.h"
#include "apps/shapewright/editor/model_panes.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/model/model_operations.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_menus.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "core/program/content_files.h"
#include "core/text/localisation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/ui.h"
#include "services/file_dialogs.h"
#include "services/program_services.h"

Import3dsState Import3ds;

namespace {

constexpr int kProgressDialog = 3002;

std::string ResultPath() { return TheProgram().folder + "\\3DSConverted.QOB"; }

INT_PTR CALLBACK ProgressDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT r{};
      GetWindowRect(dialog, &r);
      const int w = r.right - r.left, h = r.bottom - r.top;
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                   0, 0, SWP_NOSIZE | SWP_NOZORDER);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        CancelConversion();
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void HideProgress() {
  if (Import3ds.progressWindow) ShowWindow(Import3ds.progressWindow, SW_HIDE);
}

std::string WithObjectExtension(const std::string& path) {
  return path.size() >= 3 ? path.substr(0, path.size() - 3) + "QOB" : path;
}

// The design window of the moment, when it is still there after a command that may close it.
bool DesignStayed(HWND before) { return before && IsWindow(before) && ActiveModelDesignWindow() == before; }

void Command(int id) {
  if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, id, 0);
}

// The model commands of the arrangement, run by their handlers as the dispatcher runs them (the
// undo ring is off meanwhile, so the dispatcher would record nothing of them either).
void ModelCommand(int id) { RunModellerCommandHandler(id); }

// A new design for the conversion; with `withoutAsking` the open one goes without the save
// question (a folder conversion has saved it). False when none could be made.
bool NewDesignForConversion(bool withoutAsking) {
  HWND before = ActiveModelDesignWindow();
  const bool asked = CloseWithoutAsking;
  if (withoutAsking) CloseWithoutAsking = true;
  Command(kModelCmdNew);
  CloseWithoutAsking = asked;
  HWND now = ActiveModelDesignWindow();
  return now && now != before && ActiveModel;
}

void TellNotStarted() {
  MessageBox(nullptr,
             "An error was detected while opening the 3DS Conversion Tool.  Please make sure your software was properly "
             "installed and enough memory is available.",
             "3DS Conversion Tool Cannot Be Located", MB_OK);
}

// Converts one file into the fresh design; false when the converter did not start.
bool ConvertInto(const std::string& path, const std::string& title) {
  Import3ds.sourcePath = path;
  Import3ds.sourceTitle = title;
  SetCurrentDirectory(TheProgram().folder.c_str());
  ShowConversionProgress();
  if (!Start3dsConverter(path)) return false;
  ConversionRunning = true;
  return true;
}

}  // namespace

void CreateConversionProgressWindow() {
  if (Import3ds.progressWindow || !TheProgram().frame) return;
  Import3ds.progressWindow = CreateDialogParam(TheProgram().resources, MAKEINTRESOURCE(kProgressDialog),
                                               TheProgram().frame, ProgressDialogProc, 0);
  HideProgress();
}

void ShowConversionProgress() {
  HWND w = Import3ds.progressWindow;
  if (!w) return;
  if (!IsWindowVisible(w)) ShowWindow(w, SW_SHOW);
  RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void Setup3dsFileDialogForModeller(HWND owner) { PrepareFileDialog(owner, "3DS File (*.3DS)", "3DS", false); }

bool Start3dsConverter(const std::string& path) {
  // The program and the file's path as its one argument: whatever blanks, quotes or leading "-"
  // the path holds, no command line is joined and split again.
  casarix::ParsedCommandLine program;
  casarix::SpawnRequest start;
  if (casarix::ParseCommandLine(TheProgram().folder + "\\3DSQXF.exe", &program)) start.program = program.program;
  start.args = {casarix::ResolvePath(path)};
  start.folder = casarix::ResolvePath(TheProgram().folder);
  start.showCmd = SW_HIDE;
  if (start.program.empty() || !casarix::StartProgram(start)) {
    TellNotStarted();
    HideProgress();
    ConversionRunning = false;
    return false;
  }
  return true;
}

void RunImport3dsCommand(HWND frame, bool shiftHeld) {
  if (shiftHeld) {
    HWND before = ActiveModelDesignWindow();
    Command(kModelCmdClose);
    if (DesignStayed(before)) return;
    BatchConvert3dsFolder();
    return;
  }
  char file[kFileDialogBufferSize] = {}, title[kFileDialogBufferSize] = {};
  std::strncpy(file, LookupUiText("*.3DS"), sizeof file - 1);
  Setup3dsFileDialogForModeller(frame);
  if (!ShowOpenFileDialog(frame, file, title)) return;
  // The open design stays while the file is converted; it is closed (with its question) only once
  // the converted file has been read and checked (OnConversionDone), so that a file the converter
  // or the reader refuses leaves it as it was.
  ConvertInto(file, title);
}

bool BatchConvert3dsFolder() {
  if (!TheProgram().frame) return false;
  if (!Import3ds.batchMode) {
    std::string folder;
    for (;;) {
      const casarix::FolderChoice choice = casarix::BrowseForFolder(TheProgram().frame, TheProgram().folder.c_str(),
                                                  LookupUiText("Choose a folder from below containing 3DS files to convert."));
      if (!choice.chosen) return true;
      folder = choice.path;
      WIN32_FIND_DATA found;
      HANDLE search = FindFirstFile((folder + "\\*.3DS").c_str(), &found);
      if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        break;
      }
      MessageBox(TheProgram().frame, "No 3DS files (.3DS) were found in this directory.", MessageCaption.c_str(), MB_OK);
    }
    Import3ds.batchFolder = folder;
    Import3ds.batchFailed.clear();
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  bool started = false;
  WIN32_FIND_DATA found;
  HANDLE search = FindFirstFile((Import3ds.batchFolder + "\\*.3DS").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more && !started; more = FindNextFile(search, &found)) {
    const std::string name = found.cFileName;
    if (name.size() <= 4) continue;
    const std::string path = Import3ds.batchFolder + "\\" + name;
    // A file whose object file is already there was converted by an earlier run.
    if (IsFilePresent(WithObjectExtension(path)) || Import3ds.batchFailed.count(path)) {
      Import3ds.batchMode = false;
      continue;
    }
    Import3ds.batchMode = true;
    DiscardSceneFaceCache();
    ShowConversionProgress();
    if (!NewDesignForConversion(true)) break;
    Import3ds.sourcePath = Import3ds.sourceTitle = path;
    SetCurrentDirectory(TheProgram().folder.c_str());
    if (Start3dsConverter(path)) ConversionRunning = true;
    else ShowConversionProgress();  // the window stays for its Cancel
    started = true;
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
  return true;
}

void Arrange3dsImportLayers() {
  ModelDocument* d = ActiveModel;
  if (!d || !d->settings || !d->firstLayer || !d->firstLayer->firstObject) return;
  const uint8_t deferred = DeferSelectionRefresh;
  DeferSelectionRefresh = 1;
  SetListSelectionForModeller(d->firstLayer, kSelect, false);
  ModelCommand(kModelCmdUngroup);
  // Each object to the layer of its material.
  ModelLayer* first = d->firstLayer;
  while (ModelObject* o = first->firstObject) {
    const std::string name = std::string(LookupUiText("3DS Layer ")) + std::to_string(o->materialId + 1);
    ModelLayer* layer = FindLayerByNameForModeller(name.c_str());
    if (!layer || layer == first) {
      layer = CreateLayerForModeller(name.c_str(), 1, 1, nullptr);
      if (!layer) break;
      AppendModelLayer(d, layer);
    }
    UnlinkModelObject(o);
    AppendObjectToModelLayer(o, layer);
  }
  if (!first->firstObject && first->next) FreeModelLayer(d, first);
  // The layers in greys, each made one group.
  uint16_t grey = 65535;
  for (ModelLayer* l = d->firstLayer; l; l = l->next) {
    SetListSelectionForModeller(d->firstLayer, kDeselect, false);
    for (ModelObject* o = l->firstObject; o; o = o->next) {
      o->colour = o->fillColour = ModelRGB16{grey, grey, grey};
      o->mappingMode = 1;
    }
    for (ModelObject* o = l->firstObject; o; o = o->next) SetObjectSelection(o, kSelect, false);
    ModelCommand(kModelCmdGroupWithoutQuestion);
    grey = static_cast<uint16_t>(grey - 257);
  }
  SetListSelectionForModeller(d->firstLayer, kSelect, false);
  ModelViewRect rect;
  CenterObjectsInWorkArea(1, &rect);
  DropObjectsToFloor(1, &rect);
  DeferSelectionRefresh = deferred;
}

void OnConversionProgress() { ShowConversionProgress(); }

void OnConversionError() {
  ConversionRunning = false;
  HideProgress();
  const std::string text = std::string("An error was detected while running the 3DS Conversion Tool.") + "\n\n" +
                           casarix::ResolvePath(Import3ds.sourcePath);
  MessageBox(nullptr, text.c_str(), "3DS Conversion Tool Error", MB_OK);
  // A folder conversion goes on with its next file.
  if (Import3ds.batchMode) {
    Import3ds.batchFailed.insert(Import3ds.sourcePath);
    BatchConvert3dsFolder();
  }
}

void OnConversionDone(HWND frame) {
  ConversionRunning = false;
  // The converter's result is the modeller's to take in once: read (or refused), it is removed, so
  // that nothing of the import stays in the program folder and a later import never meets it.
  struct RemoveResult {
    bool done = false;
    void operator()() {
      if (!done) DeleteFile(ResultPath().c_str());
      done = true;
    }
    ~RemoveResult() { (*this)(); }
  } removeResult;
  // Nothing was converted: the design keeps its name (a single import's open design stays as it
  // was), and a folder conversion counts the file as not done and goes on with the next.
  const auto unread = [frame, &removeResult] {
    removeResult();
    HideProgress();
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    const std::string text = std::string(LookupUiText("The converted 3DS file could not be read:")) + "\n" +
                             casarix::ResolvePath(Import3ds.sourcePath);
    MessageBox(frame, text.c_str(), MessageCaption.c_str(), MB_OK | MB_ICONEXCLAMATION);
    if (Import3ds.batchMode) {
      Import3ds.batchFailed.insert(Import3ds.sourcePath);
      BatchConvert3dsFolder();
    }
  };
  // A single import reads and checks the converted file first, then closes the open design (with
  // its question; kept, the import goes no further) and reads the file into a new one. A folder
  // conversion made its new design before it started the converter.
  if (!Import3ds.batchMode) {
    if (!CheckModelObjectFile(ResultPath().c_str())) {
      unread();
      return;
    }
    HideProgress();
    HWND before = ActiveModelDesignWindow();
    Command(kModelCmdClose);
    if (DesignStayed(before)) return;
    DiscardSceneFaceCache();
    if (!NewDesignForConversion(false)) return;
  }
  const bool undoWas = ModellerUndoRing.enabled;
  ModellerUndoRing.enabled = false;
  Command(kModelCmdHideElevationSlider);
  const bool read = ReadModelObjectFile(ResultPath().c_str());
  removeResult();
  HideProgress();
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (!read) {
    ModellerUndoRing.enabled = undoWas;
    unread();
    return;
  }
  Arrange3dsImportLayers();
  Import3ds.sourcePath = WithObjectExtension(Import3ds.sourcePath);
  Import3ds.sourceTitle = WithObjectExtension(Import3ds.sourceTitle);
  SetDocumentPath(ActiveModel, Import3ds.sourcePath);
  // The name beside the 3DS file is proposed, not chosen: an object file of that name may be
  // there already. A folder conversion saves each one itself, skipping those that are there.
  if (ActiveModel) ActiveModel->pathProposed = !Import3ds.batchMode;
  if (ModelSettings* s = ActiveModelSettings()) {
    s->Set<uint8_t>(ModelField::kSeeThroughDisplay, 0);
    s->Set<int16_t>(ModelField::kViewMode, 1);
    s->Set<int16_t>(ModelField::kRenderStyle, 1);
    SetDocumentWindowTitle(s);
  }
  const uint8_t deferred = DeferSelectionRefresh;
  DeferSelectionRefresh = 1;
  SetListSelectionForModeller(ActiveModel->firstLayer, kSelect, false);
  Command(kModelCmdCenterOnSelection);
  SetListSelectionForModeller(ActiveModel->firstLayer, kDeselect, false);
  DeferSelectionRefresh = deferred;
  // The selection's refresh was held off above: the readouts are the new design's.
  UpdateModelReadouts();
  RebuildLayerMenus();
  ModellerUndoRing.enabled = undoWas;
  ResetUndoRing(ModellerUndoRing);
  if (frame) InvalidateRect(frame, nullptr, TRUE);
  if (Import3ds.batchMode) {
    Command(kModelCmdSave);
    BatchConvert3dsFolder();
  }
}

void CancelConversion() {
  HideProgress();
  Import3ds.batchMode = false;
  if (!ConversionRunning) return;
  ConversionRunning = false;
  const UINT cancel = RegisterWindowMessage("QXF TO QOB CANCEL");
  if (cancel) PostMessage(HWND_BROADCAST, cancel, 0, 0);
}
