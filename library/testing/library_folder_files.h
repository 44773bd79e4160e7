// Test helpers for what the library's operations leave in the program folder: a relative path on
// disk, a folder's entries (folders with a trailing "/"), a file's bytes, a category file's value.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/base/ini.h"
#include "platform/base/paths.h"

namespace library_testing {

inline std::filesystem::path ProgramDisk(const std::string& relative) {
  return casarix::ResolvePath(casarix::GetProgramFolder() + "\\" + relative);
}

inline std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  if (!std::filesystem::exists(ProgramDisk(folder))) return names;
  for (const auto& e : std::filesystem::directory_iterator(ProgramDisk(folder)))
    names.insert(e.is_directory() ? e.path().filename().string() + "/" : e.path().filename().string());
  return names;
}

inline std::string ProgramFileText(const std::string& relative) {
  std::ifstream in(ProgramDisk(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A value of a file in the program folder, "Done" when missing (as the library reads them).
inline std::string ProgramIniValue(const char* file, const std::string& section, const std::string& key) {
  char value[260] = {};
  GetPrivateProfileString(section.c_str(), key.c_str(), "Done", value, sizeof value,
                          (casarix::GetProgramFolder() + "\\" + file).c_str());
  return value;
}

}  // namespace library_testing
