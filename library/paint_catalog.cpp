/*
 * Reads paint colours from INI files and hands them to the library bar, to the chooser dialog and
 * to a search by colour. All three go through ReadColours, so a paint's number means the same
 * everywhere: its position among the colours present, counted from 1. The chooser works on its own
 * category, count and selection together with PaintTable, and LoadChooserCategory refreshes these
 * as a set. Only AcceptChoice writes the choice back to the saved library state, after which the
 * bar is rebuilt.
 */
#include "library/paint_catalog.h"
#include "core/program/profile/plan.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/program/program_identity.h"
#include "platform/base/msgbox.h"
#include "library/category_menu.h"
#include "library/library_bar.h"
#include "library/library_state.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/resource.h"
#include "platform/ui/ui.h"
#include "plan/plan_canvas.h"
#include "services/frame_panes.h"
#include "services/program_services.h"

int PaintCatalogLoads = 0;
// Entries are valid only up to the count of the category loaded last; whatever lies behind them is
// left over from earlier loads.
PaintTableEntry PaintTable[kPaintKeys];

namespace {

constexpr int16_t kPaintKind = kCmdLibraryPaint;  // the paint library's kind is its command
constexpr int16_t kPaintPage = 17;
constexpr int kLine = 72;
constexpr int kGrid = 500, kPreview = 501, kCategoryText = 30, kCategoryButton = 40, kChosenName = 502,
              kHoverName = 503;
constexpr const char* kEnd = "Done";

std::string PaintRoot() { return casarix::GetProgramFolder() + "\\Paint\\"; }

// A category path ("C" or "C\S") whose every part is a plain folder name, so that it stays
// inside "\Paint\".
bool SafeCategoryPath(const std::string& category) {
  // For "C\S" the loop checks "C", moves `start` to 2, checks "S", finds no further backslash and
  // accepts. One refused part refuses the whole path.
  if (category.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t end = category.find('\\', start);
    const std::string part = category.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!IsSafeCategoryFolder(part.c_str())) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

// The first ".INI" file of the category's folder (full path, and its name); empty when none.
std::string ColourFileOf(const std::string& category, std::string* name = nullptr) {
  if (!SafeCategoryPath(category) || casarix::GetProgramFolder().empty()) return {};
  const std::string folder = PaintRoot() + category;
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + "\\*.INI").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  std::string file;
  // "First" means the order in which the file system lists the entries, with nothing sorted here.
  // Folders whose names end in .INI are passed over.
  do {
    if (found.cFileName[0] && !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      file = found.cFileName;
      break;
    }
  } while (FindNextFile(search, &found));
  FindClose(search);
  if (file.empty()) return {};
  if (name) *name = file;
  return folder + "\\" + file;
}

int32_t CatIdOf(const std::string& file) {
  return static_cast<int32_t>(GetPrivateProfileInt("CategoryInfo", "CatID", 0, file.c_str()));
}

struct Colour {
  int key;
  int red, green, blue;
  std::string name;
};

// The [PaintInfo] keys of a colour file, read once (one read per key would read the file more
// than a thousand times): keys without regard to case, the first of a name winning, values
// trimmed and without one pair of quotes, as the profile readers give them.
class PaintInfoSection {
 public:
  explicit PaintInfoSection(const std::string& file) {
    // The section arrives as one block of at most 512 KB, made of zero-terminated "key=value"
    // lines with an empty line at the end. The loop below steps from line to line by string length
    // and stops at that empty line or at the returned size.
    std::vector<char> buffer(1 << 19);
    const DWORD n = GetPrivateProfileSection("PaintInfo", buffer.data(), DWORD(buffer.size()), file.c_str());
    for (const char* line = buffer.data(); line < buffer.data() + n && *line; line += std::strlen(line) + 1) {
      const char* equals = std::strchr(line, '=');
      if (!equals) continue;
      std::string key(line, equals), value(equals + 1);
      Trim(key);
      Trim(value);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
      // emplace leaves an existing key alone, which is what makes the first of two equal keys win.
      values_.emplace(std::move(key), std::move(value));
    }
  }
  // Leading blanks, an optional '-', then decimal or "0x" hex digits; a missing key gives `missing`.
  int Int(const std::string& key, int missing) const {
    // A key that is present but holds no digits gives 0, not `missing`. Examples: "-12" gives -12,
    // "0x1F" gives 31, and "12abc" gives 12 because strtol stops at the first character that is no
    // digit.
    const std::string* v = Find(key);
    if (!v) return missing;
    const char* p = v->c_str();
    while (*p == ' ' || *p == '\t') ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    const long value = std::strtol(hex ? p + 2 : p, nullptr, hex ? 16 : 10);
    return int(negative ? -value : value);
  }
  std::string Text(const std::string& key) const {
    const std::string* v = Find(key);
    return v ? v->substr(0, 249) : std::string();
  }

