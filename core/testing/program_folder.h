// Test helper: a program folder of its own in which a test writes small pictures and text files
// (category files, item-info files) at the paths the program reads, made the program folder for
// the length of the test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/paths.h"

class ScopedProgramFolder {
 public:
  ScopedProgramFolder() : saved_(casarix::GetProgramFolder()) {
    static int count = 0;
    root_ = std::filesystem::temp_directory_path() /
            ("casarix_program_" + std::to_string(getpid()) + "_" + std::to_string(++count));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    casarix::SetProgramFolder(casarix::ToProgramPath(root_.string()).c_str());
  }
  ~ScopedProgramFolder() {
    casarix::SetProgramFolder(saved_.c_str());
    std::filesystem::remove_all(root_);
  }
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  // Writes a text file (a texture's info file) at the relative path.
  void WriteText(const std::string& relative, const std::string& text) {
    std::string diskRelative = relative;
    for (char& c : diskRelative)
      if (c == '\\') c = '/';
    const std::filesystem::path path = root_ / diskRelative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

 protected:
  std::filesystem::path root_;

 private:
  std::string saved_;
};

