// The plant bar ("Plant Inventory Bar", "PlantBarClass"): a strip above the frame's bottom edge
// with one square entry ("PlantEntryClass") per kind of plant shown on the working floor, with
// the plant's picture, its tip and its count. From an entry the user selects or deletes the
// plants of that kind, drags or clicks more of them into the plan, or drops a library plant to
// replace them all. The bar is shown and hidden with ShowPlantBar (library/library_services.h).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct LayerRecord;
struct LibraryItemFiles;
struct ObjectRecord;

// Rebuilds the entries from the shown plants of the working floor and resets the scroll range;
// nothing while the bar is hidden or without an active design with settings.
void RefreshPlantBar();

// Selects the entry of the plant (a custom plant by its image path, without regard to case; a
// built-in one, with no path, by its id) and scrolls it to the bar's left edge; the last match
// wins, and with none nothing is selected and the bar goes back to its start. Nothing while the
// bar is hidden.
void ShowPlantInPlantBar(const char* imagePath, int32_t textureId);

// Turns every plant of the entry's kind on the working floor into the source plant (a library
// entry's record: its data path for a custom plant, else its item id). The caller deselects,
// rebuilds the bar and records the step.
void ReplacePlantsOfEntry(const LibraryItemFiles* source, HWND entry);

LRESULT CALLBACK PlantBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PlantEntryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The side of an entry in pixels: 70 less the horizontal scroll bar's height and 3 (a height
// below 1 counts as 15); 70 until first computed. Recomputed when the bar is shown or hidden and
// whenever the design windows' area is placed.
extern int32_t PlantEntrySize;
void UpdatePlantEntrySize();
// The selected entry's number (-1: none), the key last shown in the status bar (-1: none) and
// the scroll position in pixels; all three last from one rebuild to the next.
extern int32_t SelectedPlantEntry;
extern int32_t HoveredPlantKey;
extern int32_t PlantBarScroll;
// The entries the last rebuild made and the scroll range's maximum.
int32_t PlantBarEntryCount();
int32_t PlantBarMaximum();
// How many times the bar was rebuilt (for the tests of what rebuilds it).
int32_t PlantBarRebuildCount();

// Hides the bar for the length of an operation (Plant Fill, a template's preview) without
// touching the user's preferences; the destructor shows it again when it was shown.
class PlantBarHidden {
 public:
  PlantBarHidden();
  ~PlantBarHidden();
  PlantBarHidden(const PlantBarHidden&) = delete;
  PlantBarHidden& operator=(const PlantBarHidden&) = delete;

 private:
  bool wasShown_;
};

// The plant of an entry on the floor: a custom plant by its data path, else the built-in one of
// its item id, where Shift with Ctrl held turns trees 7000..7013 into their other pictures
// 7461..7474. Null when none could be made.
ObjectRecord* CreatePlantOfEntry(const LibraryItemFiles& entry, LayerRecord* floor);
// One plant of the entry at the pointer (screen coordinates), deselected afterwards. A drag's plant records "Insert Plant" and rebuilds the
// bar; in a click run (`snapdrop`) the caller records the run's step. True when a plant was made.
bool InsertPlantAt(const LibraryItemFiles& entry, POINT screen, bool snapdrop);
