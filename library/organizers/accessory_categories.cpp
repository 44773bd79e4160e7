/*
 * Describes the accessory library to the shared category operations and runs New, Delete and
 * Rename over that description. A fresh description is built for each call, so nothing is cached
 * between operations.
 */
#include "library/organizers/accessory_categories.h"

#include "core/program/command_ids.h"
#include "library/organizers/accessory_organizer.h"
#include "platform/base/msgbox.h"
#include "platform/base/paths.h"

CategoryLibrary AccessoryCategoryLibrary(HWND owner) {
  CategoryLibrary l;
  l.root = AccessoryRoot();
  l.rootName = "Accessories";
  l.categoryFile = casarix::GetProgramFolder() + "\\AccessoriesCat.ini";
  l.keyWord = "Accessories";
  l.kind = kCmdLibraryAccessories;
  // These point at the strings in the organizer's one static state, which outlive the returned
  // description, so an operation can change what the two lists show.
  l.left = &TheAccessoryOrganizer().left;
  l.right = &TheAccessoryOrganizer().right;
  l.reserved = CategoryLibrary::Reserved::Silent;
  l.deleteQuestion =
      "Deleting a category and its Accessories cannot be undone. Are you sure you want to delete this category and all "
      "of the Accessories that exist in it?";
  l.deleteRootMessage = "You cannot delete the 'Accessories' category.";
  l.deleteRootIcon = MB_ICONINFORMATION | MB_TASKMODAL;
  l.renameRootMessage = "You cannot rename the 'Accessories' category. Please Choose another location.";
  l.itemFiles = {".QTX", ".QPV", ".QTI"};
  l.nameOwner = owner;
  return l;
}

bool IsAcceptableCategoryName(const std::string& name) {
  // The two-argument overload does the check. It needs only the library's description, so the
  // owner is null.
  return IsAcceptableCategoryName(name, AccessoryCategoryLibrary(nullptr));
}

void CreateAccessoryCategory(HWND owner) { CreateLibraryCategory(owner, AccessoryCategoryLibrary(owner)); }
void DeleteAccessoryCategory(HWND owner) { DeleteLibraryCategory(owner, AccessoryCategoryLibrary(owner)); }
void RenameAccessoryCategory(HWND owner) { RenameLibraryCategory(owner, AccessoryCategoryLibrary(owner)); }
