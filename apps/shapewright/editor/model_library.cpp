#include "apps/shapewright/editor/model_library.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "apps/shapewright/files/model_undo.h"
#include "apps/shapewright/files/object_file.h"
#include "apps/shapewright/model/model_bounds.h"
#include "apps/shapewright/model/model_records.h"
#include "apps/shapewright/model/modeller_state.h"
#include "apps/shapewright/model/placement.h"
#include "apps/shapewright/model/point_transforms.h"
#include "apps/shapewright/editor/model_render.h"
#include "apps/shapewright/editor/design_view_paint.h"
#include "apps/shapewright/editor/design_window.h"
#include "apps/shapewright/editor/face_materials.h"
#include "apps/shapewright/editor/length_fields.h"
#include "apps/shapewright/model/model_command_ids.h"
#include "apps/shapewright/editor/model_navigator.h"
#include "apps/shapewright/editor/model_panes.h"
#include "apps/shapewright/model/model_selection.h"
#include "apps/shapewright/model/model_settings.h"
#include "apps/shapewright/editor/modeller_frame.h"
#include "apps/shapewright/editor/side_pane_tabs.h"
#include "apps/shapewright/editor/view_points.h"
#include "apps/shapewright/editor/scene_faces.h"
#include "apps/shapewright/model/model_operations.h"
#include "core/program/command_ids.h"
#include "core/text/units.h"
#include "core/text/localisation.h"
#include "core/program/program_profile.h"
#include "core/appearance/texture_table.h"
#include "library/category_menu.h"
#include "library/item_info_dialogs.h"
#include "library/library_bar.h"
#include "library/library_entries.h"
#include "library/library_entry_window.h"
#include "library/library_nav_menus.h"
#include "library/library_state.h"
#include "library/object_search.h"
#include "materials/eye_dropper.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

