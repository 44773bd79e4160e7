/*
 * Finds a replacement in the shared content folder for an item file that cannot be opened, keeping
 * only the file name of the old path.
 */
#include "core/program/content_files.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/base/paths.h"

namespace {

constexpr const char* kContentFolder = "\\Content\\";

}  // namespace

// Installed files are often read-only: reading is all that is asked of them.
bool IsFilePresent(const std::string& programPath) {
  const std::string disk = casarix::ResolvePath(programPath);
  // With an error code, a failed lookup gives false instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(disk, error)) return false;
  std::FILE* file = std::fopen(disk.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

std::string ContentFolderPath(const char* name) { return casarix::GetProgramFolder() + kContentFolder + name; }

// "C:\a/b.txt" gives "b.txt"; a path ending in a separator gives an empty string, which
// ResolveContentPath turns down.
const char* FindFileNamePart(const char* path) {
  if (!path || !*path) return nullptr;
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  return name;
}

void ResolveContentPath(char* path, size_t size) {
  if (!path || IsFilePresent(path)) return;
  const char* name = FindFileNamePart(path);
  if (!name || !*name) return;
  // The name points into path itself, so the new path is built separately before the buffer is
  // overwritten.
  const std::string candidate = ContentFolderPath(name);
  if (candidate.size() + 1 > size || !IsFilePresent(candidate)) return;
  std::memcpy(path, candidate.c_str(), candidate.size() + 1);
}
