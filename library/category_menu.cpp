/*
 * Builds the popup menu of a library kind's categories from numbered ini entries, with
 * subcategories as submenus. Each selectable item puts its folder path into the caller's table,
 * and its command id is the slot index plus one, so a chosen id leads back to its path. One count
 * runs through the main menu and the submenus, which keeps the ids distinct and stops both loops
 * when the table is full.
 */
#include "library/category_menu.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "library/library_state.h"
#include "platform/base/ini.h"
#include "platform/base/paths.h"
#include "platform/ui/menu.h"

namespace {

// Passed as the default too, so a missing key and a stored Done read alike: as a name either ends
// the list, as a directory it skips the entry.
constexpr const char* kEnd = "Done";
constexpr DWORD kValueBytes = 250;

std::string ReadValue(const std::string& section, const std::string& key, const std::string& file) {
  char value[kValueBytes];
  GetPrivateProfileString(section.c_str(), key.c_str(), kEnd, value, kValueBytes, file.c_str());
  return value;
}

char* CopySlotText(const std::string& path) {
  // The zeroed spare bytes terminate the text, as memcpy copies no terminator.
  char* text = static_cast<char*>(std::calloc(path.size() + 10, 1));
  if (text) std::memcpy(text, path.c_str(), path.size());
  return text;
}

struct MenuBuilder {
  std::string file;
  const char* current;
  bool marking;
  char** table;
  int count = 0;

  bool Full() const { return count >= kCategorySlots; }

  // Stores the path in the next slot; true when the item is the current category.
  bool Store(const std::string& path) {
    table[count] = CopySlotText(path);
    ++count;
    return marking && strcasecmp(path.c_str(), current) == 0;
  }

  // The subcategories of one category into a new submenu; null when it has none.
  HMENU Subcategories(HMENU menu, const std::string& name, const std::string& directory, bool* holdsCurrent) {
    HMENU sub = nullptr;
    // For a category Trees the section is Trees and the keys are 1Trees and 1TreesDirectory, then
    // 2Trees; a gap in the numbers ends the list.
    for (int m = 1; !Full(); ++m) {
      const std::string key = std::to_string(m) + name;
      const std::string subName = ReadValue(name, key, file);
      if (subName == kEnd) break;
      const std::string subDirectory = ReadValue(name, key + "Directory", file);
      if (subDirectory == kEnd || !IsSafeCategoryFolder(subDirectory.c_str())) continue;
      // Made only at the first usable entry, so that null tells the caller to add the category as
      // a plain item.
      if (!sub && !(sub = CreatePopupMenu())) break;
      // Taken before Store raises the count: the first item gets id 1 and slot 0.
      const UINT id = UINT(count + 1);
      const bool checked = Store(directory + "\\" + subDirectory);
      AppendMenu(sub, MF_STRING | (checked ? MF_CHECKED : 0), id, subName.c_str());
      if (checked) *holdsCurrent = true;
    }
    (void)menu;
    return sub;
  }
};

}  // namespace

bool CategoryMarkingAllowed() {
  const int16_t page = LibraryPage;
  if (page != 3 && page != 6 && (page < 10 || page > 17)) return false;
  if (page == 10 && PlantSearchShown) return false;
  if (page == 3 && ObjectSearchShown) return false;
  return true;
}

HMENU BuildCategoryMenu(const char* current, char** table) {
  const std::string folder = casarix::GetProgramFolder();
  if (!current || !table || folder.empty()) return nullptr;
  ClearCategoryTable(table);
  const LibraryFolderKind* kind = FindLibraryFolderKind(LibraryKind);
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  if (!kind) return menu;
  MenuBuilder builder{folder + kind->categoryFile, current, CategoryMarkingAllowed(), table};
  const std::string k = kind->keyWord;
  for (int n = 1; !builder.Full(); ++n) {
    const std::string key = std::to_string(n) + k;
    const std::string name = ReadValue(k, key, builder.file);
    if (name == kEnd) break;
    const std::string directory = ReadValue(k, key + "Directory", builder.file);
    if (directory == kEnd || !IsSafeCategoryFolder(directory.c_str())) continue;
    bool holdsCurrent = false;
    // A category with a submenu takes no slot of its own; its check mark shows that the current
    // category lies inside.
    if (HMENU sub = builder.Subcategories(menu, name, directory, &holdsCurrent)) {
      AppendMenu(menu, MF_POPUP | (holdsCurrent ? MF_CHECKED : 0), reinterpret_cast<UINT_PTR>(sub), name.c_str());
      continue;
    }
    const UINT id = UINT(builder.count + 1);
    const bool checked = builder.Store(directory);
    AppendMenu(menu, MF_STRING | (checked ? MF_CHECKED : 0), id, name.c_str());
  }
  return menu;
}