 private:
  static void Trim(std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // A text of blanks only becomes empty; without this exit substr would be given npos as its
    // start and throw.
    if (first == std::string::npos) return text.clear();
    text = text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
  }
  const std::string* Find(const std::string& key) const {
    std::string folded = key;
    for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
    auto it = values_.find(folded);
    return it == values_.end() ? nullptr : &it->second;
  }
  std::map<std::string, std::string> values_;
};

// The present colours of keys 1 to `lastKey`: a missing red key means no colour; a missing green
// or blue reads as 0. Channels are kept to 0..255.
std::vector<Colour> ReadColours(const std::string& file, int lastKey, bool names) {
  std::vector<Colour> colours;
  // A file without a positive CatID yields no colours at all, so the count, the table and the bar
  // treat it like an empty category.
  if (CatIdOf(file) <= 0) return colours;
  const PaintInfoSection info(file);
  for (int k = 1; k <= lastKey; ++k) {
    const std::string n = std::to_string(k);
    const int red = info.Int("Red-" + n, -1);
    // A red value written as -1 cannot be told from a missing key and drops the colour too.
    if (red == -1) continue;
    // The mask wraps rather than clamps: 300 becomes 44, not 255.
    Colour c{k, red & 0xFF, info.Int("Green-" + n, 0) & 0xFF, info.Int("Blue-" + n, 0) & 0xFF, {}};
    if (names) c.name = info.Text("Name-" + n);
    colours.push_back(std::move(c));
  }
  return colours;
}

// ----- the Paint Chooser -----

std::string ChooserCategory;
int ChooserCount = 0;
// Counted from 1 like the cells, so the table entry is one lower. It stays 1 for an empty
// category, which is why readers also test ChooserCount.
int ChooserSelected = 1;
WNDPROC GridProc = nullptr;

RECT CellRect(int i, int size, int columns) {
  // Cells run left to right, then down, with a 2-pixel gap before each. With size 30 and 10
  // columns, cell 1 is {2, 2, 30, 30}, cell 2 starts at x = 32, and cell 11 opens the second row
  // at {2, 32, 30, 60}.
  const int col = (i - 1) % columns, row = (i - 1) / columns;
  return {2 + col * size, 2 + row * size, size + col * size, size + row * size};
}

int Columns(HWND grid, int size) {
  RECT r{};
  GetClientRect(grid, &r);
  // At least one column, because CellRect divides by this number, also when the grid is narrower
  // than one cell.
  return std::max(1, int(r.right - r.left) / size);
}

// The cell under the point of the grid's client area, 0 for none (a gap or past the last).
int CellAt(HWND grid, POINT p) {
  // Size and columns are worked out exactly as in PaintGrid; if the two differed, clicks would
  // land on other cells than those drawn.
  const int size = PaintCellSize(ChooserCount), columns = Columns(grid, size);
  for (int i = 1; i <= ChooserCount; ++i) {
    const RECT r = CellRect(i, size, columns);
    if (PtInRect(&r, p)) return i;
  }
  return 0;
}

COLORREF PaintColour(int i) { return RGB(PaintTable[i - 1].red & 0xFF, PaintTable[i - 1].green & 0xFF, PaintTable[i - 1].blue & 0xFF); }

void ShowChosenName(HWND dialog) {
  SetDlgItemText(dialog, kChosenName, ChooserCount > 0 && ChooserSelected <= ChooserCount ? PaintTable[ChooserSelected - 1].name : "");
}

// The count must be known before the selection is clamped, and the table filled before the name is
// shown. When the category has no colour file the table keeps its old entries, and the count of 0
// keeps the drawing and mouse code away from them. Repainting is left to the caller.
void LoadChooserCategory(HWND dialog, const std::string& category, int selected) {
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  ChooserCategory = category;
  ChooserCount = CountPaintsInCategory(category);
  LoadPaintTable(category);
  // The inner max keeps the upper bound from falling below 1, since std::clamp requires ordered
  // bounds. A saved selection of 50 in a category of 20 becomes 20.
  ChooserSelected = std::clamp(selected, 1, std::max(1, ChooserCount));
  ShowChosenName(dialog);
  SetDlgItemText(dialog, kCategoryText, ChooserCategory.c_str());
  SetCursor(previous);
}

void PaintGrid(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT client{};
  GetClientRect(item.hwndItem, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (ChooserCount <= 0) return;
  const int size = PaintCellSize(ChooserCount), columns = Columns(item.hwndItem, size);
  HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
  for (int i = 1; i <= ChooserCount; ++i) {
    RECT cell = CellRect(i, size, columns);
    HBRUSH brush = CreateSolidBrush(PaintColour(i));
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
    if (i == ChooserSelected) {
      RECT frame = cell;
      // The first ring lies on the cell's own edge and the next two grow outward by a pixel each.
      // They fill the 2-pixel gap exactly, so neighbouring cells drawn later do not cover them.
      for (int ring = 0; ring < 3; ++ring) {
        FrameRect(dc, &frame, highlight);
        InflateRect(&frame, 1, 1);
      }
    } else {
      FrameRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
  }
}

void PaintPreview(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT client{};
  GetClientRect(item.hwndItem, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (ChooserCount <= 0) return;
  RECT inner = client;
  // The colour is inset by 5 pixels and the one-pixel frame by 4, so the frame surrounds the
  // colour without covering it.
  InflateRect(&inner, -5, -5);
  HBRUSH brush = CreateSolidBrush(PaintColour(ChooserSelected));
  FillRect(dc, &inner, brush);
  DeleteObject(brush);
  RECT frame = client;
  InflateRect(&frame, -4, -4);
  FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// The grid's own mouse: the name under the pointer, and a click choosing the cell.
LRESULT CALLBACK GridWindowProc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = GetParent(grid);
  if ((message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN) && ChooserCount > 0) {
    // The coordinates are signed 16-bit values, and without the casts a negative position would
    // turn into a large positive one.
    const POINT p{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    const int cell = CellAt(grid, p);
    if (message == WM_MOUSEMOVE) {
      const char* name = cell ? PaintTable[cell - 1].name : "";
      char shown[256] = "";
      GetDlgItemText(dialog, kHoverName, shown, sizeof shown);
      // Mouse moves come in quick succession, so the text is set only when it differs, which
      // spares the label needless repainting.
      if (std::strcmp(shown, name) != 0) SetDlgItemText(dialog, kHoverName, name);
    } else if (cell) {
      ChooserSelected = cell;
      ShowChosenName(dialog);
      // The whole dialog is redrawn because the selection shows both in the grid and in the
      // preview.
      RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    return 0;
  }
  return CallWindowProc(GridProc, grid, message, wParam, lParam);
}

// The first load shows the new category from its top with entry 1 selected, and the second runs
// with the chosen number and scroll position in place. The category has to be stored before
// either, since LoadPaintCatalog reads it from there.
void AcceptChoice() {
  CurrentCategory(kPaintKind) = ChooserCategory;
  SavedScrollPosition(kPaintPage) = 0;
  SavedSelection(kPaintPage) = 1;
  LoadPaintCatalog();
  SavedSelection(kPaintPage) = ChooserSelected;
  // SelectedEntryNumber belongs to whichever page is showing, so it is changed only while that is
  // the paint page.
  if (LibraryPage == kPaintPage) SelectedEntryNumber = ChooserSelected;
  // An entry takes 72 units: paint 5 scrolls to 72 * 4 - 1 = 287, and paint 1 would give -1 and is
  // held at 0.
  SavedScrollPosition(kPaintPage) = std::max(kLine * (ChooserSelected - 1) - 1, 0);
  LoadPaintCatalog();
}

}  // namespace

int PaintCellSize(int count) {
  static const struct {
    int upTo, size;
  } kSizes[] = {{0, 15}, {120, 30}, {180, 24}, {240, 21}, {300, 19}, {340, 18}, {378, 17}, {418, 16}};
  // The first row whose limit is not below the count wins, so the rows must stay in ascending
  // order. 120 colours give 30, 121 give 24, and anything above 418 falls through to 15.
  for (const auto& row : kSizes)
    if (count <= row.upTo) return row.size;
  return 15;
}

int CountPaintsInCategory(const std::string& category) {
  const std::string file = ColourFileOf(category);
  return file.empty() ? 0 : int(ReadColours(file, kPaintKeys, false).size());
}

void LoadPaintTable(const std::string& category) {
  const std::string file = ColourFileOf(category);
  // Leaving early keeps the previous category's entries, so callers need CountPaintsInCategory to
  // know how many are valid.
  if (file.empty()) return;
  const std::vector<Colour> colours = ReadColours(file, kPaintKeys, true);
  for (size_t i = 0; i < colours.size() && i < size_t(kPaintKeys); ++i) {
    PaintTableEntry& e = PaintTable[i];
    e.red = int16_t(colours[i].red), e.green = int16_t(colours[i].green), e.blue = int16_t(colours[i].blue);
    // Names longer than 255 bytes are cut to fit the entry, and the terminator is always written.
    std::snprintf(e.name, sizeof e.name, "%s", colours[i].name.empty() ? "Paint" : colours[i].name.c_str());
  }
}

void LoadPaintCatalog() {
  // A profile without palette editing returns before the counter is raised, whereas a call that
  // fails the next test has already been counted.
  if (!CurrentPlanProfile().paletteEditing) return;
  ++PaintCatalogLoads;
  if (casarix::GetProgramFolder().empty() || !ActiveDesign || !ActivePlanCanvas || !LibraryItemBar) return;
  const std::string& category = CurrentCategory(kPaintKind);
  std::string name;
  const std::string file = ColourFileOf(category, &name);
  std::vector<PaintBarItem> paints;
  int32_t catId = 0;
  if (!file.empty()) {
    catId = CatIdOf(file);
    for (Colour& c : ReadColours(file, kPaintKeys, true)) paints.push_back({c.red, c.green, c.blue, std::move(c.name)});
  }
  // Also called without a colour file: the bar then receives an empty list and id 0, instead of
  // keeping the paints of the category shown before.
  FillPaintLibraryBar(paints, category + "\\" + name, catId);
  // Without its list the catalogue cannot be shown at all: said once a run.
  static bool told = false;
  if (!told && GetFileAttributes((casarix::GetProgramFolder() + "\\PaintCat.ini").c_str()) == INVALID_FILE_ATTRIBUTES) {
    told = true;
    MessageBox(nullptr, LookupUiText("The paint library could not be found, so no paints can be shown."), ProgramTitle,
               MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  }
}

INT_PTR CALLBACK PaintChooserDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT r{};
      GetWindowRect(dialog, &r);
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      // The chooser starts from the bar's current category and saved selection. It works on its
      // own copies, so Cancel leaves those two as they were.
      LoadChooserCategory(dialog, CurrentCategory(kPaintKind), std::max(1, int(SavedSelection(kPaintPage))));
      SetDlgItemText(dialog, kHoverName, "");
      if (HWND grid = GetDlgItem(dialog, kGrid))
        GridProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(grid, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GridWindowProc)));
      if (HBITMAP arrow = LoadBitmap(ProgramResources(), "MENUARROW"))
        SendDlgItemMessage(dialog, kCategoryButton, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(arrow));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || !item->hDC) return TRUE;
      if (wParam == kGrid) PaintGrid(*item);
      else if (wParam == kPreview) PaintPreview(*item);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCategoryButton: ShowPaintCategoryMenu(dialog, kCategoryButton); return TRUE;
        case IDOK:
          AcceptChoice();
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      // The button does not own the image set with BM_SETIMAGE, so the dialog deletes it. Child
      // windows still exist while their parent handles WM_DESTROY, so the button can still be
      // asked for it.
      if (HBITMAP arrow = reinterpret_cast<HBITMAP>(SendDlgItemMessage(dialog, kCategoryButton, BM_GETIMAGE, IMAGE_BITMAP, 0)))
        DeleteObject(arrow);
      return FALSE;
    default: return FALSE;
  }
}

void ShowPaintCategoryMenu(HWND dialog, int button) {
  HWND control = GetDlgItem(dialog, button);
  if (!control) return;
  LibraryKind = kPaintKind;
  char** table = CategoryTable(kPaintKind);
  HMENU menu = BuildCategoryMenu(ChooserCategory.c_str(), table);
  if (!menu) return;
  RECT r{};
  GetWindowRect(control, &r);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND to the dialog;
  // 0 means the menu was dismissed. The menu's right edge lines up with the middle of the button.
  const int id = int(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTALIGN, (r.left + r.right) / 2, r.bottom, 0, dialog,
                                    nullptr));
  DestroyMenu(menu);
  if (const char* category = CategoryOfCommand(kPaintKind, id)) {
    // The old selection has no meaning in another category, so it restarts at 1.
    LoadChooserCategory(dialog, category, 1);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

int16_t ShowPaintChooser(DesignSettings* settings) {
  // The settings are only tested for being there; the choice itself travels through the saved
  // library state. A dialog that could not be created returns -1, which the comparison turns into
  // 0.
  if (!settings) return 0;
  return DialogBoxParam(ProgramResources(), MAKEINTRESOURCE(kPaintChooserDialogId), TheProgram().frame,
                        PaintChooserDialogProc, 0) == 1
             ? 1
             : 0;
}

// Walks the categories of PaintCat.ini in numbered order and compares colours only in files whose
// CatID equals `catId`. It stops at the first named match or at the end of the list, and leaves
// the current category and `paintIndex` alone unless `setCurrent` is given.
bool FindPaintByColor(int16_t red, int16_t green, int16_t blue, int16_t marker, int32_t catId, bool setCurrent,
                      int32_t* paintIndex) {
  if (marker != -1 || catId <= 0 || casarix::GetProgramFolder().empty()) return false;
  const std::string list = casarix::GetProgramFolder() + "\\PaintCat.ini";
  auto read = [&](const std::string& section, const std::string& key) {
    char value[250];
    // A missing key reads as "Done" through the default, so a list ends properly with or without a
    // written end mark.
    GetPrivateProfileString(section.c_str(), key.c_str(), kEnd, value, sizeof value, list.c_str());
    return std::string(value);
  };
  // The colour in one file of the id sought: true when found with a name.
  auto search = [&](const std::string& category, const std::string& file) {
    if (CatIdOf(file) != catId) return false;
    const std::vector<Colour> colours = ReadColours(file, kPaintKeys, true);
    for (size_t i = 0; i < colours.size(); ++i) {
      const Colour& c = colours[i];
      if (c.red != red || c.green != green || c.blue != blue) continue;
      // A match without a name ends the search of this file, even if the same colour appears again
      // further down with one.
      if (c.name.empty()) return false;
      if (setCurrent) {
        CurrentCategory(kPaintKind) = category;
        // With keys 1, 2 and 5 present, the colour of key 5 gets number 3, the same number it has
        // in the bar and the chooser.
        if (paintIndex) *paintIndex = int32_t(i + 1);  // the paint index counts the present colours
      }
      return true;
    }
    return false;
  };
  // For n = 1 the [Paint] section is asked for "1Paint", the category's name, and
  // "1PaintDirectory", its folder. The name is in turn the section listing the subcategories, so a
  // category "Gloss" has "1Gloss" and "1GlossDirectory" there. Numbering must have no holes,
  // because the first missing name ends a list.
  for (int n = 1;; ++n) {
    const std::string key = std::to_string(n) + "Paint";
    const std::string name = read("Paint", key);
    if (name == kEnd) return false;
    const std::string directory = read("Paint", key + "Directory");
    // An entry without a usable folder is skipped and the numbering goes on, unlike a missing
    // name.
    if (directory == kEnd || !IsSafeCategoryFolder(directory.c_str())) continue;
    bool anySubcategory = false;
    for (int m = 1;; ++m) {
      const std::string subKey = std::to_string(m) + name;
      const std::string subName = read(name, subKey);
      if (subName == kEnd) break;
      // Set before the folder is checked, so a category that lists only unusable subcategories
      // still does not fall back to its own folder below.
      anySubcategory = true;
      const std::string subDirectory = read(name, subKey + "Directory");
      if (subDirectory == kEnd || !IsSafeCategoryFolder(subDirectory.c_str()) || !IsSafeCategoryFolder(subName.c_str()))
        continue;
      const std::string category = directory + "\\" + subDirectory;
      // Here the file carries the subcategory's name, while a category without subcategories uses
      // the first INI file of its folder.
      if (search(category, PaintRoot() + category + "\\" + subName + ".ini")) return true;
    }
    if (!anySubcategory) {
      const std::string file = ColourFileOf(directory);
      if (!file.empty() && search(directory, file)) return true;
    }
  }
}

