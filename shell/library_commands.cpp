// The commands the library navigator, the library bar and the frame send: switching the library
// bar to a kind of content, asking for the accessory tool, reading a topography file an add-on
// names and making an image panel from a picture.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/records/design.h"
#include "platform/base/paths.h"
#include "platform/base/files.h"
#include "library/library_entries.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "files/undo_push.h"
#include "files/topography_file.h"
#include "files/toolpod_exchange.h"
#include "files/exchange_file.h"
#include "core/records/group.h"
#include "core/records/selection.h"
#include "plan/program_launches.h"
#include "platform/base/process.h"
#include "services/peer_programs.h"
#include "services/program_services.h"
#include "library/library_bar.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/plant_dialogs.h"
#include "library/template_saving.h"
#include "plan/plan_view.h"
#include "library/paint_catalog.h"
#include "pages/imagora_dialogs.h"
#include "plan/plan_canvas.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/ui/paint.h"
#include "platform/ui/ui.h"
#include "shell/frame.h"
#include "services/file_dialogs.h"
#include "shell/image_open_dialog.h"
#include "shell/frame_commands.h"
#include "shell/startup.h"
#include "tools/image_panel_excavation.h"
#include "view3d/render_items.h"

namespace {

// The library bar's pages of the built-in materials and of the custom materials the material
// maker made.
constexpr int16_t kBuiltInMaterialPage = 2, kCustomTexturePage = 9;

// What a library bar command shows: the page, how the bar is filled and whether the bar is
// redrawn. The command becomes the library kind with the page.
struct LibraryMode {
  int id;
  int16_t page;
  void (*fill)();
  bool redraw;
};

constexpr LibraryMode kLibraryModes[] = {
    {kCmdLibraryCustomColors, 1, RefreshLibraryBar, true},
    {kCmdLibraryMaterials, kBuiltInMaterialPage, RefreshLibraryBar, true},
    {kCmdLibraryMaterials2, kBuiltInMaterialPage, RefreshLibraryBar, true},
    {kCmdLibraryPlants, 4, RefreshLibraryBar, true},
    {kCmdLibraryColorRamp, 8, RefreshLibraryBar, true},
    {kCmdLibraryObjects, 3, FillObjectLibraryBar, true},
    {kCmdLibraryTemplates, 6, FillTemplateLibraryBar, false},
    {kCmdLibraryCustomTextures, kCustomTexturePage, FillCustomTextureLibraryBar, true},
    {kCmdLibraryCustomPlants, 10, FillPlantLibraryBar, false},
    {kCmdLibrarySymbols, 12, FillSymbolLibraryBar, true},
    {kCmdLibraryTrim, 15, FillTrimLibraryBar, false},
    {kCmdLibraryAccessories, 16, FillAccessoryLibraryBar, true},
    {kCmdLibraryPaintPage, 17, LoadPaintCatalog, true},
    {kCmdLibraryPaint, 17, LoadPaintCatalog, true},
};

const LibraryMode* FindLibraryMode(int id) {
  for (const LibraryMode& mode : kLibraryModes)
    if (mode.id == id) return &mode;
  return nullptr;
}

bool ShowLibraryKind(HWND, const FrameCommandContext&, WPARAM wParam, LPARAM) {
  const LibraryMode* mode = FindLibraryMode(LOWORD(wParam));
  if (!mode) return false;
  PlaceRightPanes(true);
  // The paint page's own command shows the paint library.
  SetLibraryKindAndPage(int16_t(mode->id == kCmdLibraryPaintPage ? kCmdLibraryPaint : mode->id), mode->page);
  mode->fill();
  if (mode->redraw && LibraryItemBar)
    RedrawWindow(LibraryItemBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The strip names the library now shown.
  UpdateLibraryNavigation();
  return true;
}

constexpr const char* kAddOnMessageFile = "\\TarvoMsgData.dat";
constexpr const char* kNothingToRead = "Done";

// An add-on reported a topography file: its message file names it, or says "Done" when there
// is none. A file that cannot be read leaves the design's topography file as it was.
bool ReadAddOnTopography(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  DesignSettings* settings = context.settings;
  if (!settings || TheProgram().folder.empty()) return true;
  const std::string file = TheProgram().folder + kAddOnMessageFile;
  char path[sizeof settings->topographyFile] = "";
  GetPrivateProfileString("Data", "Path", kNothingToRead, path, sizeof path, file.c_str());
  path[sizeof path - 1] = 0;
  if (std::strcmp(path, kNothingToRead) == 0 || !path[0]) return true;
  char previous[sizeof settings->topographyFile];
  std::memcpy(previous, settings->topographyFile, sizeof previous);
  std::memcpy(settings->topographyFile, path, sizeof path);
  if (!ReadTopographyFile(settings->topographyFile)) {
    std::memcpy(settings->topographyFile, previous, sizeof previous);
    MessageBeep(0);
  }
  return true;
}

// The library bar's entries ask for the accessory tool: the last button of the object tool pane
// is clicked, as the user would.
constexpr int kObjectToolPane = 11;
constexpr int kAccessoryButtonPlace = 16;

bool ClickAccessoryTool(HWND, const FrameCommandContext&, WPARAM, LPARAM) {
  HWND pane = ToolWindowOfKind(kObjectToolPane);
  HWND button = pane ? GetWindow(pane, GW_CHILD) : nullptr;
  for (int place = 1; button && place < kAccessoryButtonPlace; ++place) button = GetWindow(button, GW_HWNDNEXT);
  if (button) PostMessage(button, WM_LBUTTONDOWN, 0, 0);
  return true;
}

// A copy of the name in a block five characters longer than it; null when out of memory.
char* CopyPictureName(const char* name, size_t length) {
  auto* copy = static_cast<char*>(std::calloc(length + 5, 1));
  if (copy) std::memcpy(copy, name, length);
  return copy;
}

// The picture chosen becomes a new image panel that carries the picture's file name, then the
// panel's size is asked for; one undo step. The name is kept in the panel's buffer, where the
// design file and the 3D view find it.
bool MakeImagePanel(HWND frame, const FrameCommandContext& context, WPARAM, LPARAM) {
  char path[kShortFileDialogBufferSize] = "";
  char title[kFileDialogBufferSize] = "";
  PrepareOpenImageDialog(frame);
  if (!ShowOpenImageDialog(frame, path, title)) return true;
  if (context.settings) {
    if (ObjectRecord* panel = CreateImagePanel()) {
      const size_t length = strnlen(path, sizeof path - 1);
      if (length > 0) {
        if (char* name = CopyPictureName(path, length)) {
          std::free(panel->buffer);
          panel->buffer = name;
          panel->bufferSize = static_cast<int32_t>(length + 5);
        }
      }
      EditImagePanelProperties(panel, context.settings);
      RebuildObject3D(panel);
      InvalidatePlanView();
      PushUndoState(LookupUiText("Imagora Image"));
    }
  }
  SetWorkingDirectoryToProgram();
  return true;
}

// Edit in Shapewright (5231): the selected modeller group alone, or nothing, handed to Shapewright.
bool EditInShapewright(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (TheProgram().folder.empty() || !ActiveDesign || !context.settings) return true;
  ObjectRecord* group = FindSelectedMeshGroup(false);
  if (group) group = FindOutermostGroup(group);
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  if (group) SelectPlanObject(group, 1, true);
  StartShapewright(group);
  return true;
}

// The cabinet program started directly (5375): it makes a new cabinet, answered by "CABINET
// CLOSING"; the unit letter is its one argument.
bool StartCabinetProgram(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  const std::string folder = TheProgram().folder;
  if (folder.empty() || !ActiveDesign || !context.settings) return true;
  SetListSelection(ActiveDesign->firstFloor, 2, true);
  SetWorkingDirectoryToProgram();
  WriteUnitFormatsIni();
  casarix::ParsedCommandLine program;
  casarix::ParseCommandLine(folder + "\\Carcassa.exe", &program);
  casarix::SpawnRequest start;
  start.program = program.program;
  start.args = {context.settings->readoutSystem == kReadoutMetric ? "M" : "E"};
  start.showCmd = SW_SHOWNORMAL;
  CabinetObject = nullptr;
  // Held while the answer is awaited, so that the designer knows somebody reads it.
  HoldCabinetAnswer();
  if (!start.program.empty() && casarix::StartProgram(start)) {
    CabinetProgramOpen = 1;
    return true;
  }
  ReleaseCabinetAnswer();
  CabinetProgramOpen = 0;
  MessageBox(nullptr,
             LookupUiText("An error was detected while opening the Carcassa.  Please make sure your software was "
                          "properly installed and enough memory is available."),
             LookupUiText("Carcassa Cannot Open"), MB_OK);
  return true;
}

// ----- custom materials -----

constexpr const char* kMaterialMaker = "\\Surfacesmith.exe";
constexpr const char* kMaterialMakerFile = "\\tempTexture.QTI";

// The record of the library bar's selected entry on the page, or null.
const LibraryItemFiles* SelectedEntryOfPage(int16_t page) {
  if (LibraryPage != page || !LibraryItemBar || SelectedEntryNumber < 1) return nullptr;
  return LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, SelectedEntryNumber));
}

