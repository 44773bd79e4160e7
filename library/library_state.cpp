/*
 * Keeps the libraries' run-long state in globals and in per-kind and per-page arrays. A kind id is
 * turned into an index of kLibraryFolderKinds, and that index also picks the kind's current
 * category and table in g_kinds; a page number picks its scroll position and selection. Ids and
 * pages outside the known ones reach spare storage or give null. The category tables are handed
 * out by pointer and freed here, and ResetLibraryState puts the state back to its start values.
 */
#include "library/library_state.h"

#include "builders/library_choice.h"

#include <cstdlib>
#include <cstring>

#include "core/program/content_files.h"

// Row i goes with g_kinds[i]. The two rows ending in 1, for pages 16 and 17, have entry 1 selected
// after a reset; the start values of g_selection and ResetLibraryState must agree with that.
const LibraryFolderKind kLibraryFolderKinds[kFolderKindCount] = {
    {5248, "Objects", "\\Objects\\", "\\ObjectCat.ini", "Object", ".KSP;.QOB", "QOD", "QPV", 3, -1},
    {5411, "2DSymbols", "\\2DSymbols\\", "\\SymbolCat.ini", "Symbol", ".QSY", "QTI", "QPV", 12, -1},
    {5250, "Templates", "\\Templates\\", "\\TemplateCat.ini", "Template", ".QTF", "QTD", "QTP", 6, -1},
    {5417, "Accessories", "\\Textures\\CustomTextures\\Accessories\\", "\\AccessoriesCat.ini", "Accessories", ".QTX",
     "QTI", "QPV", 16, 1},
    {5408, "CustomPlants", "\\Textures\\CustomPlants\\", "\\PlantCat.ini", "Plant", ".QTX", "QTI", "QPV", 10, -1},
    {5410, "CustomTextures", "\\Textures\\CustomTextures\\", "\\CustomMaterialsCat.ini", "Custom Materials", ".QTX",
     "QTI", "QPV", 11, -1},
    {5415, "Trim", "\\Components\\Trim\\", "\\TrimCat.ini", "Trim", ".QTF", "QTI", "QPV", 15, -1},
    {5414, "Windows", "\\Components\\Windows\\", "\\WindowCat.ini", "Window", ".QTF", "QTI", "QPV", 13, -1},
    {5413, "Doors", "\\Components\\Doors\\", "\\DoorCat.ini", "Door", ".QTF", "QTI", "QPV", 14, -1},
    {5433, "Paint", "\\Paint\\", "\\PaintCat.ini", "Paint", "", "", "", 17, 1},
};

int16_t LibraryKind = 0;
int16_t LibraryPage = 2;
int32_t SelectedEntryNumber = -1;
int32_t HoveredLibraryItem = -1;
uint8_t LibraryDragActive = 0;
BuiltInLibraryGroups LibraryGroups;
uint8_t ObjectSearchShown = 0;
uint8_t PlantSearchShown = 0;
uint8_t FindPlantPending = 0;
std::string PlantItemName;
int16_t ObjectLibraryChoice = 1;
uint8_t PlantLibraryChoice = 1, PanelingChoice = 0, StandardTrimChoice = 0, MaterialLibraryChoice = 1;

namespace {

// Each table entry is released with std::free, so it must come from malloc or be null.
struct FolderKindState {
  std::string currentCategory;
  char* table[kCategorySlots] = {};
};

FolderKindState g_kinds[kFolderKindCount];
std::string g_scratchCategory;
// Page 0 and numbers outside 1..17 share the spare slot 0.
int32_t g_scroll[kLastLibraryPage + 1];
int32_t g_selection[kLastLibraryPage + 1] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1, 1};

int FolderIndex(int32_t kind) {
  for (int i = 0; i < kFolderKindCount; ++i)
    if (kLibraryFolderKinds[i].kind == kind) return i;
  return -1;
}

