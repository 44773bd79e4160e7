/*
 * Runs the small windows of the library bar, one for each item: it paints the item, selects it,
 * hands mouse messages to the drag, click and insert steps, and offers menus to edit or delete it.
 * Nearly everything branches on the shared LibraryPage, which decides both what a record's fields
 * mean and which action fits. An entry owns its record until the window is destroyed, and
 * refilling the bar destroys the entries, so code that edits or deletes an item must copy what it
 * needs before the refill.
 */
#include "library/library_entry_window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "builders/library_choice.h"
#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/program/profile/plan.h"
#include "core/kinds/plant_library.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "core/appearance/texture_table.h"
#include "files/undo_push.h"
#include "library/component_library.h"
#include "library/item_info_dialogs.h"
#include "library/plant_dialogs.h"
#include "library/library_bar.h"
#include "library/library_entries.h"
#include "library/library_host.h"
#include "library/library_nav_menus.h"
#include "library/organizers/accessory_organizer.h"
#include "library/library_navigator.h"
#include "library/library_state.h"
#include "library/organizers/organizer_lists.h"
#include "library/paint_catalog.h"
#include "plan/plan_bitmap.h"
#include "plan/plan_canvas.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/commdlg.h"
#include "platform/ui/ui.h"
#include "services/drawing.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/view3d_window.h"
#include "view3d/design_model.h"
#include "view3d/design_textures.h"
#include "view3d/render_items.h"


