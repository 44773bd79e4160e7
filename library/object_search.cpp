/*
 * Searches the object, custom plant and built-in plant libraries for a word and shows the hits in
 * the library bar. A find dialog stores the word, and RunFindDialog then runs the search on that
 * same string, which is lower-cased, and cleared when nothing is found. Folder searches walk the
 * category table on disk, built-in searches walk id ranges; both keep their hits in global lists
 * that are emptied before a new search. StepSearchProgress drives the progress window and reports
 * Escape. Two further functions go the other way, from a plant in the design to its entry in the
 * bar.
 */
#include "library/object_search.h"
#include "core/program/profile/plan.h"
#include "platform/base/text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <algorithm>

#include "core/program/command_ids.h"
#include "core/records/design.h"
#include "core/text/localisation.h"
#include "core/records/object.h"
#include "core/records/outline.h"
#include "core/program/program_identity.h"
#include "core/appearance/texture_catalogue.h"
#include "library/category_menu.h"
#include "library/library_bar.h"
#include "library/library_dialogs.h"
#include "library/library_host.h"
#include "library/library_services.h"
#include "library/library_state.h"
#include "library/plant_bar.h"
#include "platform/base/files.h"
#include "platform/base/ini.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"
#include "platform/ui/dialog.h"
#include "services/frame_panes.h"
#include "services/program_services.h"
#include "services/shell_requests.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/ui.h"
#include "services/input_polling.h"

uint8_t SearchCancelled = 0;
int32_t SearchProgressPosition = 0;
std::vector<LibrarySearchHit> ObjectSearchHits;
std::vector<LibrarySearchHit> CustomPlantSearchHits;
std::vector<PlantGroupHit> PlantGroupSearchHits;
std::string ObjectSearchText;
std::string PlantSearchText;
std::string CustomPlantSearchText;

namespace {

constexpr int kProgressText = 101;
constexpr int kProgressBar = 200;
int32_t g_progressTotal = 0;

// Returns a malloc copy that the hit list owns, or null for a null or empty path, so a hit without
// a preview carries a null previewPath.
char* CopyPath(const char* path) {
  if (!path || !*path) return nullptr;
  const size_t n = std::strlen(path) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, path, n);
  return copy;
}

}  // namespace

void SetSearchProgressText(const char* text, bool asIs) {
  if (!SearchProgressWindow || !text) return;
  std::string line = asIs ? std::string(text) : std::string(LookupUiText("Searching for: ")) + text;
  if (line.size() > 255) line.resize(255);
  SetDlgItemText(SearchProgressWindow, kProgressText, line.c_str());
}

// Step 0 starts a run: it sets the range and clears the position and the cancel flag. Any other
// value moves on by exactly one and leaves `total` unused, so SearchPlantGroup may pass 0xFFFF.
// Without a progress window it returns false, so the search cannot be cancelled.
bool StepSearchProgress(int32_t step, int32_t total) {
  if (!SearchProgressWindow) return false;
  HWND bar = GetDlgItem(SearchProgressWindow, kProgressBar);
  if (step == 0) {
    SearchProgressPosition = 0;
    SearchCancelled = 0;
    // MAKELPARAM holds the upper limit in 16 bits, so the total is cut the same way and the wrap
    // below agrees with the bar: 65537 becomes 1.
    g_progressTotal = total & 0xFFFF;
    SendMessage(bar, PBM_SETRANGE, 0, MAKELPARAM(0, g_progressTotal));
  } else if (++SearchProgressPosition > g_progressTotal) {
    SearchProgressPosition = 0;
  }
  SendMessage(bar, PBM_SETPOS, SearchProgressPosition, 0);
  // Only an Escape key going down is taken from the queue; any other input waits there. A step
  // comes after every entry searched: while no key waits the queue is not searched, since an
  // empty search idles for a moment, and a search of the built-in plants would wait that long
  // for each of its thousands of entries.
  MSG msg;
  if ((GetQueueStatus(QS_KEY) & QS_KEY) && PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) &&
      msg.wParam == VK_ESCAPE) {
    PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
    SearchCancelled = 1;
  }
  // The flag stays set until the next step 0 or ShowSearchProgress, so later steps report the
  // cancel as well.
  return SearchCancelled != 0;
}

