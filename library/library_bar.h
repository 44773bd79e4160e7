// The library bar along the frame's right edge ("SymbarClass"): a column of 73 by 73 entries, 72
// pixels apart, one per item of the current library page, each with its tool tip. Every fill
// hides the bar, destroys the old entries, makes the page's entries, sets the scroll range and
// the page's saved position and shows the bar again with one redraw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "library/library_state.h"
#include "platform/wintypes.h"

// Fill the bar with the items of one folder page (the kind's current category).
void FillObjectLibraryBar();           // page 3: ".KSP" then ".QOB", or the object search hits
void FillTemplateLibraryBar();         // page 6
void FillCustomTextureLibraryBar();    // page 9: the ".QTI" files of "\Textures\Custom"
void FillPlantLibraryBar();            // page 10: filtered, or the custom plant search hits
void FillCustomMaterialLibraryBar();   // page 11: items with an info file only
void FillSymbolLibraryBar();           // page 12
void FillTrimLibraryBar();             // page 15
void FillAccessoryLibraryBar();        // page 16
// Refills the built-in pages 1 (custom colours), 2 (materials), 4 (plants), 7 (mouldings) and 8
// (colour ramp) as LibraryPage says; any other page is emptied.
void RefreshLibraryBar();

// The entries of the bar, at (-1, y), 73 by 73, their number their child id; null without a bar,
// when the window cannot be made, or for a plant the plant filter hides.
// An item with files: the class cursor by the entry kind, the record and the tool tip.
HWND CreateLibraryEntry(HWND bar, const char* previewPath, const char* dataPath, const char* infoPath, int y,
                        int32_t number, int16_t entryKind);
// A built-in colour (kind 4, the index), material (5), plant (6) or moulding (7).
HWND CreateLibraryEntryById(HWND bar, int32_t itemId, int y, int32_t number, int16_t entryKind);
// A custom texture: source, size and colour from its info file, no tool tip.
HWND CreateCustomTextureEntry(HWND bar, const char* previewPath, const char* infoPath, int y, int32_t number,
                              int16_t entryKind);
// Page 17: one entry (kind 9) per paint of a colour file, 72 pixels apart from the top, each
// with its colour (0 to 255 a channel), the file's catalogue id, the item-info path
// (category\file) and its name as tool tip. Empty paints give an empty bar.
struct PaintBarItem {
  int red, green, blue;
  std::string name;
};
void FillPaintLibraryBar(const std::vector<PaintBarItem>& paints, const std::string& infoPath, int32_t catId);
// Destroys every entry of the bar, taking each out of the shared tool-tip control.
void DestroyLibraryBarEntries(HWND bar);

// The colour of ramp entry n (1 to 25 paler, then darker) at the design's ramp hue; 0 without a
// design.
COLORREF RampColour(int32_t n);
// Gives every selected object of the active design a copy of the name; nothing for a null or
// empty name or without a design.
void SetSelectedObjectsName(const char* name);

// The plant filter of the active design's settings: whether a plant of that description shows.
struct PlantInfo;
struct DesignSettings;
bool PassesPlantFilter(const PlantInfo& plant, const DesignSettings& settings);
// Whether the filter lets every plant through (off, or all five masks 0xFFFF).
bool PlantFilterPassesAll(const DesignSettings& settings);
// The tool-tip text an item of that kind gets from its item-info file (at most 511 characters;
// an info file without a name names the item by its file name; no file, no text).
std::string LibraryEntryTipText(const char* infoPath, int16_t entryKind);

LRESULT CALLBACK LibraryBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The slots the last fill used (a skipped plant slot counts), and the bar's scroll state.
extern int32_t LibraryEntryCount;
int32_t LibraryBarScrollPosition();
int32_t LibraryBarScrollMaximum();
// Tells the builders how to reach the page the bar shows and its entries' files.
void InstallLibraryBarChoice();
