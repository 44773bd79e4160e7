// What the content libraries keep for the whole run (in memory only, not saved): which library
// kind and which page the library bar shows, every folder kind's current category and category
// table, each page's scroll position and selection, the built-in groups shown and the search
// flags. One table describes the ten kinds kept in folders under the program folder.
#pragma once

#include <cstdint>
#include <string>

// ----- the folder kinds -----
inline constexpr int kFolderKindCount = 10;
// The slots of a category table; the category menu's item id n names slot n - 1.
inline constexpr int kCategorySlots = 500;
// The library bar's pages.
inline constexpr int16_t kFirstLibraryPage = 1;
inline constexpr int16_t kLastLibraryPage = 17;

struct LibraryFolderKind {
  int16_t kind;                // the kind's command id
  const char* folderWord;      // the kind's name when it has no category
  const char* root;            // the item folder under the program folder, with both separators
  const char* categoryFile;    // appended to the program folder as written
  const char* keyWord;         // the category file's section and key word
  const char* dataExtensions;  // ".KSP;.QOB"; empty for paint
  const char* infoLetters;     // the item-info file's extension letters ("QOD"); empty for paint
  const char* previewLetters;  // the preview's ("QPV"); empty for paint
  int16_t page;                // the library bar page that shows the kind
  int32_t selectionAfterReset; // the page's saved selection after the kind was reset
};

// In the order of the first category load at start-up.
extern const LibraryFolderKind kLibraryFolderKinds[kFolderKindCount];
// The entry of a folder kind; null for any other id.
const LibraryFolderKind* FindLibraryFolderKind(int32_t kind);

// ----- the state -----
// The current library kind (its command id; 0 while a tool group without a library is active)
// and the library bar page (1 to 17; 2 at start).
extern int16_t LibraryKind;
extern int16_t LibraryPage;

// A folder kind's current category path ("C" or "C\S", relative to the kind's root; empty when
// the kind has none). Any other kind shares one scratch path that nothing reads.
std::string& CurrentCategory(int32_t kind);
// A folder kind's 500 owned directory texts (null when free); null for any other kind.
char** CategoryTable(int32_t kind);
// Frees every slot of the table and nulls it.
void ClearCategoryTable(char** table);

// Per page (1 to 17; other numbers reach a spare slot).
int32_t& SavedScrollPosition(int32_t page);
int32_t& SavedSelection(int32_t page);

// The selected entry of the bar (-1 for none) and the entry last described in the status bar.
extern int32_t SelectedEntryNumber;
extern int32_t HoveredLibraryItem;
extern uint8_t LibraryDragActive;

// The built-in groups the pages of built-in items show.
struct BuiltInLibraryGroups {
  int32_t colourFirst = 0;                          // page 1: 0, 12 ... 60
  int32_t materialFirst = 850, materialCount = 66;  // page 2
  int32_t plantFirst = 7000, plantCount = 461;      // page 4
  int32_t mouldingFirst = 100, mouldingCount = 5;   // page 7
};
extern BuiltInLibraryGroups LibraryGroups;

// Page 3 shows the object search results; page 10 the plant search results. On page 4 the group
// PlantSearchGroupId stands for the built-in plant search results.
extern uint8_t ObjectSearchShown;
extern uint8_t PlantSearchShown;
inline constexpr int32_t PlantSearchGroupId = 14050;
// The plant library's find request: the item path it looks for.
extern uint8_t FindPlantPending;
extern std::string PlantItemName;

// The libraries each tool group offers: the objects group 0 2D symbols, 1 3D objects, 2
// accessories; the plants group 1 the plant library, 0 the custom plants; the materials group 1
// the material library, 0 the custom materials; the trim group the mouldings (PanelingChoice) or
// the standard trims of the trim kind (StandardTrimChoice). The colours group's choice is the
// preferences' PaintLibraryChoice; whether trims are base or crown trims is BaseTrimChoice.
extern int16_t ObjectLibraryChoice;
extern uint8_t PlantLibraryChoice, PanelingChoice, StandardTrimChoice, MaterialLibraryChoice;

// Sets the kind and the page together.
void SetLibraryKindAndPage(int16_t kind, int16_t page);
// The state as at start-up (category tables emptied).
void ResetLibraryState();

// ----- shared rules -----
// A command id of a category menu: 1 to 500.
bool IsCategoryCommand(int32_t id);
// The path the menu item n of the kind's table names; null when n is no category command or its
// slot is free.
const char* CategoryOfCommand(int32_t kind, int32_t id);
// A directory value of a category file that may be joined to a folder: not empty, no "..", no
// drive, no leading separator, none of the characters a file name refuses.
bool IsSafeCategoryFolder(const char* directory);
// The side file of a data file (info or preview): the data path without its last three
// characters and with the letters; empty unless the data path is longer than four characters and
// such a file exists.
std::string LibraryItemSidePath(const std::string& dataPath, const char* letters);