// Showing and hiding both clear the cancel flag, so a caller that wants to know about Escape must
// test SearchCancelled before hiding the window, as SearchPlantsByName does.
void ShowSearchProgress(bool show) {
  if (!SearchProgressWindow) return;
  SearchCancelled = 0;
  if (!show) {
    ShowWindow(SearchProgressWindow, SW_HIDE);
    return;
  }
  SearchProgressPosition = 0;
  RECT rc{};
  GetWindowRect(SearchProgressWindow, &rc);
  SetWindowPos(SearchProgressWindow, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(SearchProgressWindow, SW_SHOWNA);
  // Painted at once, because the search loop fetches no paint messages and the window could stay
  // blank until the end.
  RedrawWindow(SearchProgressWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Copies the three paths into the list, which owns them until FreeLibrarySearchHits. With no
// design open nothing is copied or added, and the count SearchFolders returns does not grow.
void AddLibrarySearchHit(const char* previewPath, const char* dataPath, const char* infoPath, bool toPlantList) {
  // A program that hosts the bar with a design of its own says whether one is open.
  if (CurrentPlanProfile().libraryBar.designOpen ? !LibraryDesignOpen() : !ActiveDesign) return;
  (toPlantList ? CustomPlantSearchHits : ObjectSearchHits)
      .push_back({CopyPath(previewPath), CopyPath(dataPath), CopyPath(infoPath)});
}

void FreeLibrarySearchHits(bool plantList) {
  std::vector<LibrarySearchHit>& hits = plantList ? CustomPlantSearchHits : ObjectSearchHits;
  for (LibrarySearchHit& h : hits) {
    std::free(h.previewPath);
    std::free(h.dataPath);
    std::free(h.infoPath);
  }
  hits.clear();
}

void AddPlantGroupHit(int32_t firstId, int32_t index) {
  if (ActiveDesign) PlantGroupSearchHits.push_back({firstId, index});
}

void FreePlantGroupHits() { PlantGroupSearchHits.clear(); }

namespace {

constexpr int kSearchEdit = 5;
constexpr int kFirstTypeBox = 10;
constexpr int kTextBytes = 250;
int32_t g_typeFlagsCopy = 0;

// One built-in group: its bit in the type flags, its first id and its number of ids. Bit b belongs
// to check box kFirstTypeBox + b of the plant dialog, so box 10 stands for the group starting at
// 7000.
struct PlantGroup {
  int bit;
  int32_t first, count;
};
// In the order the built-in search goes through them.
constexpr PlantGroup kSearchOrder[] = {{1, 5000, 682}, {5, 6000, 214}, {0, 7000, 461}, {4, 8000, 83},
                                       {3, 9000, 86},  {2, 10000, 56}, {9, 11000, 99}, {6, 12000, 505},
                                       {7, 4050, 17},  {8, 3700, 34},  {10, 4000, 35}, {11, 13000, 23}};
constexpr int32_t kHitLimit = 500;

// A word of blanks only is no word: it is emptied and nothing is searched.
void EmptyWhenBlank(std::string& text) {
  if (text.find_first_not_of(" \t") == std::string::npos) text.clear();
}

void Lower(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Rule 1: the first key whose value holds the word; an item without its info file is no hit.
bool Matches(const std::string& info, const std::string& word, std::initializer_list<const char*> keys,
             const char* fileName = nullptr) {
  // The word must be lower-case already, since only the values are folded here. It must not be
  // empty either, because find accepts an empty word in any value: SearchPlantGroup rejects one,
  // and the two folder searches return early.
  if (info.empty() || GetFileAttributes(info.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  for (const char* key : keys) {
    char value[kTextBytes];
    GetPrivateProfileString("Description", key, "Done", value, sizeof value, info.c_str());
    // "Done" is the default handed back for a missing key, so there is nothing to compare.
    if (std::strcmp(value, "Done") == 0) continue;
    std::string v = value;
    Lower(v);
    if (v.find(word) != std::string::npos) return true;
  }
  if (!fileName) return false;
  std::string name = fileName;
  Lower(name);
  return name.find(word) != std::string::npos;
}

void TellNothingFound(const char* text) {
  MessageBox(nullptr, LookupUiText(text), ProgramTitle, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

constexpr const char* kNoPlants =
    "No plants were found containing this name.  Please try your search again using a more general plant name.";
constexpr const char* kNoObjects =
    "No objects were found containing this name.  Please try your search again using a more general name.";

void ShowBarIfHidden() {
  if (LibraryItemBar && !IsWindowVisible(LibraryItemBar))
    SetWindowPos(LibraryItemBar, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResetPage(int16_t page) {
  SavedSelection(page) = -1;
  SavedScrollPosition(page) = 0;
}

// The kind's category table rebuilt from its category file (the menu itself is not used).
char** RebuildTable(int32_t kind) {
  char** table = CategoryTable(kind);
  if (!table) return nullptr;
  // The menu reads the category file of the bar's kind; a program whose bar shows its objects
  // under a kind of its own still searches the objects' categories.
  const int16_t shown = LibraryKind;
  LibraryKind = static_cast<int16_t>(kind);
  if (HMENU menu = BuildCategoryMenu(CurrentCategory(kind).c_str(), table)) DestroyMenu(menu);
  LibraryKind = shown;
  return table;
}

// Each file of the pattern in the folder, in the listing's order; false from `each` stops.
template <class Each>
bool ForEachFile(const std::string& folder, const char* pattern, Each each) {
  WIN32_FIND_DATA found{};
  HANDLE search = FindFirstFile((folder + pattern).c_str(), &found);
  // A folder without a matching file counts as finished, not as stopped, so the caller goes on to
  // the next one.
  if (search == INVALID_HANDLE_VALUE) return true;
  bool going = true;
  do {
    if (!found.cFileName[0]) continue;
    const std::string full = folder + found.cFileName;
    if (full.size() <= 4) continue;
    if (!each(full, std::string(found.cFileName))) {
      going = false;
      break;
    }
  } while (FindNextFile(search, &found));
  FindClose(search);
  return going;
}

// The folder search of the custom plants and the objects.
struct FolderSearch {
  int32_t kind;
  const char* root;
  const char* patterns[2];  // the second may be null
  const char* infoLetters;
  bool plants;
};

// Counts the files of both patterns in the listed categories without looking for doubles.
// SearchFolders steps for doubles too, so a search that runs to the end fills the bar.
int32_t CountFiles(const FolderSearch& f) {
  if (casarix::GetProgramFolder().empty()) return 0;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  int32_t count = 0;
  if (char** table = RebuildTable(f.kind))
    for (int slot = 0; slot < kCategorySlots && table[slot]; ++slot)
      for (const char* pattern : f.patterns)
        if (pattern)
          ForEachFile(casarix::GetProgramFolder() + f.root + table[slot] + "\\", pattern, [&](const std::string&, const std::string&) {
          ++count;
          return true;
        });
  SetCursor(previous);
  return count;
}

// Returns the number of hits; stops at the 500th, after a file when Escape was pressed.
int32_t SearchFolders(const FolderSearch& f, const std::string& word, int32_t total) {
  ShowSearchProgress(true);
  SetSearchProgressText(word.c_str(), false);
  StepSearchProgress(0, total);
  std::vector<LibrarySearchHit>& hits = f.plants ? CustomPlantSearchHits : ObjectSearchHits;
  char** table = RebuildTable(f.kind);
  for (int slot = 0; table && slot < kCategorySlots && table[slot] && !SearchCancelled; ++slot) {
    const std::string folder = casarix::GetProgramFolder() + f.root + table[slot] + "\\";
    bool going = true;
    // An item found by an earlier pattern (an object's .KSP beside its .QOB) is one item: it is a
    // hit once, under the first, as the bar lists it.
    std::vector<std::string> seen;
    for (const char* pattern : f.patterns) {
      if (!pattern) continue;
      // On the first pattern `earlier` is 0 and nothing is compared. If that pattern found 40
      // stems, the second pattern's files are checked against those 40 only, although `seen` keeps
      // growing.
      const size_t earlier = seen.size();
      going = ForEachFile(folder, pattern, [&](const std::string& full, const std::string& name) {
        const std::string stem = name.substr(0, name.rfind('.'));
        for (size_t i = 0; i < earlier; ++i)
          if (casarix::EqualNoCase(seen[i], stem)) return !StepSearchProgress(1, total);
        seen.push_back(stem);
        const std::string info = LibraryItemSidePath(full, f.infoLetters);
        if (!info.empty() &&
            (f.plants ? Matches(info, word, {"CommonName", "BotanicalName"})
                      : Matches(info, word, {"ObjectName", "ObjectDescription", "KeyWords"}, name.c_str()))) {
          AddLibrarySearchHit(LibraryItemSidePath(full, "QPV").c_str(), full.c_str(), info.c_str(), f.plants);
          if (int32_t(hits.size()) >= kHitLimit) return false;
        }
        return !StepSearchProgress(1, total);
      });
      if (!going) break;
    }
    if (!going) break;
  }
  // Hiding clears SearchCancelled; hits found before an Escape are kept, and the caller shows
  // them.
  ShowSearchProgress(false);
  return int32_t(hits.size());
}

constexpr FolderSearch kCustomPlants{kCmdLibraryCustomPlants, "\\Textures\\CustomPlants\\", {"*.QTX"}, "QTI", true};
// The object files are those the program's object page lists.
FolderSearch ObjectFolders() {
  const LibraryBarHost& host = CurrentPlanProfile().libraryBar;
  return {kCmdLibraryObjects, "\\Objects\\", {host.objectPatterns[0], host.objectPatterns[1]}, "QOD", false};
}

// The find dialogs share their word box; the plant one adds the type boxes.
INT_PTR FindDialog(HWND dialog, UINT message, WPARAM wParam, std::string& text, bool types) {
  switch (message) {
    case WM_INITDIALOG: {
      RECT rc{};
      GetWindowRect(dialog, &rc);
      SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      SetDlgItemText(dialog, kSearchEdit, text.c_str());
      SetFocus(GetDlgItem(dialog, kSearchEdit));
      SendDlgItemMessage(dialog, kSearchEdit, EM_SETSEL, 0, -1);
      if (types) {
        // The boxes work on a copy, so Cancel leaves PlantTypeFlags as it was.
        g_typeFlagsCopy = PlantTypeFlags;
        for (int b = 0; b < 12; ++b)
          CheckDlgButton(dialog, kFirstTypeBox + b, (g_typeFlagsCopy >> b) & 1 ? BST_CHECKED : BST_UNCHECKED);
      }
      return FALSE;  // the focus was set here
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (types && id >= kFirstTypeBox && id < kFirstTypeBox + 12) {
        g_typeFlagsCopy ^= 1 << (id - kFirstTypeBox);
        CheckDlgButton(dialog, id, (g_typeFlagsCopy >> (id - kFirstTypeBox)) & 1 ? BST_CHECKED : BST_UNCHECKED);
        return FALSE;
      }
      if (id == IDOK) {
        // With all twelve boxes off, the value 1 is stored, which selects the group starting at
        // 7000.
        if (types) PlantTypeFlags = (g_typeFlagsCopy & 0xFFF) ? g_typeFlagsCopy : 1;
        char word[kTextBytes] = {};
        GetDlgItemText(dialog, kSearchEdit, word, sizeof word);
        text = word;
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

template <class Search>
int RunFindDialog(int id, DLGPROC proc, Search search) {
  const INT_PTR result = DialogBox(ProgramResources(), MAKEINTRESOURCE(id), TheProgram().frame, proc);
  // The dialog gives 1 for OK, 0 for Cancel and -1 when it could not be opened; only the first may
  // start a search.
  if (result > 0 && LOWORD(result)) {
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_APPSTARTING));
    search();
    SetCursor(previous);
  }
  return static_cast<int>(result);
}

// The built-in plant id's group and its index in it: the further ranges first, then each group's
// own ids. False for an id in none.
bool PlantGroupOf(int32_t id, int32_t* first, int32_t* count, int32_t* index) {
  // `high` is the first id past the range. Id 3405 lies in 3400 to 3550 and gives group 7000 with
  // index 3405 - 3400 = 5; id 7005 gives the same place through kSearchOrder.
  struct Range {
    int32_t low, high, first, count, offset;
  };
  static constexpr Range kRanges[] = {
      {300, 327, 5000, 682, 300},    {400, 426, 6000, 214, 400},    {500, 552, 7000, 461, 500},
      {3000, 3231, 5000, 682, 3000}, {3300, 3372, 6000, 214, 3300}, {3400, 3551, 7000, 461, 3400},
      {3600, 3610, 8000, 83, 3600},  {3650, 3660, 9000, 86, 3650},  {3750, 3760, 10000, 56, 3750},
      {3800, 3810, 11000, 99, 3800}, {3850, 3953, 12000, 505, 3850}};
  for (const Range& r : kRanges)
    if (id >= r.low && id < r.high) {
      *first = r.first, *count = r.count, *index = id - r.offset;
      return true;
    }
  for (const PlantGroup& g : kSearchOrder)
    if (id >= g.first && id < g.first + g.count) {
      *first = g.first, *count = g.count, *index = id - g.first;
      return true;
    }
  return false;
}

void SwitchToPlants(uint8_t choice) {
  PlantLibraryChoice = choice;
  const int32_t previous = CurrentToolGroup;
  CurrentToolGroup = 4;
  SwitchToolGroup(previous, 4);
}

}  // namespace

int32_t PlantTypeFlags = 4095;
// -1 until counted. A kept count saves a second walk over the folders; files added afterwards are
// not in it, and the progress bar wraps to 0 when they exceed it.
int32_t ObjectFileCount = -1;
int32_t PlantFileCount = -1;

INT_PTR FindObjectsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return FindDialog(dialog, message, wParam, ObjectSearchText, false);
}
INT_PTR FindCustomPlantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return FindDialog(dialog, message, wParam, CustomPlantSearchText, false);
}
INT_PTR FindPlantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  return FindDialog(dialog, message, wParam, PlantSearchText, true);
}

int ShowFindObjectsDialog() {
  // The stored text goes by reference, so after a search that ran the dialog next opens with the
  // lower-cased word, or empty if there were no hits.
  return RunFindDialog(10912, FindObjectsDialogProc, [] { SearchObjectsByName(ObjectSearchText); });
}
int ShowFindCustomPlantDialog() {
  return RunFindDialog(10911, FindCustomPlantDialogProc, [] { SearchCustomPlantsByName(CustomPlantSearchText); });
}
int ShowFindPlantDialog() {
  return RunFindDialog(1091, FindPlantDialogProc, [] { SearchPlantsByName(PlantSearchText, PlantTypeFlags); });
}

int32_t CountObjectLibraryFiles() { return ObjectFileCount != -1 ? ObjectFileCount : CountFiles(ObjectFolders()); }
int32_t CountPlantLibraryFiles() { return PlantFileCount != -1 ? PlantFileCount : CountFiles(kCustomPlants); }

// Goes through `count` ids from firstId and adds each match as a hit. The word must already be
// lower-case, as SearchPlantsByName makes it. The result counts matches even with no design open,
// when AddPlantGroupHit adds nothing.
int32_t SearchPlantGroup(int32_t firstId, int32_t count, const std::string& text) {
  if (text.empty()) return 0;
  int32_t hits = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (StepSearchProgress(1, 0xFFFF)) break;
    char info[kTexturePathBytes] = {};
    GetTextureInfoPath(firstId + i, info);
    if (!Matches(info, text, {"CommonName", "BotanicalName"})) continue;
    AddPlantGroupHit(firstId, i);
    ++hits;
  }
  return hits;
}

// Unlike in the folder searches, an empty word is not turned away at the start: each chosen group
// returns 0 at once and the user is told that nothing was found.
void SearchPlantsByName(std::string& text, int32_t flags) {
  EmptyWhenBlank(text);
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Lower(text);
  FreePlantGroupHits();
  int32_t total = 0;
  // Only the chosen groups set the length of the bar: flags 3 choose bits 0 and 1, 461 + 682 =
  // 1143 ids. All twelve come to 2295.
  for (const PlantGroup& g : kSearchOrder)
    if (flags & (1 << g.bit)) total += g.count;
  ShowSearchProgress(true);
  SetSearchProgressText(text.c_str(), false);
  StepSearchProgress(0, total);
  for (const PlantGroup& g : kSearchOrder) {
    if (!(flags & (1 << g.bit))) continue;
    SearchPlantGroup(g.first, g.count, text);
    // The limit is tested between groups, so a group once begun is searched to its end unless
    // Escape is pressed: 490 hits and then a group with 30 more give 520.
    if (int32_t(PlantGroupSearchHits.size()) >= kHitLimit || SearchCancelled) break;
  }
  ShowSearchProgress(false);
  if (!PlantGroupSearchHits.empty()) {
    LibraryGroups.plantFirst = PlantSearchGroupId;
    LibraryGroups.plantCount = 0;
    ResetPage(4);
    RefreshLibraryBar();
    ShowBarIfHidden();
  } else {
    TellNothingFound(kNoPlants);
    text.clear();
    // The page was showing results that are now gone, so it goes back to the group starting at
    // 5000. A page showing an ordinary group is left alone.
    if (LibraryGroups.plantFirst == PlantSearchGroupId) {
      LibraryGroups.plantFirst = 5000;
      LibraryGroups.plantCount = 682;
      ResetPage(4);
      RefreshLibraryBar();
    }
  }
  SetCursor(previous);
}

void SearchCustomPlantsByName(std::string& text) {
  EmptyWhenBlank(text);
  // Returns before the old hits are freed, so results already on show stay intact.
  if (casarix::GetProgramFolder().empty() || !LibraryItemBar || text.empty()) return;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Lower(text);
  // Freed before the search, since hits are appended and SearchFolders returns the size of the
  // whole list.
  FreeLibrarySearchHits(true);
  PlantFileCount = CountPlantLibraryFiles();
  if (SearchFolders(kCustomPlants, text, PlantFileCount) > 0) {
    PlantSearchShown = 1;
    ResetPage(10);
    FillPlantLibraryBar();
    ShowBarIfHidden();
  } else {
    TellNothingFound(kNoPlants);
    text.clear();
    if (PlantSearchShown) {
      PlantSearchShown = 0;
      ResetPage(10);
      FillPlantLibraryBar();
    }
  }
  SetCursor(previous);
}

void SearchObjectsByName(std::string& text) {
  EmptyWhenBlank(text);
  if (casarix::GetProgramFolder().empty() || !LibraryItemBar || text.empty()) return;
  HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  Lower(text);
  FreeLibrarySearchHits(false);
  ObjectFileCount = CountObjectLibraryFiles();
  if (SearchFolders(ObjectFolders(), text, ObjectFileCount) > 0) {
    ObjectSearchShown = 1;
    ResetPage(3);
    FillObjectLibraryBar();
    ShowBarIfHidden();
  } else {
    // An Escape before the first hit ends here too.
    TellNothingFound(kNoObjects);
    text.clear();
    if (ObjectSearchShown) {
      ObjectSearchShown = 0;
      ResetPage(3);
      FillObjectLibraryBar();
    }
  }
  SetCursor(previous);
}

// Finds the built-in plant by the first material of the object's first point and opens its group
// with that entry selected. The group is set to 5000 first, and that is what remains when the
// object has no point or the id lies in no group.
void ShowObjectMaterialInLibrary(ObjectRecord* object, int32_t) {
  DesignSettings* s = ActiveSettings();
  if (!object || !ActiveDesign || !s) return;
  s->PlantFilterOn = 0;
  LibraryGroups.plantFirst = 5000;
  LibraryGroups.plantCount = 682;
  SavedSelection(4) = -1;
  if (!object->firstPoint) return;
  const int32_t id = object->firstPoint->materials[0];
  int32_t first = 5000, count = 682, index = -1;
  if (PlantGroupOf(id, &first, &count, &index)) {
    LibraryGroups.plantFirst = first;
    LibraryGroups.plantCount = count;
  }
  SavedSelection(4) = index;
  if (!LibraryItemBar) return;
  SwitchToPlants(1);
  // The entry's number: its place in the group, one further past the empty slot after the 628th.
  const int32_t number = index < 0 ? 0 : index + 1 + (index > 627 ? 1 : 0);
  // Written again after the switch: until here the page held the index, now the entry number.
  // Index 627 gives 628, index 628 gives 630, and an id in no group gives 0.
  SavedSelection(4) = number;
  SelectedEntryNumber = number;
  // An entry takes 72 units of scroll: number 11 gives 720. Numbers 0 and 1 both give 0.
  SavedScrollPosition(4) = std::max(0, (number - 1) * 72);
  LibraryPage = 4;
  RefreshLibraryBar();
  ShowPlantInPlantBar(nullptr, id);
}

// Reads the object's kindData as the item's path text, then makes each category current in turn
// and fills the bar until one holds the plant. That category stays current; if none does, the
// first one is set and nothing is selected. A null object still turns the plant filter off.
void ShowPlantInLibrary(ObjectRecord* object) {
  DesignSettings* s = ActiveSettings();
  if (!ActiveDesign || !s) return;
  s->PlantFilterOn = 0;
  const char* image = object ? static_cast<const char*>(object->kindData) : nullptr;
  if (!object || !image || !*image || !LibraryItemBar) return;
  LibraryKind = kCmdLibraryCustomPlants;
  LibraryPage = 10;
  PlantSearchShown = 0;
  PlantItemName = image;
  // Set before the fills: the loop learns of a find only through FillPlantLibraryBar clearing this
  // flag.
  FindPlantPending = 1;
  char** table = RebuildTable(kCmdLibraryCustomPlants);
  for (int slot = 0; table && slot < kCategorySlots && table[slot] && FindPlantPending; ++slot) {
    CurrentCategory(kCmdLibraryCustomPlants) = table[slot];
    FillPlantLibraryBar();
  }
  if (FindPlantPending) {
    FindPlantPending = 0;
    MessageBox(nullptr, LookupUiText("Plant could not be found."), ProgramTitle, MB_OK);
    if (table && table[0]) CurrentCategory(kCmdLibraryCustomPlants) = table[0];
    SavedSelection(10) = -1;
  }
  SelectedEntryNumber = SavedSelection(10);
  SavedScrollPosition(10) = std::max(0, (SelectedEntryNumber - 1) * 72);
  SwitchToPlants(0);
  ShowPlantInPlantBar(image, 0);
}
