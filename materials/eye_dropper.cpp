/*
 * Finds the library page and item that show a given material or colour and turns the library bar
 * to them. A swatch's entry becomes an Appearance, which goes by its material id to the built-in
 * or custom textures, or by its colour to the paints, the custom colours or the ramp. The finders
 * store the category and the page's selection first, then show the tool group, then fill the bar,
 * because showing the group reads the stored selection. A colour found nowhere can be added to the
 * design's colour table after a question.
 */
#include "materials/eye_dropper.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <strings.h>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/appearance/palettes.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_table.h"
#include "core/program/profile/model.h"
#include "core/program/profile/plan.h"
#include "library/library_bar.h"
#include "library/library_host.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/library_toolbar.h"
#include "library/paint_catalog.h"
#include "materials/palette_swatches.h"
#include "plan/plan_canvas.h"
#include "platform/base/files.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"
#include "services/preferences.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "services/view3d_window.h"

namespace {

constexpr int kLine = 72;
constexpr int16_t kColoursGroup = 6, kMaterialsGroup = 7, kObjectsGroup = 2;
constexpr int16_t kCustomColoursPage = 1, kMaterialsPage = 2, kRampPage = 8, kCustomMaterialsPage = 11,
                  kAccessoriesPage = 16, kPaintPage = 17;
// The table of 72 custom colours is shown in categories of twelve, so place 60 starts the sixth
// and last of them.
constexpr int32_t kGrayTonesFirst = 60;

// Item 1 gives max(0, -1) = 0, and item 3 gives 2 * 72 - 1 = 143, one unit above the item's top.
int32_t ScrollFor(int32_t item) { return std::max(0, (item - 1) * kLine - 1); }

// The page shows the item: selected and scrolled to, before the tabs show the page.
void Select(int16_t page, int32_t item) {
  // An item of -1 (not found) is stored as it is, so the page has no item selected and starts at
  // the top.
  SavedSelection(page) = item;
  SavedScrollPosition(page) = item > 0 ? ScrollFor(item) : 0;
}

// A host that brings its own showPage takes the place of the group switch, and CurrentToolGroup
// then stays as it was. Both ways read SavedSelection, so Select must have run for the page
// before.
void ShowGroup(int32_t group, int16_t page) {
  if (const auto own = CurrentPlanProfile().libraryBar.showPage) {
    own(page);
    LibraryPage = page;
    SelectedEntryNumber = SavedSelection(page);
    return;
  }
  // Kept because CurrentToolGroup already holds the new group when SwitchToolGroup is told both.
  const int32_t previous = CurrentToolGroup;
  CurrentToolGroup = group;
  SwitchToolGroup(previous, group);
  // Set after the switch, so that the wanted page and its item stand whatever the switch left
  // there.
  LibraryPage = page;
  SelectedEntryNumber = SavedSelection(page);
}

// The caption is looked up here, but the text must arrive already translated. A null caption gives
// the program's title.
void Tell(const char* text, const char* caption, UINT icon) {
  MessageBox(TheProgram().frame, text, caption ? LookupUiText(caption) : ProgramTitle, MB_OK | icon);
}

// ----- built-in materials -----

struct MaterialGroup {
  int32_t from, to;    // ids
  int32_t first;       // the category's first id
  int32_t offset;      // item = id - offset
};
// The ranges don't overlap, so the first match is the only one. Those from 1000, 1450, 1500 and
// 1525 name a first id outside themselves: they open the categories 1700, 2050, 2200 and 2300 and
// have no row in kMaterialCategories.
constexpr MaterialGroup kMaterialGroups[] = {
    {800, 822, 800, 799},     {850, 915, 850, 849},     {950, 955, 950, 949},     {1000, 1040, 1700, 999},
    {1100, 1129, 1100, 1099}, {1150, 1170, 1150, 1149}, {1200, 1215, 1200, 1199}, {1250, 1285, 1250, 1249},
    {1300, 1347, 1300, 1299}, {1350, 1391, 1350, 1349}, {1400, 1409, 1400, 1399}, {1450, 1481, 2050, 1449},
    {1500, 1519, 2200, 1499}, {1525, 1542, 2300, 1524}, {1550, 1551, 1550, 1549}, {1600, 1630, 1600, 1599},
    {1700, 1834, 1700, 1699}, {1900, 1955, 1900, 1899}, {2000, 2014, 2000, 1999}, {2050, 2151, 2050, 2049},
    {2200, 2247, 2200, 2199}, {2300, 2344, 2300, 2299},
};
struct MaterialCategory {
  int32_t first, count;
};
// A count is the length of the range in kMaterialGroups that starts at the same id, as in 915 -
// 850 + 1 = 66. A range that grows must be changed in both tables.
constexpr MaterialCategory kMaterialCategories[] = {
    {800, 23},  {850, 66},  {950, 6},   {1100, 30}, {1150, 21}, {1200, 16}, {1250, 36}, {1300, 48}, {1350, 42},
    {1400, 10}, {1550, 2},  {1600, 31}, {1700, 135}, {1900, 56}, {2000, 15}, {2050, 102}, {2200, 48}, {2300, 45},
};

int32_t CategoryCount(int32_t first) {
  for (const MaterialCategory& c : kMaterialCategories)
    if (c.first == first) return c.count;
  return 66;
}

// Id 905 lies in the range from 850 and becomes item 905 - 849 = 56 of that category. Id 830 lies
// between two ranges, so item stays -1: the bar opens at category 850 with nothing selected, and
// the message follows once the bar is refreshed.
void ShowBuiltInMaterial(int32_t m) {
  int32_t first = 850, item = -1;
  for (const MaterialGroup& g : kMaterialGroups)
    if (m >= g.from && m <= g.to) {
      first = g.first;
      item = m - g.offset;
      break;
    }
  LibraryGroups.materialFirst = first;
  LibraryGroups.materialCount = CategoryCount(first);
  MaterialLibraryChoice = 1;
  Select(kMaterialsPage, item);
  ShowGroup(kMaterialsGroup, kMaterialsPage);
  RefreshLibraryBar();
  if (item < 0) Tell(LookupUiText("The material was not found in the material library."), "Material Not Found!", 0);
}

// ----- custom textures and accessories -----

void TellTextureNotFound(const char* first, const std::string& name, const char* last, const char* caption) {
  // Takes off the four characters of the extension, so "Woods\Oak.QTX" is shown as "Woods\Oak". A
  // name of four characters or fewer is shown whole.
  const std::string shown = name.size() > 4 ? name.substr(0, name.size() - 4) : name;
  const std::string text = std::string(LookupUiText(first)) + " \"" + shown + "\" " + LookupUiText(last);
  Tell(text.c_str(), caption, MB_ICONSTOP);
}

// A result of 1 does not promise that the file was found: the user has then been told of a missing
// one, and LocateAppearanceInLibrary still counts the search as done, so no second dialog follows.
int ShowCustomTexture(int32_t m) {
  const char* registered = GetTextureName(m);
  if (!registered || !*registered) return 0;
  const std::string name = registered;
  const size_t slash = name.find_last_of('\\');
  if (slash == std::string::npos) return 0;
  const std::string folder = name.substr(0, slash);
  if (name.find("Accessories\\") != std::string::npos) {
    // A program without the accessories' library leaves the bar as it is.
    if (!CurrentPlanProfile().libraryBar.showsAccessories) return 1;
    // "Accessories\" has twelve characters, so the folder "Accessories\Lamps" gives the category
    // "Lamps". A file directly in "Accessories" has a folder of eleven characters and gives the
    // empty category.
    CurrentCategory(kCmdLibraryAccessories) = folder.size() > 12 ? folder.substr(12) : std::string();
    const int32_t item = FindCategoryItemIndex(name.c_str(), true);
    ObjectLibraryChoice = 2;
    Select(kAccessoriesPage, item);
    ShowGroup(kObjectsGroup, kAccessoriesPage);
    if (item < 0) {
      char first[512] = "";
      GetLibraryKindFolder(kCmdLibraryAccessories, first, sizeof first);
    }
    FillAccessoryLibraryBar();
    UpdateLibraryNavigation();
    if (item < 0) TellTextureNotFound("The accessory", name, "was not found in the accessory library.", "Accessory Not Found!");
    return 1;
  }
  // FindCategoryItemIndex searches the current category, so that has to be changed before the file
  // is known to exist. A missing material puts the old category back and leaves the bar alone,
  // whereas a missing accessory still opens its page.
  const std::string remembered = CurrentCategory(kCmdLibraryCustomMaterials);
  CurrentCategory(kCmdLibraryCustomMaterials) = folder;
  const int32_t item = FindCategoryItemIndex(name.c_str(), false);
  if (item < 0) {
    CurrentCategory(kCmdLibraryCustomMaterials) = remembered;
    TellTextureNotFound("The material", name, "was not found in the material library.", "Material Not Found!");
    return 1;
  }
  MaterialLibraryChoice = 0;
  Select(kCustomMaterialsPage, item);
  ShowGroup(kMaterialsGroup, kCustomMaterialsPage);
  FillCustomMaterialLibraryBar();
  UpdateLibraryNavigation();
  return 1;
}

// ----- colours -----

bool ShowPaint(const Appearance& a) {
  int32_t n = 0;
  if (!FindPaintByColor(a.red, a.green, a.blue, a.values[0], a.values[1], true, &n)) return false;
  PaintLibraryChoice = 2;
  Select(kPaintPage, n);
  ShowGroup(kColoursGroup, kPaintPage);
  LoadPaintCatalog();
  return true;
}

bool ShowCustomColour(COLORREF colour) {
  for (int32_t i = 0; i < 72; ++i) {
    COLORREF entry = 0;
    // The top byte is masked off the table's colour but not off the one passed in, so callers must
    // hand over a colour with that byte clear, as RGB makes it.
    if (!LibraryTableColour(i, &entry) || (entry & 0xFFFFFF) != colour) continue;
    // Entry 29 belongs to category 12 * (29 / 12) = 24 and is item 29 - 24 + 1 = 6 there.
    const int32_t category = 12 * (i / 12);
    LibraryGroups.colourFirst = category;
    PaintLibraryChoice = 0;
    Select(kCustomColoursPage, i - category + 1);
    ShowGroup(kColoursGroup, kCustomColoursPage);
    RefreshLibraryBar();
    return true;
  }
  return false;
}

// The ramp pages in turn; the page that holds the colour stays, otherwise the page it had.
bool ShowRampColour(DesignSettings* s, COLORREF colour) {
  // RampColour is given just the place on a page, so the hue of the design's settings is changed
  // for each try: 25 pages of 50 colours. Leaving the loops early without a match would lose the
  // user's own page.
  const int32_t had = s->ColourRampHue;
  for (int32_t page = 0; page <= 240; page += 10) {
    s->ColourRampHue = page;
    for (int32_t n = 1; n <= 50; ++n) {
      if ((RampColour(n) & 0xFFFFFF) != colour) continue;
      PaintLibraryChoice = 1;
      Select(kRampPage, n);
      ShowGroup(kColoursGroup, kRampPage);
      RefreshLibraryBar();
      return true;
    }
  }
  s->ColourRampHue = had;
  return false;
}

// Carries the colour from ShowColorNotFoundDialog to the dialog procedure, which needs it when the
// sample is drawn.
COLORREF NotFoundColour = 0;

}  // namespace

