// The category organizers: one dialog family over eight folder kinds of the library (objects,
// plants, 2D symbols, templates, custom materials, trim, windows and doors). Two categories of the
// kind side by side, each a list of its items, with the selected item's preview between them; the
// arrows move the selected items across, "Info..." describes one, "Delete" removes them (installed
// objects go to the object recycle bin), and the category buttons create, delete and rename
// categories. Every member is the same dialog driven by its row of the member table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/wintypes.h"

struct DesignSettings;

enum class OrganizerMember { Objects, Plants, Symbols, Templates, CustomMaterials, Trim, Windows, Doors };

// How a member previews its selected item.
enum class OrganizerPreview {
  Stretched,         // the preview file, stretched over the control
  PlantKeyed,        // the preview file, else the plant picture; black keyed out
  MaterialByOpacity  // the preview file stretched, else the picture keyed when [Opacity] Alpha is 1
};

// The controls of the organizer dialogs.
inline constexpr int kOrganizerLeftTitle = 30, kOrganizerRightTitle = 31;
inline constexpr int kOrganizerLeftButton = 40, kOrganizerRightButton = 41;
inline constexpr int kOrganizerLeftList = 50, kOrganizerRightList = 51;
inline constexpr int kOrganizerPreview = 500, kOrganizerArrows = 5;
inline constexpr int kOrganizerWidth = 2000, kOrganizerHeight = 2001;
inline constexpr int kOrganizerInfoButton = 101, kOrganizerDeleteButton = 105;
inline constexpr int kOrganizerNewCategory = 102, kOrganizerDeleteCategory = 103, kOrganizerRenameCategory = 104;
inline constexpr int kOrganizerRecycleBin = 61;

// One member's row of the table.
struct OrganizerMemberInfo {
  OrganizerMember member;
  int32_t kind;              // the library kind's command id
  const char* dialog;        // the dialog resource: a number or a name
  const char* itemWord;      // the title of the item group box
  const char* root;          // under the program folder, with both separators ("\Objects\")
  const char* listed[2];     // the data files listed, in order (the second may be null)
  const char* infoExtension;
  const char* previewExtension;
  OrganizerPreview preview;
  const char* removed[4];    // what Delete removes, in order (null-terminated when fewer)
  const char* moved[4];      // an item's files in moving order, the info file last
  const char* deleteMessage;
  const char* infoDialog;    // the info dialog resource; null for the plant details editor
  const char* nameKey;       // the info dialog's keys in [Description]
  const char* descriptionKey;
  const char* widthKey;      // the size shown under the preview ([Description] of the ".QTI"); null for none
  const char* heightKey;
  bool selectsFirst;         // the first item of the left list is selected when the dialog opens
};
const OrganizerMemberInfo& OrganizerMemberOf(OrganizerMember member);

// The two categories the lists show (paths relative to the member's root; for the objects the
// right one can be "RecycleBin"). The plants keep a pair of their own, the other members share one.
struct OrganizerCategories {
  std::string left, right;
};
OrganizerCategories& OrganizerCategoriesOf(OrganizerMember member);
// The member whose dialog runs (the last one opened).
OrganizerMember CurrentOrganizerMember();
// For an info dialog opened outside the organizers.
void SetCurrentOrganizerMember(OrganizerMember member);

// The folder of a category of the member: program folder, root, category (no trailing separator).
std::string OrganizerCategoryFolder(OrganizerMember member, const std::string& category);

// Runs the member's dialog modally over the frame: 1 after Close or Enter, 0 after Escape or the
// close box. Nothing, and 0, without settings.
int ShowOrganizer(OrganizerMember member, DesignSettings* settings);
INT_PTR CALLBACK OrganizerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lists the items of the folder in the list (50 or 51): the member's data files in the order the
// folder search gives them, extensions cut; then repaints the dialog and sets both titles. A
// missing folder gives an empty list; an item whose path would be longer than the platform's
// limit is passed over.
void FillOrganizerList(HWND dialog, int listId, const std::string& folderPath);
// Both lists from the current categories.
void RefreshOrganizerLists(HWND dialog);
// The category menu of button 40 (left) or 41 (right): the choice becomes the kind's current
// category and that side's category, and its list is filled again.
void ShowOrganizerCategoryMenu(HWND dialog, int buttonId);
// The plants' category menu on a dialog's button 40 and title 30 (the new-plant dialog's): the
// choice becomes the custom plant kind's current category.
void ShowPlantCategoryMenu(HWND dialog);
// Deletes the selected items of one list after one question; installed objects are moved into
// the object recycle bin. An item is removed whole or not at all; those left are named once.
void DeleteOrganizerItems(HWND dialog);
// The object recycle bin in the right list.
void ShowRecycleBin(HWND dialog);

// Moves the selected items of the source list (50 or 51) into the other list's category, each
// item whole or not at all (an item one of whose names the destination already holds stays where
// it is, and one message names those left); both lists are filled again and the source list
// selects the entry before the moved ones (entry 0 when none moved before it).
void MoveOrganizerItems(HWND dialog, int sourceList);
// Moves the member's item files of the source folder into the destination folder (subfolders
// stay); with installedOnly only items whose info file has no [Custom] Option. The info files go
// last. An item whose names the destination already holds stays whole; false when any stayed.
bool MoveCategoryItems(OrganizerMember member, const std::string& source, const std::string& destination,
                       bool installedOnly);

// The category operations of the buttons 102 to 104 over the running member's library
// (library/organizers/category_operations.h); false without a dialog.
struct CategoryLibrary;
CategoryLibrary OrganizerCategoryLibrary(OrganizerMember member, HWND organizer);
bool NewCategory(HWND dialog);
bool DeleteCategory(HWND dialog);
bool RenameCategory(HWND dialog);
