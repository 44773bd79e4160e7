#include "platform/base/paths.h"

#include "platform/base/errors.h"
#include "platform/base/folder_listings.h"
#include "platform/base/text.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace casarix {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string currentDirectory() {
  std::vector<char> buf(PATH_MAX);
  while (!getcwd(buf.data(), buf.size())) {
    if (errno != ERANGE) return "/";
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

void appendComponent(std::string& path, const std::string& name) {
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
}

std::mutex folderMutex;
std::string programFolder;  // program form; empty until set or first asked

std::string executablePath() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? std::string(buf.data(), size_t(n)) : std::string();
}

std::string stripTrailingSeparators(std::string s) {
  while (s.size() > 1 && isSeparator(s.back())) s.pop_back();
  return s;
}

}  // namespace

std::string ResolvePath(std::string_view programPath) { return ResolvePath(programPath, nullptr); }

std::string ResolvePath(std::string_view programPath, PathWalk* walk) {
  if (walk) *walk = PathWalk{};
  bool stepsBack = false;
  std::string_view s = programPath;
  if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) s.remove_prefix(2);
  bool absolute = !s.empty() && isSeparator(s[0]);
  std::string result = absolute ? "/" : currentDirectory();
  bool exists = true;  // `result` is an existing folder, so names below it are looked up
  FolderLookup folders;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSeparator(s[i])) ++i;
    size_t j = i;
    while (j < s.size() && !isSeparator(s[j])) ++j;
    if (j == i) break;
    std::string component(s.substr(i, j - i));
    i = j;
    if (component == ".") continue;
    if (component == "..") {
      stepsBack = true;
      size_t slash = result.find_last_of('/');
      result = slash == 0 || slash == std::string::npos ? "/" : result.substr(0, slash);
      exists = isDirectory(result);
      continue;
    }
    FolderStamp stamp;
    std::string onDisk = exists ? folders.entry(result, component, walk ? &stamp : nullptr) : std::string();
    if (onDisk.empty()) {
      if (walk && exists && !walk->missingName) {
        walk->missingName = true;
        walk->folder = result;
        walk->stamp = stamp;
      }
      exists = false;
      onDisk = Cp1252ToUtf8(component);
    }
    appendComponent(result, onDisk);
  }
  if (walk && stepsBack) *walk = PathWalk{};
  return result;
}

std::string ToProgramPath(std::string_view diskPath, bool* lossless) {
  std::string s = Utf8ToCp1252(diskPath, lossless);
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

std::string FullProgramPath(std::string_view programPath) { return ToProgramPath(ResolvePath(programPath)); }

bool FolderExists(const std::string& programPath) {
  return !programPath.empty() && isDirectory(ResolvePath(programPath));
}

DWORD MissingPathError(const std::string& diskPath) {
  size_t slash = diskPath.find_last_of('/');
  std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : diskPath.substr(0, slash);
  return isDirectory(parent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

std::string UserDocumentsFolder() {
  if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg == '/' && isDirectory(xdg))
    return ToProgramPath(stripTrailingSeparators(xdg));
  const char* home = std::getenv("HOME");
  if (!home || *home != '/' || !isDirectory(home)) return std::string();
  const std::string folder = stripTrailingSeparators(home);
  const std::string documents = (folder == "/" ? std::string() : folder) + "/Documents";
  return ToProgramPath(isDirectory(documents) ? documents : folder);
}

void SetProgramFolder(LPCSTR folder) {
  std::lock_guard lock(folderMutex);
  programFolder = stripTrailingSeparators(folder ? folder : "");
}

std::string GetProgramFolder() {
  std::lock_guard lock(folderMutex);
  if (programFolder.empty()) {
    std::string exe = executablePath();
    size_t slash = exe.find_last_of('/');
    programFolder = slash == std::string::npos ? ToProgramPath(currentDirectory())
                                               : ToProgramPath(slash == 0 ? "/" : exe.substr(0, slash));
  }
  return programFolder;
}

}  // namespace casarix

using namespace casarix;

namespace {

// Copies `text` into the caller's buffer the Win32 way: the length on success, else the size
// needed (with the NUL) and nothing written.
DWORD copyOut(const std::string& text, LPSTR buffer, DWORD size) {
  if (!buffer || text.size() + 1 > size) return DWORD(text.size() + 1);
  memcpy(buffer, text.c_str(), text.size() + 1);
  return DWORD(text.size());
}

}  // namespace

DWORD GetCurrentDirectory(DWORD size, LPSTR buffer) {
  std::vector<char> buf(PATH_MAX);
  if (!getcwd(buf.data(), buf.size())) {
    SetLastErrorFromErrno();
    return 0;
  }
  return copyOut(ToProgramPath(buf.data()), buffer, size);
}

BOOL SetCurrentDirectory(LPCSTR path) {
  if (!path || !*path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string disk = ResolvePath(path);
  if (chdir(disk.c_str()) != 0) {
    SetLastError(errno == ENOENT ? MissingPathError(disk) : ErrorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetModuleFileName(HMODULE, LPSTR buffer, DWORD size) {
  std::string exe = executablePath();
  size_t slash = exe.find_last_of('/');
  std::string full = GetProgramFolder() + "\\" + ToProgramPath(slash == std::string::npos ? exe : exe.substr(slash + 1));
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (full.size() + 1 > size) {
    lstrcpyn(buffer, full.c_str(), int(size));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  memcpy(buffer, full.c_str(), full.size() + 1);
  return DWORD(full.size());
}

int _chdrive(int) { return 0; }

int _getdrive() { return 3; }