void TellNoDesignForEyeDropper() {
  // There is no owner window, so MB_TASKMODAL is what blocks the thread's other top-level windows
  // until the message is answered.
  MessageBox(nullptr,
             LookupUiText("Please create a new design, or open an existing design before attempting to use the eye dropper."),
             ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

int ShowMaterialInLibrary(int32_t material) {
  if (material < 1) return 0;
  // The border between built-in and custom ids comes from the model profile, so it must not be
  // written here as a fixed number.
  if (material <= CurrentModelProfile().lastBuiltInTextureId) {
    ShowBuiltInMaterial(material);
    return 1;
  }
  return ShowCustomTexture(material);
}

int32_t FindCategoryItemIndex(const char* name, bool accessory) {
  if (!name || !LibraryItemBar || !LibraryDesignOpen() || !LibraryInsertView()) return -1;
  const std::string full = name;
  // Just the file part of the name is compared. The folder comes from CurrentCategory, which the
  // caller must have set to the name's own folder.
  const size_t slash = full.find_last_of('\\');
  const std::string wanted = slash == std::string::npos ? full : full.substr(slash + 1);
  const std::string folder = casarix::GetProgramFolder() + "\\Textures\\CustomTextures\\" +
                             (accessory ? "Accessories\\" + CurrentCategory(kCmdLibraryAccessories)
                                        : CurrentCategory(kCmdLibraryCustomMaterials));
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*.QTX").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return -1;
  int32_t count = 0, place = -1;
  do {
    // A folder whose name ends in .QTX is passed over without being counted, otherwise the places
    // after it would be one too high.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    ++count;
    if (strcasecmp(found.cFileName, wanted.c_str()) == 0) {
      place = count;
      break;
    }
  } while (FindNextFile(search, &found));
  // Both the match and the end of the list lead here, so the search handle is closed either way.
  FindClose(search);
  return place;
}

INT_PTR CALLBACK ColorNotFoundDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!LibraryDesignOpen()) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      RECT r{};
      GetWindowRect(dialog, &r);
      // Centres the dialog: 400 wide on a screen of 1920 it starts at (1920 - 400) / 2 = 760.
      // SWP_NOSIZE makes the two zeros for the size count for nothing.
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (wParam != 500 || !item || !item->hDC) return TRUE;
      RECT area{};
      GetClientRect(item->hwndItem, &area);
      FillRect(item->hDC, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      RECT inner = area;
      // The colour starts five pixels in and the black frame is drawn four pixels in, one pixel
      // wide, so the two touch without covering each other.
      InflateRect(&inner, -5, -5);
      HBRUSH brush = CreateSolidBrush(NotFoundColour & 0xFFFFFF);
      FillRect(item->hDC, &inner, brush);
      // The brush made for the colour has to be deleted; the white and black ones are stock
      // objects and need no deletion.
      DeleteObject(brush);
      RECT frame = area;
      InflateRect(&frame, -4, -4);
      FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return TRUE;
    }
    case WM_COMMAND:
      // The comma keeps TRUE as the answer to the message, while the 1 or 0 given to EndDialog
      // comes back from DialogBoxParam.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDYES) return EndDialog(dialog, 1), TRUE;
      if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDNO) return EndDialog(dialog, 0), TRUE;
      return FALSE;
    default: return FALSE;
  }
}

