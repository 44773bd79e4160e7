/*
 * Runs two modal dialogs over plant item files: one edits an existing plant's settings, the other
 * turns a picture into a new custom plant. Each public entry point opens a dialog whose procedure
 * fills the controls on WM_INITDIALOG, paints the owner-drawn pictures and saves on OK. Both share
 * the key tables and SavePlantValues, which writes the "Description" section of an ini-style file.
 * State lives in one file-level struct per dialog, so a dialog kind can be open once at a time.
 * Pictures wait in temporary files that are removed on OK or Cancel.
 */
#include "library/plant_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "files/image_files.h"
#include "library/item_info_dialogs.h"
#include "library/library_preview.h"
#include "library/library_state.h"
#include "library/organizers/category_organizers.h"
#include "library/organizers/organizer_lists.h"
#include "library/zone_maps.h"
#include "plan/plan_bitmap.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "services/dialog_fields.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "view3d/content_path.h"

namespace {

struct TextKey {
  int control;
  const char* key;
  const char* placeholder;  // the new-plant dialog's proposal
};
// Ties each text control to its key. The editor loads through this table and the new-plant dialog
// fills its proposals from it, while saving looks controls up by key, so the order here does not
// affect the file.
const TextKey kTexts[] = {
    {9, "CommonName", "Common Name"},        {10, "BotanicalName", "Botanical Name"},
    {107, "FlowerColor", "Flower Color"},    {108, "PlantTexture", "Plant Texture"},
    {109, "FruitType", "Fruit Type"},        {110, "FoliageChange", "Foliage Change"},
    {111, "Usage", "Usage"},                 {113, "Region", "Region"},
    {114, "FoliageType", "Foliage Type"},    {115, "PlantShape", "Plant Shape"},
    {112, "Temperature", "Temperature Description"},
};

// A group of choices: the first button's id, how many, and the key that holds "1" to count.
struct Choice {
  int first;
  int count;
  const char* key;
};
constexpr Choice kPropagation{kPlantPropagation, 4, "Propagation"};
constexpr Choice kSunLight{kPlantSunLight, 4, "SunLight"};
constexpr Choice kWater{kPlantWater, 4, "Water"};
constexpr Choice kKind{kPlantKind, 3, "Type"};
// The editor has nine soil buttons and the new-plant dialog eight, over the same first id and key.
// Passing the wrong flag would make the loops test or check a button the dialog does not have.
Choice Soil(bool editor) { return {kPlantSoil, editor ? 9 : 8, "SoilType"}; }

constexpr const char* kInvalidName = "The plants file name contains invalid characters.";

// An absent key or file yields "Done", which callers therefore treat as "no value". It is no
// number either, so ShowChoice selects nothing for it.
std::string ReadText(const char* key, const std::string& file) {
  char value[250] = {};
  GetPrivateProfileString("Description", key, "Done", value, sizeof value, file.c_str());
  return value;
}
void WriteText(const char* key, const std::string& value, const std::string& file) {
  WritePrivateProfileString("Description", key, value.c_str(), file.c_str());
}
void WriteNumber(const char* key, int32_t value, const std::string& file) { WriteText(key, std::to_string(value), file); }

bool HasSettings() { return ActiveDesign && ActiveSettings(); }

// A stored choice "1" to "n" selects its button; anything else leaves the group unselected.
void ShowChoice(HWND dialog, const Choice& c, const std::string& file) {
  const std::string value = ReadText(c.key, file);
  const int n = std::atoi(value.c_str());
  // Comparing the text with the number's own spelling rejects what atoi lets through, such as "2x"
  // or "02". For water, "3" checks 4003 within 4001 to 4004.
  if (n >= 1 && n <= c.count && value == std::to_string(n)) CheckRadioButton(dialog, c.first, c.first + c.count - 1, c.first + n - 1);
}
// Returns the 1-based position that ShowChoice reads back, or 0 when no button of the group is
// checked.
int Chosen(HWND dialog, const Choice& c) {
  for (int i = 0; i < c.count; ++i)
    if (IsDlgButtonChecked(dialog, c.first + i) == BST_CHECKED) return i + 1;
  return 0;
}
// Only a choice made is written.
void SaveChoice(HWND dialog, const Choice& c, const std::string& file) {
  // With nothing selected the key is left alone, so a value already in the file survives the save.
  if (const int n = Chosen(dialog, c)) WriteNumber(c.key, n, file);
}

std::string Field(HWND dialog, int control) {
  // Room for 59 characters and the terminator; longer text is cut, file names included.
  char text[60] = {};
  GetDlgItemText(dialog, control, text, sizeof text);
  return text;
}

// Buttons 7001 to 7004 stand for 5, 10, 15 and 20. If none of them is checked the custom field
// counts, and a number below 1 becomes 10.
int32_t GrowthRate(HWND dialog) {
  static const int32_t kRates[] = {5, 10, 15, 20};
  for (int i = 0; i < 4; ++i)
    if (IsDlgButtonChecked(dialog, kPlantGrowthRate + i) == BST_CHECKED) return kRates[i];
  const int32_t custom = GetDialogInteger(dialog, kPlantCustomRateField);
  return custom < 1 ? 10 : custom;
}

// The values of both dialogs in the order the item-info file keeps them.
void SavePlantValues(HWND dialog, const std::string& file, int32_t height, bool editor) {
  WriteText("CommonName", Field(dialog, 9), file);
  WriteText("BotanicalName", Field(dialog, 10), file);
  WriteNumber("MaximumGrowthHeight", height, file);
  WriteNumber("AnnualGrowthRate", GrowthRate(dialog), file);
  SaveChoice(dialog, kKind, file);
  SaveChoice(dialog, kWater, file);
  SaveChoice(dialog, kSunLight, file);
  SaveChoice(dialog, Soil(editor), file);
  SaveChoice(dialog, kPropagation, file);
  // This list gives the file's order, which differs from that of kTexts; the inner loop finds the
  // control belonging to each key. The two names are missing here because they were written first.
  for (const char* key : {"Usage", "FlowerColor", "FoliageType", "FoliageChange", "FruitType", "PlantTexture",
                          "PlantShape", "Temperature", "Region"})
    for (const TextKey& t : kTexts)
      if (std::strcmp(t.key, key) == 0) WriteText(key, Field(dialog, t.control), file);
  // Zones are independent check boxes, so "0" is written too; otherwise clearing a box would leave
  // the old "1" in place.
  for (int n = 1; n <= 10; ++n)
    WriteText(("Zone" + std::to_string(n)).c_str(), IsDlgButtonChecked(dialog, kPlantZone + n) == BST_CHECKED ? "1" : "0",
              file);
}

// ----- the editor -----

struct EditorState {
  std::string imagePath, topViewPath;
  std::string chosenTopView;  // a new top view waiting for OK, empty when none
};
EditorState g_editor;

// One fixed name, so choosing again overwrites the earlier choice instead of leaving files behind.
std::string ChosenTopViewFile() { return casarix::GetProgramFolder() + "\\Data\\TopViewChoice.qtx"; }

void DropChosenTopView() {
  if (!g_editor.chosenTopView.empty()) DeleteFile(g_editor.chosenTopView.c_str());
  g_editor.chosenTopView.clear();
}

// The top view shown: the one chosen, the plant's own, else its category's plan texture.
std::string ShownTopView() {
  if (!g_editor.chosenTopView.empty()) return g_editor.chosenTopView;
  char path[kTexturePathSize] = {};
  std::snprintf(path, sizeof path, "%s", g_editor.topViewPath.c_str());
  if (!g_editor.topViewPath.empty() && FindTextureFile(path, sizeof path, true, false)) return path;
  // With a negative id there is no category texture to fall back on. The empty result makes
  // DrawPlantPicture paint just the frame and background.
  if (PlantEditorTextureId < 0) return {};
  char relative[kTexturePathBytes] = {};
  GetTextureImagePath(GetTopDownPlantTexture(PlantEditorTextureId), relative, sizeof relative);
  return relative[0] ? casarix::GetProgramFolder() + "\\TEXTURES\\" + relative : std::string();
}

// A picture fitted into the control without being enlarged, on the highlight colour.
void DrawPlantPicture(HDC dc, const RECT& r, const std::string& path) {
  HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
  FrameRect(dc, &r, frame);
  DeleteObject(frame);
  RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  FillRect(dc, &inner, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  int32_t w = 0, h = 0;
  // Tested after the background is painted, so a missing or unreadable picture still gives a clean
  // empty box.
  if (path.empty() || !GetBmpImageSize(path.c_str(), &w, &h) || w <= 0 || h <= 0) return;
  const int cw = r.right - r.left, ch = r.bottom - r.top;
  const int cx = r.left + cw / 2, cy = r.top + ch / 2;
  // Width is fitted first, then height, each time scaling the other side before its own is
  // overwritten. A 256 x 256 picture in a 100 x 80 control becomes 100 x 100, then 80 x 80.
  if (cw < w) {
    h = h * cw / w;
    w = cw;
  }
  if (ch < h) {
    w = h > 0 ? w * ch / h : w;
    h = ch;
  }
  SetStretchBltMode(dc, HALFTONE);
  // Taking 4 off the size and shifting by 3 keeps the picture off the one-pixel frame. In the 100
  // x 80 example at origin 0, it is 76 x 76 and covers rows 3 to 78, with the frame at 0 and 79.
  DrawBitmapFileStretched(dc, path.c_str(), w - 4, h - 4, cx - w / 2 + 3, cy - h / 2 + 3);
}

void OpenEditor(HWND dialog) {
  const std::string file = ItemInfoPath;
  SetDlgItemText(dialog, kPlantPath, PlantItemName.c_str());
  g_editor = {};
  // Both picture names derive from the item-info path: "Rose.qti" gives "Rose.qtx" for the normal
  // view and "RoseAV.qtx" for the top view.
  g_editor.imagePath = file.size() > 4 ? file.substr(0, file.size() - 3) + "qtx" : file;
  if (g_editor.imagePath.size() > 4)
    g_editor.topViewPath = g_editor.imagePath.substr(0, g_editor.imagePath.size() - 4) + "AV.qtx";
  for (const TextKey& t : kTexts) {
    // An absent key leaves the control's text as it is.
    const std::string value = ReadText(t.key, file);
    if (value != "Done") SetDlgItemText(dialog, t.control, value.c_str());
  }
  for (const Choice& c : {kPropagation, kSunLight, kWater, kKind, Soil(true)}) ShowChoice(dialog, c, file);
  for (int n = 1; n <= 10; ++n)
    if (ReadText(("Zone" + std::to_string(n)).c_str(), file) == "1") CheckDlgButton(dialog, kPlantZone + n, BST_CHECKED);
  SetDlgItemText(dialog, kPlantCustomRateField, "10");
  EnableWindow(GetDlgItem(dialog, kPlantCustomRateField), FALSE);
  // A missing rate counts as 20 and selects the fourth button. A rate such as 12 matches none of
  // the four and goes to the custom field; a stored 0 is shown there as 5.
  const int32_t rate = int32_t(GetPrivateProfileInt("Description", "AnnualGrowthRate", 20, file.c_str()));
  const int32_t rates[] = {5, 10, 15, 20};
  int chosen = kPlantCustomRate;
  for (int i = 0; i < 4; ++i)
    if (rate == rates[i]) chosen = kPlantGrowthRate + i;
  CheckRadioButton(dialog, kPlantGrowthRate, kPlantCustomRate, chosen);
  // CheckRadioButton sends no click notification, so the WM_COMMAND cases that enable the field do
  // not run and it must be enabled here.
  if (chosen == kPlantCustomRate) {
    EnableWindow(GetDlgItem(dialog, kPlantCustomRateField), TRUE);
    SetDlgItemText(dialog, kPlantCustomRateField, std::to_string(rate == 0 ? 5 : rate).c_str());
  }
  int32_t height = int32_t(GetPrivateProfileInt("Description", "MaximumGrowthHeight", 48, file.c_str()));
  if (height == 0) height = 48;
  SetDialogLengthWhole(dialog, kPlantMaximumHeight, height, 0);
  // Cleared at opening so that a 1 after the dialog comes from this session's save.
  PlantImageChanged = 0;
}

// "Choose...": the picture becomes a 256 x 256 top view waiting for OK; the plant's own stays
// until then.
void ChooseTopView(HWND dialog) {
  char file[512] = {}, title[512] = {};
  if (!g_editor.topViewPath.empty()) std::snprintf(file, sizeof file, "%s", g_editor.topViewPath.c_str());
  // The file chooser is a hook that may be unset; then, as after a cancelled choice, nothing
  // changes.
  const auto choose = TheShellRequests().chooseImageFile;
  if (!choose || !choose(dialog, file, title)) return;
  const std::string chosen = ChosenTopViewFile();
  if (!ConvertImageToBmp(file, chosen.c_str())) {
    MessageBox(nullptr, LookupUiText("Image could not be opened."), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  } else {
    int32_t w = 0, h = 0;
    const bool sized = GetBmpImageSize(chosen.c_str(), &w, &h);
    // Scaling is skipped when the converted picture already measures 256 x 256 or its size cannot
    // be read. Otherwise the file is scaled onto itself.
    if (sized && (w != 256 || h != 256) && !MakeLibraryPreview(chosen.c_str(), chosen.c_str(), 3, false)) {
      DeleteFile(chosen.c_str());
    } else {
      g_editor.chosenTopView = chosen;
    }
  }
  // Repainting the children sends WM_DRAWITEM again, which is what brings the new top view onto
  // the screen.
  RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void SaveEditor(HWND dialog) {
  SavePlantValues(dialog, ItemInfoPath, GetDialogLengthWhole(dialog, kPlantMaximumHeight), true);
  // The copy must come before DropChosenTopView, which deletes its source. FALSE lets it replace
  // an existing top view, and the flag is set only if the copy succeeded.
  if (!g_editor.chosenTopView.empty() && !g_editor.topViewPath.empty() &&
      CopyFile(g_editor.chosenTopView.c_str(), g_editor.topViewPath.c_str(), FALSE))
    PlantImageChanged = 1;
  DropChosenTopView();
}

// ----- the new-plant dialog -----

struct NewPlantState {
  // Filled by ShowPlantDetails before the dialog starts, because the dialog parameter is passed as
  // 0; OpenNewPlant adds the preview path.
  std::string imagePath, fileTitle, temporaryPreview;
};
NewPlantState g_newPlant;

// Built from the current category at each call, so a category picked while the dialog is open
// changes where CreatePlant writes. The temporary preview keeps the full path it was made under.
std::string CustomPlantFolder() {
  return casarix::GetProgramFolder() + "\\Textures\\CustomPlants\\" + CurrentCategory(kCmdLibraryCustomPlants);
}

void OpenNewPlant(HWND dialog) {
  CentreDialogOnScreen(dialog);
  g_newPlant.temporaryPreview = CustomPlantFolder() + "\\tempQPVFileDeleteMe.qpv";
  CopyPlantImageScaled(g_newPlant.imagePath.c_str(), g_newPlant.temporaryPreview.c_str(), 50, 50);
  SetDlgItemText(dialog, kPlantCategory, CurrentCategory(kCmdLibraryCustomPlants).c_str());
  if (HWND button = GetDlgItem(dialog, kPlantCategoryButton)) {
    HANDLE face = LoadImage(ProgramResources(), "MENUARROW_WTEXT", IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS);
    // BM_SETIMAGE hands back the bitmap it replaces, which the caller must delete. The new one
    // stays with the button until WM_DESTROY deletes it.
    if (face)
      if (HGDIOBJ old = reinterpret_cast<HGDIOBJ>(SendMessage(button, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(face))))
        DeleteObject(old);
  }
  SetDlgItemText(dialog, kPlantPath, g_newPlant.imagePath.c_str());
  std::string name = g_newPlant.fileTitle;
  // Drops a four-character extension: "Rose.bmp" proposes "Rose".
  if (name.size() > 4) name.resize(name.size() - 4);
  SetDlgItemText(dialog, kPlantFileName, name.c_str());
  for (const TextKey& t : kTexts) SetDlgItemText(dialog, t.control, LookupUiText(t.placeholder));
  CheckRadioButton(dialog, kPlantPropagation, kPlantPropagation + 3, kPlantPropagation);
  CheckRadioButton(dialog, kPlantSunLight, kPlantSunLight + 3, kPlantSunLight);
  CheckRadioButton(dialog, kPlantWater, kPlantWater + 3, kPlantWater);
  CheckRadioButton(dialog, kPlantSoil, kPlantSoil + 7, kPlantSoil);
  CheckRadioButton(dialog, kPlantKind, kPlantKind + 2, kPlantKind);
  for (int n = 1; n <= 10; ++n) CheckDlgButton(dialog, kPlantZone + n, BST_CHECKED);
  SetDlgItemText(dialog, kPlantCustomRateField, "0");
  // The third button, 7003, is the default and saves a rate of 15.
  CheckRadioButton(dialog, kPlantGrowthRate, kPlantCustomRate, kPlantGrowthRate + 2);
  SetDialogLength(dialog, kPlantMaximumHeight, 80.0f, 1);
}

void DropTemporaryPreview() {
  // The path is kept after deletion, so a Cancel following a failed Create merely tries again to
  // delete a file that is gone.
  if (!g_newPlant.temporaryPreview.empty()) DeleteFile(g_newPlant.temporaryPreview.c_str());
}

// "Create": true when the plant was written and the dialog may end.
bool CreatePlant(HWND dialog) {
  const std::string name = Field(dialog, kPlantFileName);
  if (!IsPlainItemName(name)) {
    MessageBox(dialog, LookupUiText(kInvalidName), ProgramTitle, MB_OK);
    return false;
  }
  const std::string base = CustomPlantFolder() + "\\" + name;
  // The 4 is the length of the extension. With MAX_PATH at 260, a base of 255 characters still
  // fits: 255 + 4 + the terminator = 260.
  if (base.size() + 4 >= MAX_PATH) {
    MessageBox(dialog, LookupUiText(kInvalidName), ProgramTitle, MB_OK);
    return false;
  }
  // Either the picture or the item-info file counts as an existing plant. Any answer but Yes
  // returns to the dialog with nothing written.
  if (GetFileAttributes((base + ".qtx").c_str()) != INVALID_FILE_ATTRIBUTES ||
      GetFileAttributes((base + ".qti").c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (MessageBox(dialog, LookupUiText("This plant already exists. Replace it?"), LookupUiText("Overwrite Plant?"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
      return false;
  }
  DropTemporaryPreview();
  // The item-info file is written after both pictures, so a failed picture stops before it. The
  // false result keeps the dialog open with its entries.
  if (!CopyPlantImageScaled(g_newPlant.imagePath.c_str(), (base + ".qtx").c_str(), 256, 256) ||
      !CopyPlantImageScaled(g_newPlant.imagePath.c_str(), (base + ".qpv").c_str(), 50, 50)) {
    MessageBox(dialog, LookupUiText("Image could not be opened."), ProgramTitle, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  SavePlantValues(dialog, base + ".qti", int32_t(GetDialogLength(dialog, kPlantMaximumHeight)), false);
  return true;
}

}  // namespace

bool CopyPlantImageScaled(const char* source, const char* destination, int32_t width, int32_t height) {
  return source && destination && ScaleImageFile(source, destination, width, height);
}

int EditPlantDetails(HWND parent) {
  if (!parent) return 0;
  // DialogBoxParam returns -1 when the dialog cannot be created; the comparison folds that into 0,
  // like Cancel.
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kPlantEditorDialogId), parent, PlantEditorDialogProc, 0) == 1
             ? 1
             : 0;
}

INT_PTR CALLBACK PlantEditorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Also leaves alone messages that arrive before the controls exist, such as WM_SETFONT.
  if (!HasSettings() || !GetDlgItem(dialog, kPlantCustomRateField)) return 0;
  switch (message) {
    case WM_INITDIALOG: OpenEditor(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || !item->hDC) return FALSE;
      if (wParam == WPARAM(kPlantNormalView)) DrawPlantPicture(item->hDC, item->rcItem, g_editor.imagePath);
      else if (wParam == WPARAM(kPlantAerialView)) DrawPlantPicture(item->hDC, item->rcItem, ShownTopView());
      else return FALSE;
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPlantGrowthRate:
        case kPlantGrowthRate + 1:
        case kPlantGrowthRate + 2:
        case kPlantGrowthRate + 3: EnableWindow(GetDlgItem(dialog, kPlantCustomRateField), FALSE); return TRUE;
        case kPlantCustomRate: EnableWindow(GetDlgItem(dialog, kPlantCustomRateField), TRUE); return TRUE;
        case kPlantZoneMaps: ShowZoneMapMenu(dialog, GetDlgItem(dialog, kPlantZoneMaps)); return TRUE;
        case kPlantChooseTopView: ChooseTopView(dialog); return TRUE;
        case IDOK:
          SaveEditor(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          DropChosenTopView();
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int ShowPlantDetails(DesignSettings* settings, const char* imagePath, const char* fileTitle) {
  // The settings are only checked for null here; the procedure tests the active design's settings
  // itself.
  if (!settings || !imagePath) return 0;
  g_newPlant = {imagePath, fileTitle ? fileTitle : "", ""};
  const INT_PTR result =
      DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kNewPlantDialogId), TheProgram().frame, NewPlantDialogProc, 0);
  return result == 1 ? 1 : 0;
}

INT_PTR CALLBACK NewPlantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!HasSettings()) return 0;
  switch (message) {
    case WM_INITDIALOG: OpenNewPlant(dialog); return FALSE;  // the height field has the focus
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || !item->hDC || wParam != WPARAM(kPlantPreview)) return FALSE;
      FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
      // Drawn unscaled, since the temporary preview was already made 50 x 50.
      DrawBitmapFileAt(item->hDC, g_newPlant.temporaryPreview.c_str(), item->rcItem.left, item->rcItem.top);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kPlantCategoryButton:
          OrganizerCategoriesOf(OrganizerMember::Plants).left = CurrentCategory(kCmdLibraryCustomPlants);
          ShowPlantCategoryMenu(dialog);
          // Read again after the menu so that the label matches the category CustomPlantFolder
          // will use.
          SetDlgItemText(dialog, kPlantCategory, CurrentCategory(kCmdLibraryCustomPlants).c_str());
          return TRUE;
        case kPlantZoneMaps: ShowZoneMapMenu(dialog, GetDlgItem(dialog, kPlantZoneMaps)); return TRUE;
        case IDOK:
          if (CreatePlant(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          DropTemporaryPreview();
          EndDialog(dialog, 0);
          return TRUE;
        default: return FALSE;
      }
    // A button does not free the bitmap set on it, and the child controls still exist during the
    // parent's WM_DESTROY, so the arrow image is fetched and deleted here.
    case WM_DESTROY:
      if (HWND button = GetDlgItem(dialog, kPlantCategoryButton))
        if (HGDIOBJ face = reinterpret_cast<HGDIOBJ>(SendMessage(button, BM_GETIMAGE, IMAGE_BITMAP, 0))) DeleteObject(face);
      return FALSE;
    default: return FALSE;
  }
}