namespace {

constexpr int16_t kColourPage = 1, kMaterialPage = 2, kObjectPage = 3, kCustomMaterialPage = 11;
// The modeller's library kinds of the colours and the built-in materials.
constexpr int16_t kColourLibraryKind = 3002, kMaterialLibraryKind = 3001;
constexpr int32_t kBackgroundTexture = 340;  // int32 in the settings: the 3D background's texture

ModelSettings* Settings() { return ActiveModel ? ActiveModel->settings : nullptr; }

bool DesignOpen() { return Settings() != nullptr; }

bool TableColour(int index, COLORREF* colour) {
  const ModelSettings* s = Settings();
  if (!s) return false;
  *colour = s->Get<uint32_t>(ModelField::kColourTable + 4 * index) & 0xFFFFFF;
  return true;
}

bool SetTableColour(int index, COLORREF colour) {
  ModelSettings* s = Settings();
  if (!s) return false;
  s->Set<uint32_t>(ModelField::kColourTable + 4 * index, colour & 0xFFFFFF);
  return true;
}

bool ResetTableColour(int index) {
  ModelSettings* s = Settings();
  if (!s) return false;
  InitModelColorTable(s, index, 0);
  return true;
}

// Tips give lengths in the design's unit with its mark: decimetres or feet first, as the
// modeller's fields take them.
void FormatTipLength(float inches, char* out) {
  const ModelSettings* s = Settings();
  out[0] = 0;
  if (!s) return;
  const uint8_t kept = ShowUnitSuffix;
  ShowUnitSuffix = 1;
  FormatModelLength(ModellerMetricUnits ? InchesToDecimetres(inches) : InchesToFeet(inches), out, s, true);
  ShowUnitSuffix = kept;
}

HWND DesignView() { return ActiveModel ? CurrentModelView : nullptr; }

const char* ApplyRefusal(bool click) {
  const ModelSettings* s = Settings();
  if (!s) return nullptr;
  const int16_t style = s->I16(ModelField::kRenderStyle);
  if (style == 1)
    return "Colors and materials cannot be applied when viewing in the Wire Frame 3D Rendering Style.  Please change "
           "your 3D Rendering Style to Shaded View.";
  // The click run takes the see-through style; a drag does not.
  if (style == 7 && !click)
    return "Colors and materials cannot be applied when viewing in the Lucidra 3D Rendering Style.  Please change "
           "your 3D Rendering Style to Shaded View.";
  return nullptr;
}

void RecordStep(const char* label) { PushUndoStateForModeller(label); }

// A colour dropped beside every face becomes the 3D view's background: the settings' colour and
// no background texture, and the class brushes of the design view and the render window.
void ColourBackground(COLORREF colour) {
  ModelSettings* s = Settings();
  if (!s) return;
  const ModelRGB16 c = ModelColourOf(colour);
  s->Set<uint16_t>(ModelField::kBackgroundColour, c.red);
  s->Set<uint16_t>(ModelField::kBackgroundColour + 2, c.green);
  s->Set<uint16_t>(ModelField::kBackgroundColour + 4, c.blue);
  s->Set<int32_t>(kBackgroundTexture, 0);
  const uint32_t redGreen = uint32_t(c.red) | (uint32_t(c.green) << 16);
  SetClassBackgroundColor(DesignView(), redGreen, c.blue);
  SetClassBackgroundColor(ModellerRenderViewWindow(), redGreen, c.blue);
  SceneChanged = 1;
}

bool DropColour(int x, int y, COLORREF colour, bool, int16_t) {
  if (!DesignOpen()) return false;
  if (!ApplyColourAtPoint(DesignView(), x, y, colour)) ColourBackground(colour);
  return true;
}

bool DropMaterial(int x, int y, int32_t id) { return ApplyMaterialAtPoint(DesignView(), x, y, id); }

bool DropCustomMaterial(int x, int y, const char* textureFile, const char*) {
  return ApplyCustomMaterialAtPoint(x, y, textureFile);
}

// The finder of an appearance brings the side pane to the page's tab.
void ShowPage(int16_t page) {
  if (page == kColourPage) {
    SidePaneTab = 3;
    SelectSidePaneTab(3);
  } else if (page == kMaterialPage || page == kCustomMaterialPage) {
    MaterialTabBuiltIn = page == kMaterialPage ? 1 : 0;
    SidePaneTab = 4;
    SelectSidePaneTab(4);
  }
}

std::string InfoText(const char* info, const char* key) {
  if (!info || !*info) return {};
  char value[251] = {};
  GetPrivateProfileString("Description", key, "Done", value, 250, info);
  return std::strcmp(value, "Done") == 0 ? std::string() : std::string(value);
}

bool ModelPointOfScreen(POINT screen, float* x, float* y, float* z) {
  HWND view = DesignView();
  if (!view || !Settings()) return false;
  POINT p = screen;
  ScreenToClient(view, &p);
  if (HDC dc = GetDC(view)) {
    DPtoLP(dc, &p, 1);
    ReleaseDC(view, dc);
  }
  // The drop is read through the projection the view is drawn with.
  ProjectViewPointToDrawPlane(ViewTiltDegrees, ViewTurnDegrees, nullptr, nullptr, nullptr, nullptr, PerspectiveOn);
  ConvertViewPointToModel(p.x, p.y, x, y, z, 0, nullptr, 0);
  return true;
}

// The draw plane's two axes of a model point inside the working area: lower bound in, upper
// bound out, all in whole units.
bool InWorkingArea(float x, float y, float z) {
  const ModelSettings* s = Settings();
  if (!s) return false;
  const float v[3] = {x, y, z};
  int first = 0, second = 1;
  GetDrawPlaneAxes(s, &first, &second);
  for (int axis : {first, second}) {
    const long value = std::lround(v[axis]);
    if (value < std::lround(WorkingAreaMin(s, axis)) || value >= std::lround(WorkingAreaMax(s, axis))) return false;
  }
  return true;
}

bool ModelIsEmpty() {
  for (const ModelLayer* l = ActiveModel->firstLayer; l; l = l->next)
    if (l->firstObject) return false;
  return true;
}

// The selection's bounds by model axis (the bounds routine keeps y first).
struct ModelAxisBox {
  float v[6];
  float Centre(int axis) const {
    const int at = axis == 0 ? 1 : axis == 1 ? 0 : 2;
    return (v[at] + v[at + 3]) / 2;
  }
};
ModelAxisBox SelectionBox() {
  ModelAxisBox b{{32000, 32000, 32000, -32000, -32000, -32000}};
  GetAllLayersBounds3D(ActiveModel->firstLayer, true, b.v, false);
  return b;
}

float Whole(float v) { return static_cast<float>(static_cast<int32_t>(v + 0.5f)); }

void SendFrame(int command) {
  if (HWND frame = TheProgram().frame) SendMessage(frame, WM_COMMAND, WPARAM(command), 0);
}

// The entry the bar's selection names, found by its number (not by its place among the bar's
// children, which need not follow the numbers).
const LibraryItemFiles* SelectedObjectEntry() {
  if (LibraryPage != kObjectPage || SavedSelection(kObjectPage) < 1) return nullptr;
  return LibraryEntryFiles(FindLibraryEntry(ModellerLibraryBarWindow(), SavedSelection(kObjectPage)));
}

std::string ItemShownName(const LibraryItemFiles& f) {
  std::string name = InfoText(f.infoPath, "ObjectName");
  if (!name.empty()) return name;
  name = f.dataPath ? f.dataPath : "";
  const size_t slash = name.find_last_of('\\');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4) name.resize(name.size() - 4);
  return name;
}

