// The categories of the accessory library: folders directly under the accessory root, and
// subcategories one level below, listed in "\AccessoriesCat.ini" ([Accessories] 1Accessories,
// 1AccessoriesDirectory ...; a category's subcategories in a section of its name). The organizer's
// "New...", "Delete" and "Rename" are the library's category operations
// (library/organizers/category_operations.h) over the accessory library.
#pragma once

#include <string>

#include "library/organizers/category_operations.h"
#include "platform/wintypes.h"

// The accessory library as the category operations see it.
CategoryLibrary AccessoryCategoryLibrary(HWND owner);
// Whether a name may name an accessory category.
bool IsAcceptableCategoryName(const std::string& name);

void CreateAccessoryCategory(HWND owner);
void DeleteAccessoryCategory(HWND owner);
void RenameAccessoryCategory(HWND owner);
