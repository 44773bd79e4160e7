/*
 * Runs the shared organizer, dialog and category code on the object library. The category
 * operations build a CategoryLibrary for their owner window on each call, and the dialog
 * procedures pass their messages straight on. ShowSortarium adds a refresh of the library bar, and
 * ShowCategoryNameDialog converts between a caller's character buffer and a string.
 */
#include "apps/shapewright/editor/sortarium.h"

#include <cstdio>
#include <string>

#include "apps/shapewright/editor/model_library.h"
#include "core/program/command_ids.h"
#include "library/item_info_dialogs.h"
#include "library/organizers/category_operations.h"
#include "library/organizers/category_organizers.h"

namespace {

CategoryLibrary ObjectCategories(HWND owner) { return OrganizerCategoryLibrary(OrganizerMember::Objects, owner); }

}  // namespace

// The count is dropped and the bar refilled whatever the organizer returns, because changes may
// have been made before it was left by either way.
int ShowSortarium(ModelSettings* settings) {
  if (!settings) return 0;
  const int result = ShowOrganizer(OrganizerMember::Objects, nullptr);
  // Items may have moved, gone or changed category: the search counts the files again.
  ForgetLibraryObjectCount();
  FillModellerLibraryBar();
  return result;
}

INT_PTR CALLBACK SortariumDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return OrganizerDialogProc(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK ObjectInfoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ItemInfoDialogProc(dialog, message, wParam, lParam);
}

// Edits a copy, so a cancelled dialog leaves the caller's buffer untouched. The size includes the
// terminator: 250 holds 249 characters, and a longer name is cut.
int ShowCategoryNameDialog(HWND owner, char* name, int size) {
  if (!name || size < 1) return 0;
  std::string text = name;
  const CategoryLibrary library = ObjectCategories(owner);
  if (!AskCategoryName(owner, library, &text)) return 0;
  std::snprintf(name, size_t(size), "%s", text.c_str());
  return 1;
}

INT_PTR CALLBACK CategoryNameDialogProcForModeller(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return CategoryNameProc(dialog, message, wParam, lParam);
}

bool CreateObjectCategory(HWND owner) { return CreateLibraryCategory(owner, ObjectCategories(owner)); }
bool DeleteObjectCategory(HWND owner) { return DeleteLibraryCategory(owner, ObjectCategories(owner)); }
bool RenameObjectCategory(HWND owner) { return RenameLibraryCategory(owner, ObjectCategories(owner)); }
