#include "platform/base/paths.h"

#include "platform/base/errors.h"
#include "platform/base/folder_listings.h"
#include "platform/base/text.h"
#include "platform/base/user_folders.h"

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

namespace {

// Walks the names of `s` from the disk folder `result` (`exists` when it is there), each existing
// name matched without regard to case; see ResolvePath.
std::string walkNames(std::string result, bool exists, std::string_view s, PathWalk* walk) {
  bool stepsBack = false;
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

// The path as it is on disk, before the user's folders are thought of.
std::string walkProgramPath(std::string_view programPath, PathWalk* walk) {
  if (walk) *walk = PathWalk{};
  std::string_view s = programPath;
  if (s.size() >= 2 && s[1] == ':' && ((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z'))) s.remove_prefix(2);
  bool absolute = !s.empty() && isSeparator(s[0]);
  return walkNames(absolute ? "/" : currentDirectory(), true, s, walk);
}

// The part of `disk` below the install ("" for a path outside it, or for the install itself).
std::string_view belowInstall(const UserFolders& user, const std::string& disk) {
  const std::string& install = user.install;
  if (install.empty() || disk.size() <= install.size() + 1 || disk.compare(0, install.size(), install) != 0 ||
      disk[install.size()] != '/')
    return std::string_view();
  return std::string_view(disk).substr(install.size() + 1);
}

bool exists(const std::string& disk, bool* folder = nullptr) {
  struct stat st;
  if (stat(disk.c_str(), &st) != 0) return false;
  if (folder) *folder = S_ISDIR(st.st_mode);
  return true;
}

// Makes the missing folders on the way to `disk`, and `disk` itself when `withLast`.
void makeFolders(const std::string& disk, bool withLast, mode_t mode) {
  std::string folder = withLast ? disk : disk.substr(0, disk.find_last_of('/'));
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    const std::string part = folder.substr(0, i);
    if (isDirectory(part)) continue;
    NoteFolderChanging(part);
    mkdir(part.c_str(), mode);
  }
}

}  // namespace

std::string ResolvePath(std::string_view programPath) { return ResolvePath(programPath, nullptr); }

std::string ResolvePath(std::string_view programPath, PathWalk* walk) {
  std::string disk = walkProgramPath(programPath, walk);
  const UserFolders* user = ActiveUserFolders();
  if (!user) return disk;
  const std::string_view below = belowInstall(*user, disk);
  if (below.empty()) return disk;
  // A file of the user's comes before the install's; the install's folders before the user's, so
  // that programs and listings are found where they were installed. What neither holds goes to
  // the user's folders, and what is the user's alone (hand-overs, undo snapshots) never comes from
  // the install.
  const UserFolderKind kind = ClassifyInstallPath(below);
  PathWalk userWalk;
  std::string mine = walkNames(user->of(kind), isDirectory(user->of(kind)), below, walk ? &userWalk : nullptr);
  bool folder = false;
  const bool userOnly = kind == UserFolderKind::HandOver || kind == UserFolderKind::State;
  const bool mineThere = exists(mine, &folder);
  bool installFolder = false;
  const bool installThere = exists(disk, &installFolder);
  if (userOnly) {
    // The install's folder of such files is the user's to write into: it is made there.
    if (!mineThere && installThere && installFolder) makeFolders(mine, true, 0700);
    if (walk) *walk = mineThere || !installThere ? userWalk : PathWalk{};
    return mine;
  }
  if ((mineThere && !folder) || !installThere) {
    if (walk) *walk = userWalk;
    return mine;
  }
  return disk;
}

std::string ResolvePathForWriting(std::string_view programPath) {
  std::string disk = walkProgramPath(programPath, nullptr);
  const UserFolders* user = ActiveUserFolders();
  if (!user) return disk;
  const std::string_view below = belowInstall(*user, disk);
  if (below.empty()) return disk;
  const std::string& base = user->of(ClassifyInstallPath(below));
  makeFolders(base, true, 0700);
  std::string mine = walkNames(base, true, below, nullptr);
  // The folders on the way are made where the install has the file's folder.
  const size_t slash = disk.find_last_of('/');
  if (slash != std::string::npos && isDirectory(disk.substr(0, slash))) makeFolders(mine, false, 0777);
  return mine;
}

bool SavesWhereItIs(std::string_view programPath) {
  if (programPath.empty()) return false;
  const std::string disk = walkProgramPath(programPath, nullptr);
  if (const UserFolders* user = ActiveUserFolders(); user && !belowInstall(*user, disk).empty()) return false;
  const size_t slash = disk.find_last_of('/');
  const std::string folder = slash == std::string::npos ? currentDirectory() : slash == 0 ? "/" : disk.substr(0, slash);
  // A folder that is not there is the writer's to report.
  if (isDirectory(folder) && access(folder.c_str(), W_OK) != 0) return false;
  return !exists(disk) || access(disk.c_str(), W_OK) == 0;
}

std::vector<std::string> ResolveFolderLayers(std::string_view programFolder) {
  std::vector<std::string> layers;
  std::string disk = walkProgramPath(programFolder, nullptr);
  if (const UserFolders* user = ActiveUserFolders()) {
    const std::string_view below = belowInstall(*user, disk);
    if (!below.empty()) {
      const std::string& base = user->of(ClassifyInstallPath(below));
      std::string mine = walkNames(base, isDirectory(base), below, nullptr);
      if (isDirectory(mine)) layers.push_back(mine);
      if (ClassifyInstallPath(below) == UserFolderKind::HandOver || ClassifyInstallPath(below) == UserFolderKind::State)
        return layers;
    }
  }
  if (isDirectory(disk)) layers.push_back(disk);
  return layers;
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
