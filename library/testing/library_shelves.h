// Test helper: one item of a folder kind in a category of the test's program folder, and what the
// library bar holds after a fill (its entries' records), so that a test of a command or a tool
// group can tell which library, page and category the bar was filled with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program/command_ids.h"
#include "library/library_entries.h"
#include "platform/base/paths.h"
#include "platform/ui/ui.h"
#include "services/frame_panes.h"

namespace library_testing {

// Writes "<root><category>\Item.<ext>" (with the info file a page needs) for the folder kind;
// returns false for a kind without a folder.
inline bool WriteShelfItem(int32_t kind, const std::string& category) {
  const char* file = nullptr;
  bool info = false;
  std::string root;
  switch (kind) {
    case kCmdLibraryObjects: root = "Objects\\"; file = "Item.QOB"; break;
    case kCmdLibraryTemplates: root = "Templates\\"; file = "Item.qtf"; break;
    case kCmdLibraryCustomPlants: root = "Textures\\CustomPlants\\"; file = "Item.qtx"; break;
    case kCmdLibraryCustomMaterials: root = "Textures\\CustomTextures\\"; file = "Item.QTX"; info = true; break;
    case kCmdLibrarySymbols: root = "2DSymbols\\"; file = "Item.QSY"; break;
    case kCmdLibraryTrim: root = "Components\\Trim\\"; file = "Item.QTF"; break;
    case kCmdLibraryAccessories: root = "Textures\\CustomTextures\\Accessories\\"; file = "Item.QTX"; break;
    case kCmdLibraryWindows: root = "Components\\Windows\\"; file = "Item.QTF"; break;
    case kCmdLibraryDoors: root = "Components\\Doors\\"; file = "Item.QTF"; break;
    case kCmdLibraryCustomTextures: root = "Textures\\Custom"; file = "Item.QTI"; break;
    default: return false;
  }
  const std::string folder = casarix::GetProgramFolder() + "\\" + root + (kind == kCmdLibraryCustomTextures ? "" : category);
  const std::filesystem::path disk = casarix::ResolvePath(folder);
  std::filesystem::create_directories(disk);
  std::ofstream(disk / file) << "item";
  if (info) std::ofstream(disk / "Item.QTI") << "[Description]\nName=Item\n";
  return true;
}

// The record of the bar's entry of that number; null when there is none.
inline const LibraryItemFiles* BarEntry(int32_t number = 1) { return LibraryEntryFiles(FindLibraryEntry(LibraryItemBar, number)); }

// Whether the bar's first entry is the item of that category ("\<category>\" in its data path,
// or the category itself at the start of a path kept relative to the kind's folder).
inline bool BarShowsCategory(const std::string& category) {
  const LibraryItemFiles* f = BarEntry();
  if (!f || !f->dataPath) return false;
  const std::string data = f->dataPath;
  return data.find("\\" + category + "\\") != std::string::npos || data.rfind(category + "\\", 0) == 0;
}

inline int BarEntryCount() {
  int n = 0;
  for (HWND c = GetWindow(LibraryItemBar, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++n;
  return n;
}

}  // namespace library_testing
