// The categories of the accessory library: folders directly under the accessory root, and
// subcategories one level below, listed in "\AccessoriesCat.ini" ([Accessories] 1Accessories,
// 1AccessoriesDirectory ...; a category's subcategories in a section of its name). The organizer's
// "New...", "Delete" and "Rename" choose a folder in the folder browser rooted at the accessory
// root, and change the folders, the accessories in them and the list together: the list is
// written only once the folders are as it says.
#pragma once

#include <string>

#include "platform/wintypes.h"

// "Category Name" (dialog 2005) owned by `owner`, on the proposed name; after OK (1) the accepted
// name. A name that is empty, is "Accessories" or holds \ / : * ? " . < > | keeps the dialog open.
int ShowCategoryNameDialog(HWND owner, std::string* name);
INT_PTR CALLBACK CategoryNameDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
bool IsAcceptableCategoryName(const std::string& name);

void CreateAccessoryCategory(HWND owner);
void DeleteAccessoryCategory(HWND owner);
void RenameAccessoryCategory(HWND owner);

// Moves every "*.QTX", then "*.QPV", then "*.QTI" file of one folder into the other (not their
// subfolders).
void MoveAccessoryCategoryFiles(const std::string& from, const std::string& to);