// Customise Material (5372): the selected built-in material is described to the material maker
// in "\tempTexture.QTI" (its size and name, a white colour and the material it starts from), and
// the maker is started. The file is written whole, so that the maker never reads half of it or
// keys left from an earlier run.
bool CustomiseMaterial(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  const std::string folder = TheProgram().folder;
  const LibraryItemFiles* entry = SelectedEntryOfPage(kBuiltInMaterialPage);
  if (folder.empty() || !context.settings || !entry) return true;
  SetWorkingDirectoryToProgram();
  const int32_t id = entry->itemId;
  char info[kTexturePathBytes] = "";
  GetTextureInfoPath(id, info);
  char name[251] = "";
  GetPrivateProfileString("Description", "Name", LookupUiText("Untitled"), name, 250, info);
  char text[1024];
  std::snprintf(text, sizeof text,
                "[Size]\r\nWidth=%ld\r\nHeight=%ld\r\n[Description]\r\nName=%s\r\n[Color]\r\nRed=255\r\nGreen=255\r\n"
                "Blue=255\r\n[Custom]\r\nSource=%ld\r\n",
                long(GetPrivateProfileInt("Size", "Width", 100, info)),
                long(GetPrivateProfileInt("Size", "Height", 100, info)), name, long(id));
  const bool written = casarix::ReplaceFileAtomically(casarix::ResolvePathForWriting(folder + kMaterialMakerFile), text);
  if (!written || WinExec((folder + kMaterialMaker).c_str(), SW_SHOWNORMAL) <= 31)
    MessageBox(nullptr,
               LookupUiText("An error was detected while opening Customize Material.  Please make sure your software "
                            "was properly installed and enough memory is available."),
               LookupUiText("Customize Material Cannot Open"), MB_OK);
  return true;
}

