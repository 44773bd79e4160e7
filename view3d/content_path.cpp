#include "view3d/content_path.h"

#include "platform/base/paths.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

bool Exists(const std::string& programPath) {
  std::error_code error;
  return std::filesystem::is_regular_file(casarix::ResolvePath(programPath), error);
}

}  // namespace

void ResolveContentPath(char* path, size_t size) {
  if (!path || !path[0] || Exists(path)) return;
  const char* name = path;
  for (const char* c = path; *c; ++c)
    if (*c == '\\' || *c == '/') name = c + 1;
  if (!*name) return;
  const std::string candidate = casarix::GetProgramFolder() + "\\Content\\" + name;
  if (candidate.size() + 1 > size || !Exists(candidate)) return;
  std::memcpy(path, candidate.c_str(), candidate.size() + 1);
}