// Page 18 or -1 gives slot 0, so the arrays are not indexed outside their bounds.
int PageSlot(int32_t page) { return page >= kFirstLibraryPage && page <= kLastLibraryPage ? page : 0; }

}  // namespace

const LibraryFolderKind* FindLibraryFolderKind(int32_t kind) {
  const int i = FolderIndex(kind);
  return i < 0 ? nullptr : &kLibraryFolderKinds[i];
}

std::string& CurrentCategory(int32_t kind) {
  const int i = FolderIndex(kind);
  return i < 0 ? g_scratchCategory : g_kinds[i].currentCategory;
}

char** CategoryTable(int32_t kind) {
  const int i = FolderIndex(kind);
  return i < 0 ? nullptr : g_kinds[i].table;
}

void ClearCategoryTable(char** table) {
  if (!table) return;
  for (int i = 0; i < kCategorySlots; ++i) {
    // free accepts null, and the slot is nulled afterwards, so clearing a table twice does no
    // harm.
    std::free(table[i]);
    table[i] = nullptr;
  }
}

int32_t& SavedScrollPosition(int32_t page) { return g_scroll[PageSlot(page)]; }
int32_t& SavedSelection(int32_t page) { return g_selection[PageSlot(page)]; }

void SetLibraryKindAndPage(int16_t kind, int16_t page) {
  LibraryKind = kind;
  LibraryPage = page;
}

void ResetLibraryState() {
  for (FolderKindState& k : g_kinds) {
    k.currentCategory.clear();
    ClearCategoryTable(k.table);
  }
  g_scratchCategory.clear();
  for (int p = 0; p <= kLastLibraryPage; ++p) {
    g_scroll[p] = 0;
    g_selection[p] = -1;
  }
  // Accessories and paint start with their first entry selected, as after a reset of the kind.
  g_selection[16] = g_selection[17] = 1;
  LibraryKind = 0;
  LibraryPage = 2;
  SelectedEntryNumber = -1;
  HoveredLibraryItem = -1;
  LibraryDragActive = 0;
  // The trim, door and window chosen last, as the builders see them.
  LibraryBarChoice& chosen = TheLibraryBarChoice();
  chosen.trimEntry = 0;
  chosen.doorEntry = chosen.windowEntry = 1;
  chosen.baseTrims = true;
  LibraryGroups = BuiltInLibraryGroups{};
  ObjectSearchShown = PlantSearchShown = FindPlantPending = 0;
  PlantItemName.clear();
  ObjectLibraryChoice = 1;
  PlantLibraryChoice = MaterialLibraryChoice = 1;
  PanelingChoice = StandardTrimChoice = 0;
}

bool IsCategoryCommand(int32_t id) { return id >= 1 && id <= kCategorySlots; }

// Id 1 gives slot 0 and id 500 slot 499; id 0 or 501 gives null without the table being read.
const char* CategoryOfCommand(int32_t kind, int32_t id) {
  char** table = CategoryTable(kind);
  return table && IsCategoryCommand(id) ? table[id - 1] : nullptr;
}

bool IsSafeCategoryFolder(const char* directory) {
  if (!directory || !*directory) return false;
  if (directory[0] == '\\' || directory[0] == '/') return false;
  if (std::strstr(directory, "..")) return false;
  for (const char* c = directory; *c; ++c) {
    // Read as unsigned, so that a letter above 127 is not taken for a control character under 32.
    // Since both separators are refused, an accepted value is a single folder level.
    const unsigned char u = static_cast<unsigned char>(*c);
    if (u < 32 || std::strchr("\\/:*?\"<>|", *c)) return false;
  }
  return true;
}

std::string LibraryItemSidePath(const std::string& dataPath, const char* letters) {
  if (dataPath.size() <= 4 || !letters) return {};
  // The cut assumes a three-letter extension: "Oak.QTX" with "QTI" gives "Oak.QTI", the dot kept.
  std::string side = dataPath.substr(0, dataPath.size() - 3) + letters;
  return IsFilePresent(side) ? side : std::string{};
}