// Deletes one file of a custom material; a missing name or a failed deletion is told.
void DeleteMaterialFile(const char* path, const char* failure, const char* caption) {
  if (path && *path && DeleteFile(path)) return;
  MessageBox(nullptr, LookupUiText(failure), LookupUiText(caption), MB_OK);
}

// Delete Custom Material (5373): after one question, the selected custom material's info file
// and preview go, and the page shows what is left.
bool DeleteCustomMaterial(HWND, const FrameCommandContext& context, WPARAM, LPARAM) {
  if (TheProgram().folder.empty() || !context.settings || !SelectedEntryOfPage(kCustomTexturePage)) return true;
  if (MessageBox(nullptr,
                 LookupUiText("Deleting a custom material cannot be undone.  Are you sure you want to permanently "
                              "delete the selected custom material?"),
                 ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return true;
  SetWorkingDirectoryToProgram();
  // The question let messages through: the entry is looked up again, and its paths copied, since
  // the refill destroys it.
  const LibraryItemFiles* entry = SelectedEntryOfPage(kCustomTexturePage);
  if (!entry) return true;
  const std::string info = entry->infoPath ? entry->infoPath : "";
  const std::string preview = entry->previewPath ? entry->previewPath : "";
  DeleteMaterialFile(info.c_str(), "An error was detected while attempting to delete the custom material QTI file.",
                     "Error Deleting QTI File");
  DeleteMaterialFile(preview.c_str(),
                     "An error was detected while attempting to delete the custom material QPV file.",
                     "Error Deleting QPV File");
  FillCustomTextureLibraryBar();
  if (LibraryItemBar)
    RedrawWindow(LibraryItemBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return true;
}

// A custom plant from a bitmap: the new-plant dialog, then the custom plant library.
bool MakeCustomPlant(HWND frame, const FrameCommandContext& context, WPARAM, LPARAM) {
  char path[kFileDialogBufferSize] = "";
  char title[kFileDialogBufferSize] = "";
  PrepareLibraryBitmapDialog(frame);
  if (!ShowOpenFileDialog(frame, path, title)) return true;
  ShowPlantDetails(context.settings, path, title);
  SendMessage(frame, WM_COMMAND, kCmdLibraryCustomPlants, 0);
  InvalidatePlanView();
  return true;
}

// "Create Template...": the selection saved as a template, then the template library shown at
// the plan's default zoom.
bool SaveTemplate(HWND frame, const FrameCommandContext&, WPARAM, LPARAM) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  const bool saved = SaveSelectionAsTemplate();
  SetCursor(previous ? previous : LoadCursor(nullptr, IDC_ARROW));
  if (!saved) return true;
  SendMessage(frame, WM_COMMAND, kCmdLibraryTemplates, 0);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  if (DesignSettings* s = ActiveSettings()) s->planZoom = s->zoomValueA = 0.6f;
  ResetPlanView();
  InvalidatePlanView();
  return true;
}

}  // namespace

void RegisterLibraryCommands() {
  RegisterFrameCommands(kCmdLibrarySaveTemplate, kCmdLibrarySaveTemplate, SaveTemplate);
  RegisterFrameCommands(kCmdLibraryPlantImage, kCmdLibraryPlantImage, MakeCustomPlant);
  RegisterFrameCommands(kCmdLibraryEditShapewright, kCmdLibraryEditShapewright, EditInShapewright);
  RegisterFrameCommands(kCmdLibraryCabinets, kCmdLibraryCabinets, StartCabinetProgram);
  for (const LibraryMode& mode : kLibraryModes) RegisterFrameCommands(mode.id, mode.id, ShowLibraryKind);
  RegisterFrameCommands(kCmdLibraryAddOnTopography, kCmdLibraryAddOnTopography, ReadAddOnTopography);
  RegisterFrameCommands(kCmdLibraryAccessoryTool, kCmdLibraryAccessoryTool, ClickAccessoryTool);
  RegisterFrameCommands(kCmdLibraryImagePanel, kCmdLibraryImagePanel, MakeImagePanel);
  RegisterFrameCommands(kCmdLibraryCustomiseMaterial, kCmdLibraryCustomiseMaterial, CustomiseMaterial);
  RegisterFrameCommands(kCmdLibraryDeleteMaterial, kCmdLibraryDeleteMaterial, DeleteCustomMaterial);
}