std::string WithLetters(const std::string& path, const char* letters) {
  return path.size() > 3 ? path.substr(0, path.size() - 3) + letters : std::string();
}

}  // namespace

// ===================================================================== the fills
int16_t LibraryPageOfMode(int16_t mode) {
  switch (mode) {
    case 1: return kColourPage;
    case 2: return kMaterialPage;
    case 3: return kObjectPage;
    case 9: return kCustomMaterialPage;
    default: return 0;
  }
}

// Each fill first brings the navigator to what the bar is about to show (and the bar to its
// place below it), so that a category, set or search result and its name appear together.
void FillModellerColorBar() {
  LibraryPage = LibraryPageOfMode(LibraryBarMode == 2 ? 2 : LibraryBarMode == 1 ? 1 : 0);
  SelectedEntryNumber = LibraryPage ? SavedSelection(LibraryPage) : -1;
  UpdateLibraryNavigator();
  RefreshLibraryBar();
}

void FillModellerObjectBar() {
  LibraryPage = kObjectPage;
  SelectedEntryNumber = SavedSelection(kObjectPage);
  UpdateLibraryNavigator();
  FillObjectLibraryBar();
}

void FillCustomMaterialLibraryBarForModeller() {
  LibraryPage = kCustomMaterialPage;
  SelectedEntryNumber = SavedSelection(kCustomMaterialPage);
  UpdateLibraryNavigator();
  FillCustomMaterialLibraryBar();
}

void FillModellerLibraryBar() {
  switch (LibraryBarMode) {
    case 3: FillModellerObjectBar(); break;
    case 9: FillCustomMaterialLibraryBarForModeller(); break;
    default: FillModellerColorBar(); break;
  }
}

