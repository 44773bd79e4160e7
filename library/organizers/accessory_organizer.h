// The accessory organizer ("Accessory Organizer", dialog 2017): the accessories of two categories
// side by side, moved between them with the arrows, deleted, described in "Accessory Info" (dialog
// 2018), and the categories themselves created, deleted and renamed (library/organizers/accessory_categories.h).
// An accessory is three files of one base name in a category folder under the accessory root:
// ".QTX" the picture, ".QTI" its info, ".QPV" its preview. Only files and "\AccessoriesCat.ini"
// change; no design object does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct DesignSettings;

inline constexpr int kAccessoryOrganizerDialogId = 2017;
inline constexpr int kAccessoryInfoDialogId = 2018;
inline constexpr int kCategoryNameDialogId = 2005;

// The organizer's controls.
inline constexpr int kAccessoryLeftList = 50, kAccessoryRightList = 51;
inline constexpr int kAccessoryLeftCaption = 30, kAccessoryRightCaption = 31;
inline constexpr int kAccessoryLeftMenu = 40, kAccessoryRightMenu = 41;
inline constexpr int kAccessoryPreview = 500, kAccessoryArrows = 5;
inline constexpr int kAccessoryInfoButton = 101, kAccessoryDeleteButton = 105;
inline constexpr int kCategoryNewButton = 102, kCategoryDeleteButton = 103, kCategoryRenameButton = 104;
// The info dialog's.
inline constexpr int kAccessoryDescription = 10, kAccessoryWidth = 20, kAccessoryHeight = 21;
inline constexpr int kAccessoryTransparent = 50, kAccessoryWidthStretch = 52, kAccessoryHeightStretch = 53;

// "\Textures\CustomTextures\Accessories" under the program folder.
std::string AccessoryRoot();

// What the organizer keeps between its runs: the categories of its two lists (paths relative to
// the accessory root: "Category" or "Category\Subcategory") and whether an accessory's info was
// saved (the 3D view's textures are then made again when it closes).
struct AccessoryOrganizerState {
  std::string left, right;
  bool texturesChanged = false;
};
AccessoryOrganizerState& TheAccessoryOrganizer();

// Runs the organizer, owned by the frame; nothing without settings. The dialog's result (0 when
// not shown).
INT_PTR ShowAccessoryOrganizer(DesignSettings* settings);
INT_PTR CALLBACK AccessoryOrganizerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lists the "*.QTX" files of the folder (extension cut) in the list, in the order the folder
// gives them, and sets both captions to the organizer's categories. A missing folder: an empty
// list.
void ListAccessoryFiles(HWND dialog, int listId, const std::string& folder);
// Moves the selected accessories of the list into the other list's category. An accessory one of
// whose files the other category has already stays whole where it is, and the user is told.
void MoveAccessoryItem(HWND dialog, int sourceList);
// The category menu of a list's button: the chosen category is listed under it.
void ShowAccessoryCategoryPopup(HWND dialog, int button);

// "Accessory Info" on the info file ItemInfoPath names: 1 after OK (written), 0 after Cancel or
// without an owner or settings.
int ShowAccessoryInfoDialog(HWND owner, DesignSettings* settings);
INT_PTR CALLBACK AccessoryInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
