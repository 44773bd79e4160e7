// Test helper: a fresh folder under the system's temporary folder (or under `under`, when
// given), removed with its contents when the helper goes away. `program()` gives it in program
// form for the Win32-style calls.
#pragma once

#include "platform/base/paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace casarix {

class TempFolder {
 public:
  explicit TempFolder(const std::string& under = std::string()) {
    const std::filesystem::path base =
        under.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(under);
    std::string pattern = (base / "casarix-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder on disk; with a relative name, that entry below it.
  std::string disk(const std::string& relative = std::string()) const {
    return relative.empty() ? path_ : path_ + "/" + relative;
  }
  // The folder as the program writes it ('\' separators).
  std::string program(const std::string& relative = std::string()) const {
    std::string s = ToProgramPath(disk(relative));
    return s;
  }
  // Creates a file (and its folders) below the folder with the given bytes.
  void write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path p = disk(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(disk(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  void mkdir(const std::string& relative) const { std::filesystem::create_directories(disk(relative)); }
  bool exists(const std::string& relative) const { return std::filesystem::exists(disk(relative)); }

 private:
  std::string path_;
};

}  // namespace casarix
