// The paint catalogue: manufacturers' colours in read-only INI files under "\Paint\" of the
// program folder, one colour file per category, listed by "\PaintCat.ini". The Colors group's
// paint library shows one category in the library bar; the Paint Chooser shows a category as a
// grid of small swatches; the eye-dropper finds a picked paint again by its colour.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct DesignSettings;

// Keys 1 to 421 of a colour file name its colours; the colours are the present keys in order.
inline constexpr int kPaintKeys = 421;
inline constexpr int kPaintChooserDialogId = 9009;

// One colour of the category the chooser shows: 0 to 255 a channel, and its name ("Paint" when
// the file gives none).
struct PaintTableEntry {
  int16_t red, green, blue;
  char name[256];
};
extern PaintTableEntry PaintTable[kPaintKeys];

// Rebuilds the library bar's entries from the current paint category: nothing without the
// program folder, an active design with a design window and the bar. Each call is counted.
void LoadPaintCatalog();
extern int PaintCatalogLoads;

// The colours of the category's colour file (the first ".INI" file of its folder); 0 without a
// file, for a catalogue id not above 0 and for a category path that leaves "\Paint\".
int CountPaintsInCategory(const std::string& category);
// Fills PaintTable with the category's colours in order; entries behind the last keep theirs.
void LoadPaintTable(const std::string& category);

// The Paint Chooser (dialog 9009) over the current paint category: OK makes the chosen paint the
// library bar's selected entry, scrolled to the top; 1 after OK, 0 after Cancel or without
// settings.
int16_t ShowPaintChooser(DesignSettings* settings);
INT_PTR CALLBACK PaintChooserDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The paint category menu under the dialog's category button; a chosen category becomes the
// chooser's.
void ShowPaintCategoryMenu(HWND dialog, int button);
// The cell size of the chooser's grid for a number of colours.
int PaintCellSize(int count);

// Looks for the colour in the colour file whose catalogue id is `catId` (the marker must be -1,
// as the paint swatches and surfaces keep it). True when found with a name; with `setCurrent`
// the file's category becomes the current paint category and *paintIndex its number, only when
// the colour is found.
bool FindPaintByColor(int16_t red, int16_t green, int16_t blue, int16_t marker, int32_t catId, bool setCurrent,
                      int32_t* paintIndex);