int ShowColorNotFoundDialog(COLORREF colour) {
  if (!LibraryDesignOpen()) return 0;
  NotFoundColour = colour;
  // DialogBoxParam gives -1 or 0 when the dialog cannot be shown; the comparison with 1 turns that
  // into a "No", and no colour is added.
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kColorNotFoundDialogId), TheProgram().frame,
                        ColorNotFoundDialogProc, 0) == 1
             ? 1
             : 0;
}

bool AppearanceOfEntry(const PaletteEntry& e, Appearance* a) {
  if (!PaletteEntryFilled(e)) return false;
  // An entry keeps a custom texture by name, so the id is fetched here; ShowCustomTexture later
  // goes back from id to name. Without a name the material is 0 and the entry is looked up as a
  // plain colour.
  a->material = e.kind == kSwatchCustomTexture ? (e.itemName ? RegisterTextureName(e.itemName) : 0) : e.material;
  a->red = e.colour[0], a->green = e.colour[1], a->blue = e.colour[2];
  a->values[0] = e.values[0], a->values[1] = e.values[1];
  return true;
}

bool LocateAppearanceInLibrary(const Appearance& a) {
  if (!LibraryDesignOpen()) return false;
  DesignSettings* s = ActiveSettings();
  if (a.material > 0) return ShowMaterialInLibrary(a.material) != 0;
  if (a.material < 0) return false;
  const COLORREF colour = RGB(a.red & 0xFF, a.green & 0xFF, a.blue & 0xFF);
  // The paints and the colour ramp are the editor's (its design's settings).
  if (s && a.values[0] == -1 && ShowPaint(a)) return true;
  // The custom colours come before the ramp, so a colour found in both opens the custom page. They
  // need no design settings, unlike the ramp, which is searched by changing them.
  if (a.values[0] != -1 && (ShowCustomColour(colour) || (s && ShowRampColour(s, colour)))) return true;
  if (!ShowColorNotFoundDialog(colour)) return false;
  // The colour takes the first place of the gray tones: a change of the design, undone as one.
  if (!SetLibraryTableColour(kGrayTonesFirst, colour)) return false;
  // Comes after the table has taken the colour, so a refused change leaves no undo step.
  RecordLibraryStep(LookupUiText("Add Color"));
  LibraryGroups.colourFirst = kGrayTonesFirst;
  PaintLibraryChoice = 0;
  // The colour was put at the first place of its category, hence item 1.
  Select(kCustomColoursPage, 1);
  SavedScrollPosition(kCustomColoursPage) = 0;
  ShowGroup(kColoursGroup, kCustomColoursPage);
  RefreshLibraryBar();
  return true;
}

void SelectPaletteEntryInLibrary(HWND swatch) {
  if (!ActivePlanCanvas || !View3DWindow) return TellNoDesignForEyeDropper();
  const PaletteEntry* e = SwatchEntry(swatch);
  if (!TheProgram().frame || !ActiveDesign || !ActiveSettings() || !e) return;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Appearance a;
  // An empty swatch ends here without a message. Nothing returns between the two SetCursor calls,
  // so the earlier cursor comes back whatever the search gives.
  if (AppearanceOfEntry(*e, &a)) LocateAppearanceInLibrary(a);
  SetCursor(previous);
}
