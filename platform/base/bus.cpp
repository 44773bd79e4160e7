#include "platform/base/bus.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace casarix {
namespace {

std::mutex busMutex;
std::string busOverride;

// Registered names known to this process, for the bus folder they were read from.
struct Registry {
  std::string folder;
  std::map<std::string, UINT> byName;  // key: name in lower case
  std::map<UINT, std::string> byId;
};
Registry registry;

std::string folded(const std::string& name) {
  std::string s = name;
  for (char& c : s) c = char(Cp1252Lower(static_cast<unsigned char>(c)));
  return s;
}

std::string defaultBusFolder() {
  if (const char* env = getenv("CASARIX_BUS_DIR"); env && *env) return env;
  // Decided once: a process never moves to another folder while it runs.
  static const std::string folder = DefaultBusFolder(unsigned(geteuid()));
  return folder;
}

std::string currentFolder() { return busOverride.empty() ? defaultBusFolder() : busOverride; }

void makeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0700);
}

std::string parentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Whether only the user (or the system) can change what the entry `st` holds: the user's or
// root's, and when others may write into it (a folder), one that keeps their entries apart.
bool onlyOursToChange(const struct stat& st) {
  if (st.st_uid != 0 && st.st_uid != geteuid()) return false;
  return S_ISLNK(st.st_mode) || !(st.st_mode & 022) || (S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX));
}

// Whether nobody else can put another folder in the place of `folder`: each folder on the way to
// it, as written (links on the way included) and as the links resolve, is only ours to change.
bool placeIsSafe(const std::string& folder) {
  std::vector<std::string> chains = {parentOf(folder)};
  char real[PATH_MAX];
  if (!realpath(chains[0].c_str(), real)) return false;
  chains.push_back(real);
  for (const std::string& chain : chains) {
    for (std::string p = chain;; p = parentOf(p)) {
      struct stat st;
      if (lstat(p.c_str(), &st) != 0 || !onlyOursToChange(st)) return false;
      if (p == "/") break;
    }
  }
  return true;
}

BusFolderCheck checked(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  BusFolderCheck check{folder, BusFolderFault::kNone};
  struct stat st;
  if (folder.empty() || folder[0] != '/') return (check.fault = BusFolderFault::kUnmade, check);
  if (lstat(folder.c_str(), &st) != 0) {
    check.fault = BusFolderFault::kUnmade;
  } else if (!S_ISDIR(st.st_mode)) {
    check.fault = BusFolderFault::kNotAFolder;
  } else if (st.st_uid != geteuid()) {
    check.fault = BusFolderFault::kForeign;
  } else if (st.st_mode & 022) {
    // Others could have put files (links among them) into it meanwhile.
    check.fault = BusFolderFault::kOpen;
  } else if (!placeIsSafe(folder)) {
    check.fault = BusFolderFault::kUnsafePlace;
  } else if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    check.fault = BusFolderFault::kOpen;
  }
  return check;
}

// The folder, made when missing, when it passes the check; else empty.
std::string privateFolder(const std::string& folder) {
  makeFolders(folder);
  return checked(folder).fault == BusFolderFault::kNone ? folder : std::string();
}

int openIn(const std::string& privateFolder, const std::string& name, int flags) {
  if (name.empty() || name.find('/') != std::string::npos) return (errno = EINVAL, -1);
  if (privateFolder.empty()) return (errno = EACCES, -1);
  const int fd = open((privateFolder + "/" + name).c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
    close(fd);
    return (errno = EACCES, -1);
  }
  return fd;
}

// Reads "XXXX name" lines; malformed lines, ids out of range and repeated names or ids are skipped.
void parseRegistry(const std::string& text, Registry& r) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (line.size() < 6 || line[4] != ' ') continue;
    std::string hex = line.substr(0, 4);
    char* stop = nullptr;
    unsigned long id = strtoul(hex.c_str(), &stop, 16);
    if (*stop || id < kFirstRegisteredMessage || id > kLastRegisteredMessage) continue;
    std::string name = line.substr(5);
    std::string key = folded(name);
    if (r.byName.count(key) || r.byId.count(UINT(id))) continue;
    r.byName[key] = UINT(id);
    r.byId[UINT(id)] = name;
  }
}

std::string readAllFd(int fd) {
  std::string text;
  char buf[4096];
  lseek(fd, 0, SEEK_SET);
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buf, size_t(n));
  }
  return text;
}

