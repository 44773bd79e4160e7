// Creating, deleting and renaming the categories of a library kind kept in folders: a category is
// a folder directly under the kind's root, a subcategory a folder inside a category, and the
// kind's category file lists them ([<key word>] n<key word> / n<key word>Directory for the
// categories, a section named after a category for its subcategories). The organizers' "New...",
// "Delete" and "Rename" choose a folder in the folder browser rooted at the kind's root and
// change the folders, the items in them and the file together: the file is written only once the
// folders are as it says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct OrganizerCategories;

// What sets one library's categories apart from another's.
struct CategoryLibrary {
  std::string root;          // the kind's root folder (a program path, no trailing separator)
  std::string rootName;      // its last component, refused as a category name
  std::string categoryFile;  // the category file's full path
  std::string keyWord;       // the section and key word of the list of categories
  int32_t kind = 0;          // the library kind whose first category the lists show after a delete
  std::string* left = nullptr;   // the organizer's two list categories
  std::string* right = nullptr;
  // The refusals: how a reserved folder ("Symbol2D", "Symbol3D", "RecycleBin") is refused.
  enum class Reserved { Told, Silent, Materials } reserved = Reserved::Silent;
  bool accessoriesGuard = false;   // paths holding "\Accessories" are refused (custom materials)
  const char* deleteQuestion = "";
  const char* deleteRootMessage = "";
  UINT deleteRootIcon = 0;
  const char* renameRootMessage = "";
  // An item's files in moving order (the info file last) and the info file's extension.
  std::vector<const char*> itemFiles;
  const char* infoExtension = ".QTI";
  bool rescuesInstalled = false;   // a deleted category's installed items go to "RecycleBin"
  bool rightOnRecycleBin = false;  // after a delete the right list shows the recycle bin
  HWND nameOwner = nullptr;        // the name dialog's owner; null: the organizer
};

// Finds `pattern` in `text`, case significant, trying the last position first; false for a
// missing argument or a pattern longer than the text.
bool ContainsText(const char* text, const char* pattern);

// "Category Name" (dialog 2005) over the proposal; after OK (1) the accepted name. A name that
// is empty or blank, holds \ / : * ? " . < > |, or is the library's root name or key word (any
// case) keeps the dialog open.
int AskCategoryName(HWND owner, const CategoryLibrary& library, std::string* name);
INT_PTR CALLBACK CategoryNameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool IsAcceptableCategoryName(const std::string& name, const CategoryLibrary& library);

// The three operations; false, showing nothing, without an owner.
bool CreateLibraryCategory(HWND owner, const CategoryLibrary& library);
bool DeleteLibraryCategory(HWND owner, const CategoryLibrary& library);
bool RenameLibraryCategory(HWND owner, const CategoryLibrary& library);

// Moves the items lying directly in one folder into another, each whole, the info files last
// (subfolders stay); with installedOnly only items whose info file has no [Custom] Option. With
// freeNames an item whose name the destination holds takes the first free "name (2)", "name (3)"
// ...; without, it stays where it is. False when any item stayed.
bool MoveFolderItems(const std::string& source, const std::string& destination, const std::vector<const char*>& files,
                     const char* infoExtension, bool installedOnly, bool freeNames);