namespace {

// A custom material's details changed: when the model knows its texture, the scene's faces and
// the custom textures of the render context go, to be made and loaded again at the next paint.
void CustomMaterialChanged(const char* dataPath) {
  bool known = false;
  for (int32_t i = 0; dataPath && i < CountModelCustomTextureNames() && !known; ++i) {
    const char* name = FindModelCustomTextureName(FirstCustomTextureId() + i);
    known = name && strcasecmp(name, dataPath) == 0;
  }
  if (!known) return;
  DiscardSceneFaceCache();
  FreeModelRenderCustomTextures();
  if (ModelRender.renderWindow) RedrawWindow(ModelRender.renderWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  InvalidateModelView();
}

}  // namespace

void InstallModellerLibraryHost(ProgramProfile& p) {
  p.plan.hostsLibraryBar = true;
  LibraryBarHost& h = p.plan.libraryBar;
  h.designOpen = DesignOpen;
  h.tableColour = TableColour;
  h.setTableColour = SetTableColour;
  h.applyView = DesignView;
  h.insertView = DesignView;
  h.applyRefusal = ApplyRefusal;
  h.recordStep = RecordStep;
  h.objectDropTakes = LibraryObjectDropTakesForModeller;
  h.insertObject = DragLibraryObjectToView;
  h.objectEditCommand = kModelCmdEditLibraryObject;
  h.objectDeleteCommand = kModelCmdDeleteLibraryObject;
  // The modeller's library objects are its own object files only.
  h.objectPatterns[0] = "*.QOB";
  h.objectPatterns[1] = nullptr;
  h.customMaterialEntryKind = 8;
  h.customMaterialNeedsInfo = false;
  h.colourStepLabel = "Apply Color";
  h.materialStepLabel = "Apply Material";
  h.colourEditStepLabel = "Color List Change";
  h.resetTableColour = ResetTableColour;
  h.barMenu = RunLibraryBarMenu;
  h.builtInMaterialMenu = false;
  h.formatLength = FormatTipLength;
  h.showPage = ShowPage;
  h.showsAccessories = false;
  h.customMaterialChanged = CustomMaterialChanged;
}

void InstallModellerDropSteps() {
  LibraryDropSteps& steps = TheLibraryDropSteps();
  steps = LibraryDropSteps{};
  steps.colour = DropColour;
  steps.material = DropMaterial;
  steps.customMaterial = DropCustomMaterial;
}

// ===================================================================== inserting
bool LibraryObjectDropTakesForModeller(POINT screen) {
  float x = 0, y = 0, z = 0;
  return ModelPointOfScreen(screen, &x, &y, &z) && InWorkingArea(x, y, z);
}

void DragLibraryObjectToView(POINT screen, const LibraryItemFiles& item) {
  float x = 0, y = 0, z = 0;
  if (!ModelPointOfScreen(screen, &x, &y, &z) || !InWorkingArea(x, y, z)) return;
  InsertLibraryObjectAtModelPoint(item, x, y, z);
}

bool InsertLibraryObjectAtModelPoint(const LibraryItemFiles& item, float x, float y, float z) {
  ModelSettings* s = Settings();
  if (!s || !ActiveModel->activeLayer || !item.dataPath) return false;
  SetListSelectionForModeller(ActiveModel->firstLayer, 2, false);
  const int16_t style = s->I16(ModelField::kRenderStyle);
  // Into an empty design the item's name and description become the ones a library save proposes.
  if (ModelIsEmpty() && item.infoPath) {
    const std::string name = InfoText(item.infoPath, "ObjectName");
    const std::string description = InfoText(item.infoPath, "ObjectDescription");
    if (!name.empty()) DefaultObjectName = name;
    if (!description.empty() &&
        description != LookupUiText("This description should be short enough to fit in the status bar as a help string."))
      DefaultObjectDescription = description;
  }
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  // The read selects every point it brings, so that the moves below take the objects whole.
  const uint8_t pointSelection = s->U8(ModelField::kPointSelection);
  s->Set<uint8_t>(ModelField::kPointSelection, 1);
  MergeReadFlag = true;
  const bool read = ReadModelObjectFile(item.dataPath);
  MergeReadFlag = false;
  s->Set<uint8_t>(ModelField::kPointSelection, pointSelection);
  if (!read) {
    // The reader said why; the design is as it was and nothing is recorded.
    SetListSelectionForModeller(ActiveModel->firstLayer, 2, false);
    SetCursor(previous);
    InvalidateModelView();
    return false;
  }
  ModelViewRect placed;
  CenterObjectsInWorkArea(1, &placed);
  SendFrame(kModelCmdGroupWithoutQuestion);
  // The centre of what arrived goes to the drop point on the draw plane's two axes (the move in
  // whole units); across the plane it moves by the drop point's value, from the working area's
  // middle where the centring left it.
  const ModelAxisBox box = SelectionBox();
  const float drop[3] = {x, y, z};
  int first = 0, second = 2;
  GetDrawPlaneAxes(s, &first, &second);
  PointTransformRecord move{};
  move.scale[0] = move.scale[1] = move.scale[2] = 1.0f;
  for (int axis = 0; axis < 3; ++axis)
    move.offset[axis] = axis == first || axis == second ? Whole(drop[axis] - box.Centre(axis)) : drop[axis];
  ApplyOperationToLayers(ActiveModel->firstLayer, 1, kOperationMove, &move);
  // Aligned to the grid within the same step.
  if (s->U8(ModelField::kSnapToGrid)) AlignSelectionToGridForModeller(kModelCmdAlignTopLeft);
  SetCursor(previous);
  InvalidateModelView();
  PushUndoStateForModeller(LookupUiText("Insert Object"));
  if (ManualPaneActivation == 1) {
    RefreshModelPropertyPane(1);
  } else {
    SidePaneTab = 0;
    SelectSidePaneTab(0);
  }
  // The style in force before the drop is put back.
  if (style == 1) SendFrame(kModelCmdWireFrame);
  else if (style == 6) SendFrame(kModelCmdShadedView);
  else if (style == 7) {
    s->Set<uint8_t>(ModelField::kSeeThroughDisplay, 0);
    SendFrame(kModelCmdLucidra);
  }
  return true;
}

// ===================================================================== the bar's menu
HMENU BuildLibraryCategoryMenu(int16_t kind, const char* current, char** table) {
  const int32_t folderKind = kind == kObjectCategoriesKind          ? kCmdLibraryObjects
                             : kind == kCustomMaterialCategoriesKind ? kCmdLibraryCustomMaterials
                                                                     : 0;
  if (!folderKind) return nullptr;
  const int16_t kept = LibraryKind;
  LibraryKind = static_cast<int16_t>(folderKind);
  HMENU menu = BuildCategoryMenu(current, table);
  LibraryKind = kept;
  return menu;
}

namespace {
// The bar menu's item for the other material library (beyond every category and group id).
constexpr int kOtherMaterialLibrary = 30000;
}  // namespace

void RunLibraryBarMenu(HWND bar, POINT at) {
  if (!bar || !DesignOpen()) return;
  const int16_t page = LibraryPageOfMode(LibraryBarMode);
  const int32_t folderKind = page == kObjectPage ? kCmdLibraryObjects : page == kCustomMaterialPage ? kCmdLibraryCustomMaterials : 0;
  HMENU menu = nullptr;
  if (folderKind) {
    menu = BuildLibraryCategoryMenu(folderKind == kCmdLibraryObjects ? kObjectCategoriesKind : kCustomMaterialCategoriesKind,
                                    CurrentCategory(folderKind).c_str(), CategoryTable(folderKind));
  } else if (page == kColourPage || page == kMaterialPage) {
    // The navigator's menus of the colour sets (items by the set's first entry, Winter as 1) and
    // of the material groups (items by the group's first id).
    const int16_t kept = LibraryKind;
    LibraryKind = page == kColourPage ? kColourLibraryKind : kMaterialLibraryKind;
    menu = BuildNavigationMenu(2);
    LibraryKind = kept;
  }
  if (!menu) return;
  // The materials' two libraries, one a choice in the other's menu.
  if (page == kMaterialPage || page == kCustomMaterialPage) {
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, kOtherMaterialLibrary,
               LookupUiText(page == kMaterialPage ? "Custom Materials" : "Built-in Materials"));
  }
  ClientToScreen(bar, &at);
  const int chosen =
      int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, 0, bar, nullptr));
  DestroyMenu(menu);
  if (chosen <= 0) return;
  if (chosen == kOtherMaterialLibrary) {
    MaterialTabBuiltIn = page == kMaterialPage ? 0 : 1;
    SidePaneTab = 4;
    SelectSidePaneTab(4);
    return;
  }
  if (folderKind) {
    const char* path = CategoryOfCommand(folderKind, chosen);
    if (!path) return;
    CurrentCategory(folderKind) = path;
    // A category chosen shows that category, not the last search's hits.
    if (folderKind == kCmdLibraryObjects) ObjectSearchShown = 0;
  } else if (page == kColourPage) {
    if (chosen != 1 && (chosen % 12 != 0 || chosen > 60)) return;
    LibraryGroups.colourFirst = chosen == 1 ? 0 : chosen;
  } else {
    const int32_t count = MaterialGroupCount(chosen);
    if (count <= 0) return;
    LibraryGroups.materialFirst = chosen;
    LibraryGroups.materialCount = count;
  }
  // A new category or set starts at its top with nothing selected.
  SavedSelection(page) = -1;
  SavedScrollPosition(page) = 0;
  FillModellerLibraryBar();
}

