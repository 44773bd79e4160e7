/*
 * Decides whether the running program uses its own folder as it is or the user's XDG folders, and
 * sorts paths below the install into those folders. ActiveUserFolders decides once, from the
 * executable's path, the marker file and the environment, and may then copy older settings with
 * TakeOverProgramFolder. The result lives in active and activeFolders, written under activeMutex
 * and published by decided. UseUserFolders sets the same state directly; called first, it keeps
 * the environment from being consulted.
 */
#include "platform/base/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace casarix {
namespace {

namespace fs = std::filesystem;

// The stamp in the config folder that says the program folder's settings were taken over.
constexpr const char* kTakenOverStamp = ".taken-over";

bool isDirectory(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool isRegularFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// "/a/b" gives "/a", "/a" gives "/", and a path without a slash gives an empty string. "/" is its
// own parent, so loops that climb must stop there themselves.
std::string parentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string withoutTrailingSlashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// An XDG variable holds an absolute path or is to be ignored.
std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value == '/' ? withoutTrailingSlashes(value) : std::string();
}

std::string homeFolder() {
  std::string home = absoluteVariable("HOME");
  if (!home.empty()) return home;
  // Without a usable HOME the user database is asked, by effective user.
  if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir && *entry->pw_dir == '/')
    return withoutTrailingSlashes(entry->pw_dir);
  return std::string();
}

// The names of a relative path, lower-cased ASCII, '.' and empty names left out.
std::vector<std::string> lowerNames(std::string_view relative) {
  // "Plugins\.\X//Data.QXF" gives "plugins", "x" and "data.qxf"; a ".." is kept as a name.
  std::vector<std::string> names;
  std::string name;
  auto flush = [&] {
    if (!name.empty() && name != ".") names.push_back(name);
    name.clear();
  };
  for (char c : relative) {
    if (c == '/' || c == '\\') {
      flush();
    } else {
      name += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
  }
  flush();
  return names;
}

bool endsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool startsWith(const std::string& s, std::string_view head) { return s.compare(0, head.size(), head) == 0; }

std::mutex activeMutex;
std::atomic<bool> decided{false};  // set once the folders below are what they stay
bool active = false;
UserFolders activeFolders;

std::string executableFolder() {
  std::vector<char> buf(PATH_MAX + 1);
  // readlink adds no NUL, so the length comes from its return value.
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  return n > 0 ? parentOf(std::string(buf.data(), size_t(n))) : std::string();
}

}  // namespace

const std::string& UserFolders::of(UserFolderKind kind) const {
  switch (kind) {
    case UserFolderKind::Config: return config;
    case UserFolderKind::State: return state;
    case UserFolderKind::HandOver: return handOver;
    case UserFolderKind::Data: break;
  }
  return data;
}

// The order of the tests matters, as the first match wins. "Plugins/X/a.tmp" has three names and
// is HandOver, while "Plugins/X/Data/a.tmp" has four and is State. "Sub/a.ini" is not at the top
// and so is Data.
UserFolderKind ClassifyInstallPath(std::string_view relative) {
  const std::vector<std::string> names = lowerNames(relative);
  if (names.empty()) return UserFolderKind::Data;
  const std::string& first = names.front();
  const bool addOn = names.size() >= 3 && first == "plugins";
  if (names.size() == 1 && (endsWith(first, ".tmp") || first == "print3d.bmp")) return UserFolderKind::HandOver;
  if (addOn && names.size() == 3 && (names[2] == "data.qxf" || endsWith(names[2], ".tmp"))) return UserFolderKind::HandOver;
  if (first == "data" || (addOn && names[2] == "data")) return UserFolderKind::State;
  if (names.size() == 1 && endsWith(first, ".ini")) return UserFolderKind::Config;
  return UserFolderKind::Data;
}

bool UserFoldersFromEnvironment(const std::string& install, UserFolders* folders) {
  const std::string home = homeFolder();
  if (home.empty() || !folders) return false;
  auto base = [&](const char* variable, const char* fallback) {
    std::string value = absoluteVariable(variable);
    // A home of "/" becomes empty, so the fallback gives "/.config/casarix" without a doubled
    // slash.
    return (value.empty() ? (home == "/" ? std::string() : home) + fallback : value) + "/casarix";
  };
  folders->install = withoutTrailingSlashes(install);
  folders->config = base("XDG_CONFIG_HOME", "/.config");
  folders->data = base("XDG_DATA_HOME", "/.local/share");
  folders->state = base("XDG_STATE_HOME", "/.local/state");
  // The runtime folder is the user's alone when it is there; otherwise one of the cache's.
  const std::string runtime = absoluteVariable("XDG_RUNTIME_DIR");
  struct stat st;
  // It must be a directory of this user, closed to group and others: mode 0700 passes, 0750 leaves
  // 050 and falls back to the cache.
  if (!runtime.empty() && stat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
      (st.st_mode & 077) == 0)
    folders->handOver = runtime + "/casarix";
  else
    folders->handOver = base("XDG_CACHE_HOME", "/.cache") + "/hand-over";
  return true;
}