// Brings the cache in line with the registry file and, when `name` is given and missing, adds it.
// Called with busMutex held.
UINT syncRegistry(const std::string* name) {
  std::string folder = currentFolder();
  if (registry.folder != folder) registry = Registry{folder, {}, {}};
  if (name) {
    auto it = registry.byName.find(folded(*name));
    if (it != registry.byName.end()) return it->second;
  }
  int fd = openIn(privateFolder(folder), "registered-messages", O_RDWR | O_CREAT | O_APPEND);
  if (fd < 0) {
    // No bus: the ids are good within this process only.
    if (!name) return 0;
    UINT id = kFirstRegisteredMessage + UINT(registry.byId.size());
    if (id > kLastRegisteredMessage) return 0;
    registry.byName[folded(*name)] = id;
    registry.byId[id] = *name;
    return id;
  }
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  Registry fresh{folder, {}, {}};
  parseRegistry(readAllFd(fd), fresh);
  UINT result = 0;
  if (name) {
    auto it = fresh.byName.find(folded(*name));
    if (it != fresh.byName.end()) {
      result = it->second;
    } else {
      UINT id = fresh.byId.empty() ? kFirstRegisteredMessage : fresh.byId.rbegin()->first + 1;
      if (id <= kLastRegisteredMessage) {
        char head[8];
        snprintf(head, sizeof head, "%04X ", id);
        std::string line = head + *name + "\n";
        if (write(fd, line.data(), line.size()) == ssize_t(line.size())) {
          fresh.byName[folded(*name)] = id;
          fresh.byId[id] = *name;
          result = id;
        }
      }
    }
  }
  flock(fd, LOCK_UN);
  close(fd);
  registry = std::move(fresh);
  return result;
}

}  // namespace

std::string DefaultBusFolder(unsigned uid, const std::string& runtimeRoot) {
  const std::string runtime = runtimeRoot + "/" + std::to_string(uid);
  struct stat st;
  if (lstat(runtime.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && (st.st_mode & 077) == 0)
    return runtime + "/casarix-bus";
  return "/tmp/casarix-bus-" + std::to_string(uid);
}

std::string BusFolder() {
  std::string folder;
  {
    std::lock_guard lock(busMutex);
    folder = currentFolder();
  }
  makeFolders(folder);
  return folder;
}

std::string BusFolderPath() {
  std::lock_guard lock(busMutex);
  return currentFolder();
}

BusFolderCheck CheckBusFolder() { return checked(BusFolder()); }

std::string PrivateBusFolder() {
  BusFolderCheck check = CheckBusFolder();
  return check.fault == BusFolderFault::kNone ? check.folder : std::string();
}

BusFolderRefusalText BusFolderRefusal() {
  const BusFolderCheck check = CheckBusFolder();
  const char* reason = nullptr;
  switch (check.fault) {
    case BusFolderFault::kNone: return BusFolderRefusalText{};
    case BusFolderFault::kUnmade: reason = "it cannot be made"; break;
    case BusFolderFault::kNotAFolder: reason = "it is a link or a file, not a folder"; break;
    case BusFolderFault::kForeign: reason = "it belongs to another user"; break;
    case BusFolderFault::kOpen: reason = "other users may write into it"; break;
    case BusFolderFault::kUnsafePlace: reason = "a folder on the way to it can be changed by other users"; break;
  }
  return BusFolderRefusalText{
      "The programs of the suite talk to each other through the folder \"%s\", but it is not safe to use: %s. "
      "It is not used, so this program can neither hear the suite's other programs nor be heard by them, and "
      "a second start of Casarix does not find the first. Have the folder removed (it may take the system's "
      "administrator), then start the program again.",
      reason, check.folder};
}

int OpenBusFile(const std::string& name, int flags) { return openIn(PrivateBusFolder(), name, flags); }

void SetBusFolder(const std::string& diskPath) {
  std::lock_guard lock(busMutex);
  busOverride = diskPath;
}

std::string RegisteredMessageName(UINT id) {
  std::lock_guard lock(busMutex);
  auto it = registry.byId.find(id);
  if (it != registry.byId.end() && registry.folder == currentFolder())
    return it->second;
  syncRegistry(nullptr);
  it = registry.byId.find(id);
  return it == registry.byId.end() ? std::string() : it->second;
}

}  // namespace casarix

UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return (SetLastError(ERROR_INVALID_PARAMETER), 0);
  std::string n(name);
  // One name per registry line: names with line breaks or over 255 characters are refused.
  if (n.size() > 255 || n.find_first_of("\r\n") != std::string::npos) return (SetLastError(ERROR_INVALID_PARAMETER), 0);
  std::lock_guard lock(casarix::busMutex);
  UINT id = casarix::syncRegistry(&n);
  if (!id) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return id;
}
