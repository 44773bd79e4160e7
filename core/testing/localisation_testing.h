// Test helpers: a temporary program folder and the bytes of string files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// A program folder in the temporary directory for one test, removed with its contents.
class TempProgramFolder {
 public:
  TempProgramFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "casarix-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempProgramFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::string& path() const { return path_; }

  // Writes bytes to a file below the folder ("local/lang.id"), creating its folders.
  void Write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::string Read(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::string path_;
};

// Little-endian int32 as four bytes.
inline std::string Int32Bytes(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  return std::string{char(u & 0xff), char((u >> 8) & 0xff), char((u >> 16) & 0xff), char((u >> 24) & 0xff)};
}

// A well-formed string file of the given key and value pairs.
inline std::string StringFileBytes(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string bytes = Int32Bytes(static_cast<int32_t>(pairs.size()));
  for (const auto& [key, value] : pairs) {
    bytes += Int32Bytes(static_cast<int32_t>(key.size())) + key;
    bytes += Int32Bytes(static_cast<int32_t>(value.size())) + value;
  }
  return bytes;
}