bool RunsPortable(const std::string& executableFolder) {
  // Write access is tested on the executable's folder, not on the one holding the marker.
  if (executableFolder.empty() || access(executableFolder.c_str(), W_OK) != 0) return false;
  for (std::string folder = withoutTrailingSlashes(executableFolder); !folder.empty(); folder = parentOf(folder)) {
    if (isRegularFile((folder == "/" ? std::string() : folder) + "/" + kPortableMarkerName)) return true;
    if (folder == "/") break;
  }
  return false;
}

std::string InstallFolderOf(const std::string& executableFolder) {
  const std::string start = withoutTrailingSlashes(executableFolder);
  for (std::string folder = start; !folder.empty(); folder = parentOf(folder)) {
    // A directory named casarix does not count, so /opt is not taken for the install merely
    // because it holds /opt/casarix.
    if (isRegularFile((folder == "/" ? std::string() : folder) + "/casarix")) return folder;
    if (folder == "/") break;
  }
  return start;
}

const UserFolders* ActiveUserFolders() {
  if (!decided.load(std::memory_order_acquire)) {
    std::lock_guard lock(activeMutex);
    // Checked again under the lock, since another thread may have decided meanwhile. The release
    // store below pairs with the acquire load above, so a thread that sees decided also sees the
    // folders.
    if (!decided.load(std::memory_order_relaxed)) {
      const std::string exe = executableFolder();
      if (!exe.empty() && !RunsPortable(exe) && UserFoldersFromEnvironment(InstallFolderOf(exe), &activeFolders)) {
        active = true;
        // Runs with activeMutex held, so nothing it calls may ask for ActiveUserFolders: decided
        // is still false and the lock would be taken twice.
        if (access(activeFolders.install.c_str(), W_OK) == 0) TakeOverProgramFolder(activeFolders);
      }
      decided.store(true, std::memory_order_release);
    }
  }
  return active ? &activeFolders : nullptr;
}

void UseUserFolders(const UserFolders* folders) {
  std::lock_guard lock(activeMutex);
  active = folders != nullptr;
  activeFolders = folders ? *folders : UserFolders{};
  decided.store(true, std::memory_order_release);
}

int TakeOverProgramFolder(const UserFolders& folders) {
  std::error_code error;
  const fs::path stamp = fs::path(folders.config) / kTakenOverStamp;
  if (folders.install.empty() || !isDirectory(folders.install) || fs::exists(stamp, error)) return 0;
  // What was installed is as old as the program; what the user made since is newer.
  const fs::file_time_type installed = fs::last_write_time(fs::path(folders.install) / "casarix", error);
  // If the program's time cannot be read, every file in a custom folder counts as the user's.
  const bool knowsInstallTime = !error;
  error.clear();
  int copied = 0;
  auto take = [&](const fs::path& from, const fs::path& to) {
    std::error_code e;
    // A file already there is kept. Failures are passed over, and just the completed copies are
    // counted.
    if (fs::exists(to, e)) return;
    fs::create_directories(to.parent_path(), e);
    if (fs::copy_file(from, to, fs::copy_options::skip_existing, e)) ++copied;
  };
  for (fs::recursive_directory_iterator it(folders.install, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code unreadable;
    if (!it->is_regular_file(unreadable)) continue;
    const std::string whole = it->path().string();
    if (whole.size() <= folders.install.size() + 1) continue;
    // Cuts the install path and its slash: with "/opt/c", "/opt/c/Custom/a" loses 7 characters and
    // leaves "Custom/a". This needs folders.install without a trailing slash.
    const std::string relative = whole.substr(folders.install.size() + 1);
    const std::vector<std::string> names = lowerNames(relative);
    const UserFolderKind folder = ClassifyInstallPath(relative);
    bool custom = false;
    // The last name, the file's own, is left out: "Custom.dat" at the top is not custom content.
    for (size_t i = 0; i + 1 < names.size(); ++i) custom |= startsWith(names[i], "custom");
    const bool settings = folder == UserFolderKind::Config && endsWith(names.back(), "prefs.ini");
    std::error_code e;
    const bool made = custom && (!knowsInstallTime || it->last_write_time(e) > installed);
    if (settings || (folder == UserFolderKind::Data && made)) take(it->path(), fs::path(folders.of(folder)) / relative);
  }
  fs::create_directories(folders.config, error);
  // The stamp follows the copying and is written even if nothing was copied. Without a config
  // folder there is none, and a later call walks the install again.
  if (isDirectory(folders.config)) {
    if (FILE* f = std::fopen(stamp.c_str(), "wb")) std::fclose(f);
  }
  return copied;
}

}  // namespace casarix
