// The dialogs that edit a library item's description in its item-info file: the name and
// description dialogs of the organizers' members, the custom material info dialog (also the
// accessories'), with what they and the plant details editor (library/plant_dialogs.h) leave
// behind for their callers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct DesignSettings;

// The item-info file the next dialog edits.
extern std::string ItemInfoPath;
// The built-in plant the plant editor shows (-1 for a custom plant).
extern int32_t PlantEditorTextureId;
// Set by the plant editor when the plant's top-down image was replaced.
extern uint8_t PlantImageChanged;
// Set when a custom material's description was saved; the material info dialog clears it when it
// opens. Its readers clear it after rebuilding.
extern uint8_t CustomMaterialsChanged;

// The controls of the info dialogs.
inline constexpr int kInfoName = 10, kInfoDescription = 11;
inline constexpr int kInfoWidth = 20, kInfoHeight = 21;
inline constexpr int kInfoTransparent = 50, kInfoWidthStretch = 52, kInfoHeightStretch = 53;

// The info dialog of the running organizer's member (library/organizers/category_organizers.h) on
// ItemInfoPath: 1 after OK (both texts written, the file made when missing), 0 after Cancel or
// without an owner or settings. The custom materials' is ShowMaterialInfoDialog.
int ShowItemInfoDialog(HWND owner, DesignSettings* settings);
// The library objects' "Object Info" on ItemInfoPath, whatever organizer ran last; the same
// results.
int ShowObjectInfoDialog(HWND owner);
INT_PTR CALLBACK ItemInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// "Material Info" on ItemInfoPath: the name, the size in whole inches (-1 for Stretch; 100 when
// missing; below 1 raised to 1) and Transparent Black. OK writes the file and sets
// CustomMaterialsChanged. 1 after OK, 0 after Cancel or without an owner or settings.
int ShowMaterialInfoDialog(HWND owner, DesignSettings* settings);
INT_PTR CALLBACK MaterialInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The material info dialog's steps for a dialog of its controls (the accessories' info shows the
// same): what it shows when it opens, and the file written on OK.
void ShowMaterialInfo(HWND dialog, const char* file);
void SaveMaterialInfo(HWND dialog, const char* file);
// The most a side of a material's tile can be, in inches (1000 feet).
inline constexpr float kMostMaterialSide = 12000.0f;
// True when no side that is not stretched passes kMostMaterialSide (a field that reads as no
// length keeps the file's value); else says so, with the field chosen, and false.
bool MaterialInfoSidesFit(HWND dialog);
// A Stretch box clicked: its length is greyed while it is checked. False for any other control.
bool FollowStretchBox(HWND dialog, int control);

// The plant filter dialog (the five masks of the design's settings) as the program provides it:
// non-zero when the user chose a filter; 0 without the program's dialog.
int ShowPlantSearchDialog(DesignSettings* settings);

// What the dialogs not written yet were asked, for the tests of their callers.
int32_t ItemInfoDialogCalls(const char* name);