// ===================================================================== the item commands
void DeleteLibraryObject() {
  const LibraryItemFiles* entry = SelectedObjectEntry();
  if (!entry || !ActiveModel || casarix::GetProgramFolder().empty()) return;
  const LibraryItemFilesCopy copy(*entry);
  const std::string name = ItemShownName(copy.files);
  const std::string question =
      std::string(LookupUiText("Deleting an object cannot be undone. The object will be permanently deleted from your "
                               "hard drive.  Are you sure you want to permanently delete the selected object?")) +
      "\n\n\"" + name + "\"";
  if (MessageBox(nullptr, question.c_str(), MessageCaption.c_str(), MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
    return;
  const std::string data = copy.data;
  struct File {
    std::string path;
    const char* failure;
  };
  // The info, object and preview files, and the Casarix model beside them, which Casarix's
  // object bar would otherwise go on listing as an item of its own.
  const File files[] = {
      {copy.info.empty() ? WithLetters(data, "QOD") : copy.info,
       "An error was detected while attempting to delete the custom object QOD file."},
      {data, "An error was detected while attempting to delete the custom object QOB file."},
      {WithLetters(data, "QPV"), "An error was detected while attempting to delete the custom object QPV file."},
      {WithLetters(data, "KSP"), nullptr},
  };
  for (const File& f : files) {
    const bool present = !f.path.empty() && GetFileAttributes(f.path.c_str()) != INVALID_FILE_ATTRIBUTES;
    // A Casarix model is there only for some items: its absence is no failure.
    if (!f.failure && !present) continue;
    if (present && DeleteFile(f.path.c_str())) continue;
    const char* text = f.failure ? f.failure : "An error was detected while attempting to delete the custom object KSP file.";
    MessageBox(nullptr, LookupUiText(text), MessageCaption.c_str(), MB_OK);
  }
  SavedSelection(kObjectPage) = -1;
  ForgetLibraryObjectCount();
  FillModellerObjectBar();
}

void EditLibraryObjectDetails() {
  const LibraryItemFiles* entry = SelectedObjectEntry();
  if (!entry || !ActiveModel) return;
  const std::string data = entry->dataPath ? entry->dataPath : "";
  // An item without an info file gets one beside its object file.
  ItemInfoPath = entry->infoPath ? entry->infoPath : WithLetters(data, "QOD");
  if (ItemInfoPath.empty()) return;
  ShowObjectInfoDialog(TheProgram().frame);
  FillModellerObjectBar();
}

// ===================================================================== the eyedropper
bool EyedropperPick(int x, int y) {
  ModelObject* o = nullptr;
  int16_t side = 0;
  if (!Settings() || !DesignView() || !PickModelFaceAt(x, y, &o, &side)) return false;
  const bool cap = side == kCapFaceSide;
  const int32_t material = o->firstPoint ? (cap ? o->firstPoint->materialA : o->firstPoint->materialB) : 0;
  if (material < 0) return false;
  Appearance a;
  a.material = material;
  if (material == 0) {
    const COLORREF c = LibraryColourOf(cap ? o->fillColour : o->colour);
    a.red = GetRValue(c), a.green = GetGValue(c), a.blue = GetBValue(c);
  }
  return LocateAppearanceInLibrary(a);
}

void ShowModelMaterialInLibrary(int32_t id) { ShowMaterialInLibrary(id); }

int32_t FindCustomMaterialEntryNumber(const char* path, uint8_t flag) {
  if (flag || !path || !*path) return -1;
  return FindCategoryItemIndex(path, false);
}

// ===================================================================== the object search
void SearchLibraryObjects(std::string& text) {
  SearchObjectsByName(text);
  // The navigator names the hits the bar now shows, or the category it went back to.
  UpdateLibraryNavigator();
}

int32_t CountLibraryObjects() {
  ObjectFileCount = CountObjectLibraryFiles();
  return ObjectFileCount;
}

void ForgetLibraryObjectCount() { ObjectFileCount = -1; }

void AddSearchHit(const char* previewPath, const char* dataPath, const char* infoPath) {
  AddLibrarySearchHit(previewPath, dataPath, infoPath, false);
}

void FreeSearchHits() { FreeLibrarySearchHits(false); }