namespace {

// Both ids differ from 0, which TrackPopupMenu returns when the menu is closed without a choice.
// The host's colour menu uses the same two ids for its own items.
constexpr UINT kEditDetails = 10000;
constexpr UINT kSecondItem = 10001;  // the delete or "Choose Color" item

LibraryItemFiles* Record(HWND window) { return LibraryEntryFiles(window); }

std::string ProgramPath(const char* tail) { return casarix::GetProgramFolder() + tail; }

enum class Picture { Stretched, Keyed, Flipped };

// Draws the picture over the client area; false when the file cannot be read as a picture.
bool DrawPicture(HDC dc, const std::string& path, Picture how, int w, int h) {
  // The drawing calls below take no picture: they work on the shared buffer this load fills, so
  // nothing else may load a bitmap in between. Both ways out empty the buffer.
  if (path.empty() || !LoadBitmapFile(path.c_str())) {
    SharedBitmapBuffer().clear();
    return false;
  }
  switch (how) {
    case Picture::Stretched: DrawDibStretched(dc, w, h, 0, 0); break;
    case Picture::Keyed: DrawDibStretchedKeyed(dc, w, h, 0, 0); break;
    case Picture::Flipped: DrawDibFlipped(dc, w, h, 0, 0); break;
  }
  SharedBitmapBuffer().clear();
  // Clearing alone would keep the memory reserved; this asks for it to be given back.
  SharedBitmapBuffer().shrink_to_fit();
  return true;
}

// A solid swatch; false when the brush could not be made.
bool DrawSwatch(HDC dc, const RECT& client, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  if (!brush) return false;
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // With a null pen Rectangle stops one pixel short at the right and bottom, so the extra 1 makes
  // the swatch reach both edges.
  Rectangle(dc, client.left, client.top, client.right + 1, client.bottom + 1);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  return true;
}

// The item's file name without its folder and extension, for an entry whose picture is missing.
std::string ItemName(const LibraryItemFiles& files) {
  // The data file names the item best, then the info file, then the preview; without any of them
  // the name is empty and nothing is drawn.
  const char* path = files.dataPath ? files.dataPath : files.infoPath ? files.infoPath : files.previewPath;
  if (!path) return {};
  std::string name = path;
  const size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind('.');
  // "Trees\Oak.bmp" becomes "Oak"; a name that begins with its only dot is kept whole.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

void DrawMissingPicture(HDC dc, const RECT& client, const LibraryItemFiles& files) {
  const std::string name = ItemName(files);
  if (name.empty()) return;
  RECT r = client;
  InflateRect(&r, -3, -3);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // DT_NOPREFIX shows an ampersand in a file name as it is instead of underlining the next letter.
  DrawText(dc, name.c_str(), -1, &r, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
}

// Without an info file, or without the value 1 in it, the picture is drawn without a key.
bool IsAlphaKeyed(const char* info) { return info && GetPrivateProfileInt("Opacity", "Alpha", 0, info) == 1; }

// The entry's picture by page; false when it was a picture that could not be drawn. `framed`
// tells whether the selection frame may go on (not over a swatch whose brush failed).
bool PaintItem(HDC dc, const RECT& client, const LibraryItemFiles& f, bool* framed) {
  const int w = client.right - client.left, h = client.bottom - client.top;
  char path[kTexturePathBytes] = {};
  COLORREF colour = 0;
  switch (LibraryPage) {
    case 1:
      // The comma sets the frame flag to false and then returns true: a missing colour counts as
      // handled, so neither a name nor a selection frame is drawn.
      if (!LibraryTableColour(f.colourIndex, &colour)) return *framed = false, true;
      *framed = DrawSwatch(dc, client, colour);
      return true;
    case 8:
      if (f.number > 50) return *framed = false, true;
      *framed = DrawSwatch(dc, client, RampColour(f.number));
      return true;
    case 17:
      *framed = DrawSwatch(dc, client, RGB(f.red & 0xFF, f.green & 0xFF, f.blue & 0xFF));
      return true;
    case 2:
    case 4:
      GetTextureImagePath(f.itemId, path);
      // An empty path is refused before the folder is put in front, as the folder alone would look
      // like a path.
      return path[0] && DrawPicture(dc, ProgramPath("\\TEXTURES\\") + path,
                                    LibraryPage == 4 ? Picture::Keyed : Picture::Stretched, w, h);
    case 7:
      GetTrimTexturePreviewPath(f.itemId, path);
      return DrawPicture(dc, path, Picture::Stretched, w, h);
    case 10:
      return f.dataPath && DrawPicture(dc, f.dataPath, Picture::Keyed, w, h);
    case 11:
    case 16:
      // On these pages the data path is relative to the custom textures folder, while page 10
      // keeps a path that is used as it stands.
      return f.dataPath && DrawPicture(dc, ProgramPath("\\TEXTURES\\CustomTextures\\") + f.dataPath,
                                       IsAlphaKeyed(f.infoPath) ? Picture::Keyed : Picture::Stretched, w, h);
    case 15:
      return f.previewPath && DrawPicture(dc, f.previewPath,
                                          BaseTrimChoice ? Picture::Stretched : Picture::Flipped, w, h);
    default:
      return f.previewPath && DrawPicture(dc, f.previewPath, Picture::Stretched, w, h);
  }
}

int g_paints = 0;

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC paintDc = BeginPaint(window, &ps);
  ++g_paints;
  const LibraryItemFiles* files = Record(window);
  const bool common = LibraryPage == 1 || LibraryPage == 8 || LibraryPage == 17;
  // The DC from GetDC is not clipped to the update region, so the swatch pages draw their whole
  // client area. BeginPaint and EndPaint still run for them, since otherwise the window would stay
  // invalid and be asked to paint again and again.
  HDC dc = common ? GetDC(window) : paintDc;
  if (files && dc) {
    RECT client{};
    GetClientRect(window, &client);
    SetStretchBltMode(dc, HALFTONE);
    bool framed = true;
    // The frame goes on after the picture or the substitute name, so it lies on top. An entry with
    // a missing picture can still show that it is selected.
    if (!PaintItem(dc, client, *files, &framed)) DrawMissingPicture(dc, client, *files);
    if (framed && files->number == SelectedEntryNumber) DrawPaneHighlightFrame(window, dc);
  }
  if (common && dc) ReleaseDC(window, dc);
  EndPaint(window, &ps);
}

void Redraw(HWND entry, bool erase) {
  if (!entry) return;
  // Without RDW_UPDATENOW the paint only waits in the queue, so the state it reads may still
  // change until then.
  RedrawWindow(entry, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | (erase ? RDW_ERASE : 0));
}

// A press selects the entry: the page keeps it, the old entry loses its frame.
void Select(HWND window, LibraryItemFiles* files) {
  // The builders take the pressed item, also when it was the selected one already.
  LibraryBarChoice& choice = TheLibraryBarChoice();
  if (LibraryPage == kComponentPageDoors) choice.doorEntry = files->number;
  if (LibraryPage == kComponentPageWindows) choice.windowEntry = files->number;
  if (LibraryPage == kComponentPageTrim) choice.trimEntry = files->number;
  if (files->number == SelectedEntryNumber) return;
  const int32_t old = SelectedEntryNumber;
  // The new number must be in place before either entry paints, because painting compares each
  // record with it.
  SelectedEntryNumber = files->number;
  // Kept by page, so that a page shown again can take its selection back.
  SavedSelection(LibraryPage) = files->number;
  // -1 stands for no earlier selection, so there is no entry to look for.
  if (old != -1) Redraw(FindLibraryEntry(GetParent(window), old), true);
  Redraw(window, false);
}

using HandOverStep = void (*)(LONG_PTR, HWND, UINT, LPARAM);

// Passes a press, move or release on to the step that suits the page. The first argument of a step
// changes its meaning with the page: a colour, a texture id or the address of the record. A step
// must therefore read it by the same page number.
void HandOver(HWND window, UINT message, LPARAM position) {
  if (message == WM_LBUTTONDOWN) PopupMenuActive = 0;
  if (message != WM_LBUTTONUP) FlushPendingRedraws();
  LibraryItemFiles* files = Record(window);
  if (!files) return;
  if (message == WM_LBUTTONDOWN) Select(window, files);
  // Only the press itself can be a click; moves and releases go to the drag steps even in this
  // mode.
  const bool click = SnapdropMode && message == WM_LBUTTONDOWN;
  const HandOverStep apply = click ? ClickApplyLibraryItem : DragApplyLibraryItem;
  // A program that inserts objects itself takes them by dragging only.
  const HandOverStep insert = click && !LibraryInsertsObjectsItself() ? ClickInsertLibraryItem : DragInsertLibraryItem;
  const LONG_PTR record = reinterpret_cast<LONG_PTR>(files);
  COLORREF colour = 0;
  switch (LibraryPage) {
    case 1:
      // An entry whose colour is not in the table hands nothing over, just as it paints nothing.
      if (LibraryTableColour(files->colourIndex, &colour)) apply(static_cast<LONG_PTR>(colour), window, message, position);
      break;
    case 2:
    case 7:
      apply(files->itemId, window, message, position);
      break;
    case 8:
      // The same limit of 50 as in painting, so an entry without a swatch cannot be applied.
      if (files->number <= 50) apply(static_cast<LONG_PTR>(RampColour(files->number)), window, message, position);
      break;
    case 9:
      // Goes to the drag step directly, so this page ignores the click mode.
      DragApplyLibraryItem(record, window, message, position);
      break;
    case 11:
    case 15:
    case 17:
      apply(record, window, message, position);
      break;
    case 16:
      // The step finishes with the release before the frame gets its command, since both calls are
      // made in turn and SendMessage waits.
      apply(record, window, message, position);
      if (message == WM_LBUTTONUP && TheProgram().frame)
        SendMessage(TheProgram().frame, WM_COMMAND, kCmdLibraryAccessoryTool, 0);
      break;
    case 3:
    case 4:
    case 6:
    case 10:
    case 12:
      insert(record, window, message, position);
      break;
    case 13:
    // Windows and doors are placed by dragging in either mode.
    case 14:
      DragInsertLibraryItem(record, window, message, position);
      break;
    default:
      break;
  }
}

// ----- the colour chooser of a custom colour swatch -----

// `label`: the step the change records in a program that names one (null: the double click's).
void ChooseSwatchColour(HWND entry, const LibraryItemFiles& files, const char* label = nullptr) {
  COLORREF now = 0;
  if (!LibraryTableColour(files.colourIndex, &now)) return;
  RECT r{};
  GetWindowRect(entry, &r);
  POINT at{r.left, r.top};
  // Static, so that the user's own colours last from one opening to the next when the program
  // supplies no array.
  static COLORREF ownColours[16];
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = TheProgram().frame;
  cc.rgbResult = now;
  cc.lpCustColors = TheProgram().customColours ? TheProgram().customColours : ownColours;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
  // The hook reads this local point while the dialog starts. That works because ChooseColor does
  // not return before the dialog is closed.
  cc.lCustData = reinterpret_cast<LPARAM>(&at);
  cc.lpfnHook = ColorDialogPlacementHook;
  if (!ChooseColor(&cc)) return;
  // A colour the table does not take leaves no recorded step and no redraw.
  if (!SetLibraryTableColour(files.colourIndex, cc.rgbResult)) return;
  const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
  // The host's label also works as the switch: while it is null nothing is recorded, even when the
  // caller passes a label of its own.
  if (host.colourEditStepLabel) RecordLibraryStep(LookupUiText(label ? label : host.colourEditStepLabel));
  Redraw(entry, true);
}

// ----- deleting an item's files -----

bool Exists(const std::string& path) { return !path.empty() && GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void TellFileNotRemoved(const std::string& path) {
  char text[1024];
  std::snprintf(text, sizeof text, LookupUiText("The file \"%s\" could not be removed."), path.c_str());
  // With no owner window, MB_TASKMODAL is what keeps the thread's other top-level windows disabled
  // until the message is answered.
  MessageBox(nullptr, text, ProgramTitle, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

// Deletes the files that exist, all or none: a file that cannot go is named and nothing is
// deleted when it shows before the first deletion.
void DeleteItemFilesOrTell(const std::vector<std::string>& paths) {
  // An empty answer means no file stayed behind; otherwise it is the path to name in the message.
  const std::string stayed = DeleteItemFiles(paths);
  if (!stayed.empty()) TellFileNotRemoved(stayed);
}

std::string WithLetters(const std::string& path, const char* letters) {
  // "Chair.QOB" with "QOD" gives "Chair.QOD". A path of three characters or fewer gives an empty
  // text, so an absent path stays absent.
  return path.size() > 3 ? path.substr(0, path.size() - 3) + letters : std::string();
}

// An installed object (its info file has no [Custom] Option) goes to the recycle bin with all
// its files; a custom one is deleted.
void RemoveObjectItem(const LibraryItemFiles& f) {
  const std::string data = f.dataPath ? f.dataPath : "";
  const std::string info = f.infoPath ? f.infoPath : WithLetters(data, "QOD");
  std::vector<std::string> files;
  for (const char* letters : {"QOD", "QOB", "KSP", "QPV"}) files.push_back(WithLetters(data, letters));
  if (!IsInstalledItem(info)) return DeleteItemFilesOrTell(files);
  const std::string bin = ProgramPath("\\Objects\\RecycleBin");
  // The result is not looked at because the call also fails when the folder is already there.
  CreateDirectory(bin.c_str(), nullptr);
  // The moves are collected first, so a name already taken in the bin stops the removal before any
  // file has moved.
  std::vector<std::pair<std::string, std::string>> moves;
  for (const std::string& p : files) {
    if (!Exists(p)) continue;
    const size_t slash = p.find_last_of('\\');
    const std::string target = bin + "\\" + (slash == std::string::npos ? p : p.substr(slash + 1));
    if (Exists(target)) return TellFileNotRemoved(p);
    moves.emplace_back(p, target);
  }
  for (const auto& [from, to] : moves)
    if (!MoveFile(from.c_str(), to.c_str())) return TellFileNotRemoved(from);
}

bool Confirm(const char* text) {
  return MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

void Redraw3DView() {
  if (!View3DWindow) return;
  // Set before the window is invalidated, so the paint that follows finds the request to render.
  RenderNeededFlag = true;
  RedrawWindow(View3DWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void Rebuild3D() {
  // The textures go first, so the rebuild does not find those made before the change.
  DeleteDesignTextures();
  RebuildDesign3D();
}

// After a custom material or accessory went: the 3D side again when the design used it.
void RefreshWhenUsed(const std::string& data) {
  // An id of 0 means the texture table has no such file, so the 3D side has nothing to renew.
  if (FindTableTextureId(data.c_str()) == 0) return;
  Rebuild3D();
  Redraw3DView();
}

// The plant details editor on a built-in (id) or custom plant, then the refill and the 3D side.
void EditPlant(const LibraryItemFiles& f, bool builtIn) {
  std::string data = f.dataPath ? f.dataPath : "";
  if (builtIn) {
    char info[kTexturePathBytes] = {};
    // The flag is up only for this one lookup; the item's name is taken from PlantDetailsItemName
    // right after it.
    PlantDetailsNameWanted = true;
    GetTextureInfoPath(f.itemId, info);
    PlantDetailsNameWanted = false;
    ItemInfoPath = info;
    PlantItemName = PlantDetailsItemName;
    PlantEditorTextureId = f.itemId;
  } else {
    // Leaves before any editor state is changed when a custom plant has no info file.
    if (!f.infoPath) return;
    ItemInfoPath = PlantItemName = f.infoPath;
    // -1 tells the editor state that the plant has no texture id of its own, unlike a built-in
    // one.
    PlantEditorTextureId = -1;
  }
  const int32_t id = f.itemId;
  // Cleared before the dialog, so that afterwards it speaks only of this run. A changed picture
  // renews the 3D side even when the details were not saved.
  PlantImageChanged = 0;
  const int saved = EditPlantDetails(TheProgram().frame);
  // The refill destroys this entry: nothing of the record is read after it.
  if (saved == 1) {
    builtIn ? RefreshLibraryBar() : FillPlantLibraryBar();
    if (PlantImageChanged) Rebuild3D();
    // One key only is given: a built-in plant goes by its id with a null name, a custom one by its
    // data file with id 0.
    RefreshPlantInfoOfObjects(builtIn ? id : 0, builtIn ? nullptr : data.c_str());
    Redraw3DView();
  } else if (PlantImageChanged) {
    Rebuild3D();
    Redraw3DView();
  }
  InvalidatePlanView();
}

void EditMaterial(const LibraryItemFiles& f, bool accessory) {
  // An own text, because the record's path is freed when the page is refilled, and the name is
  // still needed after that.
  const std::string data = f.dataPath ? f.dataPath : "";
  ItemInfoPath = f.infoPath ? f.infoPath : "";
  if (accessory)
    ShowAccessoryInfoDialog(TheProgram().frame, ActiveSettings());
  else
    ShowMaterialInfoDialog(TheProgram().frame, ActiveSettings());
  const int32_t id = FindTableTextureId(data.c_str());
  accessory ? FillAccessoryLibraryBar() : FillCustomMaterialLibraryBar();
  void (*programsOwn)(const char*) = CurrentPlanProfile().libraryBar.customMaterialChanged;
  // A host with its own handler does all the work after a material change, so the general refresh
  // below is skipped. Accessories take the general way with every host.
  if (programsOwn && !accessory) {
    if (CustomMaterialsChanged) programsOwn(data.c_str());
    CustomMaterialsChanged = 0;
    return;
  }
  if (CustomMaterialsChanged && id != 0) {
    // The new size is read before the rebuild, so that the rebuilt surfaces can use it.
    if (!accessory) RefreshCustomTextureSize(id);
    Rebuild3D();
    CustomMaterialsChanged = 0;
    Redraw3DView();
  }
}

// One row describes the right-click menu of a page. A row with a second item needs either a
// command or a question: only page 1, which opens the colour chooser, does without both. Any other
// row lacking them would bring a null text to Confirm.
struct PageMenu {
  int16_t page;
  bool editDetails;
  const char* second;   // the text of item 10001; null for none
  const char* confirm;  // the question before a delete
  int command = 0;      // the frame command item 10001 sends for the entry, which asks its own questions
};

// A new row that deletes also needs a case in DeleteItem; without one the user would be asked and
// then nothing would happen. Page 4 has no second item, so its plants can be edited but not
// deleted here.
constexpr PageMenu kPageMenus[] = {
    {1, false, "Choose Color", nullptr},
    // A built-in material is made into a custom one by the material maker, and the custom
    // materials it made are deleted, by the frame's commands on the selected entry.
    {2, false, "Customize Material...", nullptr, kCmdLibraryCustomiseMaterial},
    {9, false, "Delete Custom Material", nullptr, kCmdLibraryDeleteMaterial},
    {3, false, "Delete Object",
     "Deleting a 3D Object cannot be undone.  Are you sure you want to permanently delete the selected 3D Object?"},
    {4, true, nullptr, nullptr},
    {6, false, "Delete Template",
     "Deleting a template cannot be undone.  Are you sure you want to permanently delete the selected template?"},
    {10, true, "Delete Plant",
     "Deleting a custom plant cannot be undone.  Are you sure you want to permanently delete the selected custom "
     "plant?"},
    {11, true, "Delete Custom Material",
     "Deleting a custom material cannot be undone.  Are you sure you want to permanently delete the selected custom "
     "material?"},
    {12, false, "Delete 2D Symbol",
     "Deleting a 2D Symbol cannot be undone.  Are you sure you want to permanently delete the selected 2D Symbol?"},
    {13, false, "Delete Window",
     "Deleting a window cannot be undone.  Are you sure you want to permanently delete the selected window?"},
    {14, false, "Delete Door",
     "Deleting a door cannot be undone.  Are you sure you want to permanently delete the selected door?"},
    {15, false, "Delete Trim",
     "Deleting trim cannot be undone.  Are you sure you want to permanently delete the selected trim?"},
    {16, true, "Delete Accessory",
     "Deleting a accessory cannot be undone.  Are you sure you want to permanently delete the selected accessory?"},
};

// Null for a page without a row, and the right press then opens no menu.
const PageMenu* MenuOfPage(int16_t page) {
  for (const PageMenu& m : kPageMenus)
    if (m.page == page) return &m;
  return nullptr;
}

std::string Text(const char* path) { return path ? path : ""; }

// Deletes the entry's item and refills its page. The record is copied first: the refill
// destroys the entry.
void DeleteItem(const LibraryItemFiles& f) {
  const std::string info = Text(f.infoPath), preview = Text(f.previewPath), data = Text(f.dataPath);
  switch (LibraryPage) {
    case 3:
      RemoveObjectItem(f);
      FillObjectLibraryBar();
      break;
    case 6:
      DeleteItemFilesOrTell({info, data, preview});
      FillTemplateLibraryBar();
      break;
    case 10:
      DeleteItemFilesOrTell({info, data, preview});
      FillPlantLibraryBar();
      // A deleted custom plant renews the 3D side without asking whether the design uses it; pages
      // 11 and 16 ask first.
      Rebuild3D();
      Redraw3DView();
      break;
    case 11:
    case 16:
      // An empty name is passed on empty: with the folder put in front it would name the folder
      // itself.
      DeleteItemFilesOrTell({info, preview, data.empty() ? data : ProgramPath("\\Textures\\CustomTextures\\") + data});
      LibraryPage == 11 ? FillCustomMaterialLibraryBar() : FillAccessoryLibraryBar();
      // Uses the text copied at the top, since the refill just before has already destroyed the
      // entry.
      RefreshWhenUsed(data);
      break;
    case 12:
      DeleteItemFilesOrTell({info, preview, data});
      FillSymbolLibraryBar();
      break;
    case 13:
    case 14:
      DeleteItemFilesOrTell({info, data, preview});
      FillComponentLibraryBar();
      break;
    case 15:
      DeleteItemFilesOrTell({info, data.empty() ? data : ProgramPath("\\Components\\Trim\\") + data, preview});
      FillTrimLibraryBar();
      break;
    default:
      break;
  }
}

// A host's object menu: its frame's own "Edit Details..." and "Delete Object" commands on the
// entry the menu was opened on, at the press.
bool RunHostObjectMenu(HWND window, LibraryItemFiles* files, LPARAM position) {
  // Returns true when this menu has dealt with the press, also when the user chose nothing, and
  // false when the general menu should have its turn. A host has to supply both commands, or its
  // menu is not used.
  const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
  if (LibraryPage != 3 || !host.objectEditCommand || !host.objectDeleteCommand) return false;
  // The command sent below carries no entry, so the entry must be selected before it goes out.
  Select(window, files);
  HMENU menu = CreatePopupMenu();
  if (!menu) return true;
  // The frame's command numbers serve as the menu ids, so the choice can be sent on without
  // translation.
  AppendMenu(menu, MF_STRING, UINT_PTR(host.objectEditCommand), LookupUiText("Edit Details..."));
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING, UINT_PTR(host.objectDeleteCommand), LookupUiText("Delete Object"));
  POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
  ClientToScreen(window, &at);
  const int chosen = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                                        at.y, 0, TheProgram().frame, nullptr));
  DestroyMenu(menu);
  if (chosen && TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, WPARAM(chosen), 0);
  return true;
}

// A host's colour swatch menu at the swatch's bottom-right corner: "Assign Color..." (the colour
// dialog) and "Reset Color" (the table's own colour back).
bool RunHostColourMenu(HWND window, LibraryItemFiles* files) {
  const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
  if (LibraryPage != 1 || !host.resetTableColour) return false;
  // The table runs from 0 to 71. A swatch outside it takes the press without opening a menu, and
  // the general menu does not open either.
  if (files->colourIndex < 0 || files->colourIndex > 71) return true;
  Select(window, files);
  HMENU menu = CreatePopupMenu();
  if (!menu) return true;
  AppendMenu(menu, MF_STRING, kEditDetails, LookupUiText("Assign Color..."));
  AppendMenu(menu, MF_STRING, kSecondItem, LookupUiText("Reset Color"));
  RECT r{};
  GetWindowRect(window, &r);
  // The menu's right edge is set on the given x: a swatch reaching to 150 across and 240 down puts
  // its corner at 149, 238.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, r.right - 1, r.bottom - 2, 0, TheProgram().frame, nullptr));
  DestroyMenu(menu);
  if (chosen == kEditDetails) ChooseSwatchColour(window, *files, "Color Entry Change");
  // A step is recorded and the swatch redrawn only if the host reports that it did reset the
  // colour.
  if (chosen == kSecondItem && host.resetTableColour(files->colourIndex)) {
    RecordLibraryStep(LookupUiText("Color Entry Reset"));
    Redraw(window, true);
  }
  return true;
}

void RightPress(HWND window, LPARAM position) {
  LibraryItemFiles* files = Record(window);
  if (!files) return;
  // The host menus come first, and a true answer from either ends the press. They belong to
  // different pages, so at most one can open.
  if (RunHostObjectMenu(window, files, position) || RunHostColourMenu(window, files)) return;
  if (LibraryPage == 2 && !CurrentPlanProfile().libraryBar.builtInMaterialMenu) return;
  const PageMenu* m = MenuOfPage(LibraryPage);
  if (!m) return;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  if (m->editDetails) AppendMenu(menu, MF_STRING, kEditDetails, LookupUiText("Edit Details..."));
  // The line is drawn only between two items, so a menu with a single one has none.
  if (m->editDetails && m->second) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  if (m->second) AppendMenu(menu, MF_STRING, kSecondItem, LookupUiText(m->second));
  RECT r{};
  GetWindowRect(window, &r);
  // TPM_RETURNCMD gives the chosen id back here instead of sending it to the frame. A closed menu
  // gives 0, which matches neither branch.
  const UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                       r.left + 2, r.top + 2, 0, TheProgram().frame, nullptr));
  DestroyMenu(menu);
  if (chosen == kEditDetails && m->editDetails) {
    // The numbers are copied but the paths still point into the entry's record, so the editors
    // must take their own texts before they refill the bar.
    const LibraryItemFiles copy = *files;
    if (LibraryPage == 4 || LibraryPage == 10) EditPlant(copy, LibraryPage == 4);
    else EditMaterial(copy, LibraryPage == 16);
  } else if (chosen == kSecondItem && m->second) {
    // Rows with a command carry no question of their own, so this branch has to leave before
    // Confirm.
    if (m->command) {
      // The command acts on the selected entry: the one the menu was opened on.
      Select(window, files);
      if (TheProgram().frame) SendMessage(TheProgram().frame, WM_COMMAND, WPARAM(m->command), 0);
      return;
    }
    if (LibraryPage == 1) return ChooseSwatchColour(window, *files);
    if (!Confirm(m->confirm)) return;
    // Copies of the texts: the refill destroys the entry and its record.
    const std::string info = Text(files->infoPath), preview = Text(files->previewPath), data = Text(files->dataPath);
    // The copied record borrows the texts of the local strings above, which live until DeleteItem
    // returns. It must not be given to a window or freed, as those texts are not its own.
    LibraryItemFiles copy = *files;
    copy.infoPath = info.empty() ? nullptr : const_cast<char*>(info.c_str());
    copy.previewPath = preview.empty() ? nullptr : const_cast<char*>(preview.c_str());
    copy.dataPath = data.empty() ? nullptr : const_cast<char*>(data.c_str());
    DeleteItem(copy);
  }
}

void DoubleClick(HWND window) {
  LibraryItemFiles* files = Record(window);
  // Only pages 1 and 17 answer a double click, and both open a chooser, which needs an open design
  // and a frame.
  if (!files || !LibraryDesignOpen() || !TheProgram().frame) return;
  if (LibraryPage == 1) ChooseSwatchColour(window, *files);
  if (LibraryPage == 17) ShowPaintChooser(ActiveSettings());
}

}  // namespace

void PlaceColorDialog(HWND dialog, POINT anchor, int32_t code, bool keepInWorkArea) {
  if (!dialog) return;
  RECT rc{}, work{};
  GetWindowRect(dialog, &rc);
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // How far left and up of the anchor the dialog's top-left corner goes, by code.
  const bool known = code >= 1 && code <= 8;
  // With a dialog 400 wide and 300 high and the anchor at 1000, 500, code 2 puts the top-left
  // corner at 600, 500 and code 5 at 600, 350. An unknown code puts it on the anchor itself.
  const int across = !known ? 0 : (code == 3 || code == 6) ? 0 : (code == 1 || code == 4 || code == 7) ? w / 2 : w;
  const int down = !known || code <= 2 ? 0 : code <= 5 ? h / 2 : h;
  const int left = anchor.x - across;
  int top = anchor.y - down;
  // Only the lower edge is corrected: with the work area ending at 760, a dialog 300 high that
  // would start at 500 moves up to 460. One taller than the work area starts at its top, so the
  // title bar stays in reach.
  if (keepInWorkArea && SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) && top + h > work.bottom)
    top = std::max<int>(work.top, work.bottom - h);
  SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CALLBACK ColorDialogPlacementHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return 0;
  // For this message the colour dialog passes its CHOOSECOLOR structure, whose lCustData holds the
  // address of the anchor point.
  const auto* cc = reinterpret_cast<const CHOOSECOLOR*>(lParam);
  const auto* at = cc ? reinterpret_cast<const POINT*>(cc->lCustData) : nullptr;
  if (!at) return 0;
  // Code 2 brings the dialog's top-right corner to the anchor, so it opens to the left of the
  // swatch.
  PlaceColorDialog(dialog, *at, 2, true);
  return 0;
}

int LibraryEntryPaintCount() { return g_paints; }

LibraryDropSteps& TheLibraryDropSteps() {
  // Made at the first call and shared by all callers, so a step set through one reference is seen
  // through the others.
  static LibraryDropSteps steps;
  return steps;
}

LRESULT CALLBACK LibraryEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      // Without an open design the message goes to the default handling and the record is not
      // touched.
      if (!LibraryDesignOpen()) break;
      HandOver(window, message, lParam);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (!LibraryDesignOpen()) break;
      DoubleClick(window);
      return 0;
    case WM_RBUTTONDOWN:
      // A menu choice can refill the bar and destroy its entries, so no menu opens while a drag is
      // under way.
      if (!LibraryDesignOpen() || LibraryDragActive) break;
      RightPress(window, lParam);
      return 0;
    case WM_KEYDOWN:
      // A click on the bar may leave the keyboard with an entry, so the plan gets the key from
      // here; the default handling still follows.
      HandlePlanKeyDown(wParam, lParam);
      break;
    case WM_DESTROY:
      // The record goes with its window, with or without a design.
      ReleaseLibraryEntryFiles(window);
      break;
    default:
      break;
  }
  return DefWindowProc(window, message, wParam, lParam);
}
