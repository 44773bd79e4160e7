// Finding plants and objects in the content libraries: the search progress window that the
// searches and the library bar's plant filter share, the hit lists the library bar shows in place
// of a category, and finding a plan object's plant or material.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct ObjectRecord;

// ----- the progress window ("SEARCH_PROGRESS", made hidden with the frame) -----
// Set when Escape was pressed during a step; the searches and the plant filter stop on it.
extern uint8_t SearchCancelled;
extern int32_t SearchProgressPosition;
// With asIs false the line shows the looked-up "Searching for: " and the text (at most 255
// characters); with asIs true the text as given. A null text changes nothing.
void SetSearchProgressText(const char* text, bool asIs);
// Step 0 resets (position 0, SearchCancelled cleared, range 0 to total); step 1 advances by one,
// starting again at 0 past the range's end. Each then takes one waiting keyboard message and sets
// SearchCancelled when it is the Escape key. Returns SearchCancelled. Nothing without the window.
bool StepSearchProgress(int32_t step, int32_t total);
// Clears SearchCancelled; shows the window centred on the screen (position 0) or hides it.
void ShowSearchProgress(bool show);

// ----- the hit lists -----
// A hit of the object or custom plant search: its files as found (null when absent).
struct LibrarySearchHit {
  char* previewPath = nullptr;
  char* dataPath = nullptr;
  char* infoPath = nullptr;
};
// A hit of the built-in plant search: the plant firstId + index.
struct PlantGroupHit {
  int32_t firstId = 0;
  int32_t index = 0;
};
extern std::vector<LibrarySearchHit> ObjectSearchHits;
extern std::vector<LibrarySearchHit> CustomPlantSearchHits;
extern std::vector<PlantGroupHit> PlantGroupSearchHits;
// Appends at the end; nothing while no design is active. Empty paths are kept as null.
void AddLibrarySearchHit(const char* previewPath, const char* dataPath, const char* infoPath, bool toPlantList);
void FreeLibrarySearchHits(bool plantList);
void AddPlantGroupHit(int32_t firstId, int32_t index);
void FreePlantGroupHits();

// The words of the last searches (lowered), shown by the navigation strip and its menus.
extern std::string ObjectSearchText;
extern std::string PlantSearchText;
extern std::string CustomPlantSearchText;
// The plant groups the built-in plant search covers: bit b is box 10 + b of its dialog (Trees,
// Shrubs, Hedges, Cacti, Bulbs, Annuals, Perennials, Wild Flowers, Ground Cover, Ornamental
// Grass, Tropicals, Edibles); all twelve at start.
extern int32_t PlantTypeFlags;
// The number of object files and of custom plant images over all categories, counted once a run
// (-1 until then); they scale the progress bar.
extern int32_t ObjectFileCount;
extern int32_t PlantFileCount;

// The find dialogs (10912 objects, 10911 custom plants, 1091 built-in plants with the plant
// types): the word into the search text, then the search. The dialog's result.
int ShowFindObjectsDialog();
int ShowFindCustomPlantDialog();
int ShowFindPlantDialog();
INT_PTR FindObjectsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR FindCustomPlantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR FindPlantDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The searches: the word (lowered in place) in the items' info keys (plants: CommonName, then
// BotanicalName; objects: ObjectName, ObjectDescription, KeyWords, then the file name); an item
// without an info file is never a hit. With hits the bar shows them; without, a message says so
// and the word is emptied. Escape ends a search with the hits found so far.
void SearchPlantsByName(std::string& text, int32_t flags);
int32_t SearchPlantGroup(int32_t firstId, int32_t count, const std::string& text);
void SearchCustomPlantsByName(std::string& text);
void SearchObjectsByName(std::string& text);
int32_t CountObjectLibraryFiles();
int32_t CountPlantLibraryFiles();

// "Locate Plant": the plant library shows the built-in plant of a plant object with its entry at
// the top (the plant filter is switched off); the custom plants show the category holding the
// object's custom plant, or say "Plant could not be found.".
void ShowObjectMaterialInLibrary(ObjectRecord* object, int32_t flag = 0);
void ShowPlantInLibrary(ObjectRecord* object);
