#include "platform/base/bus.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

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
  if (const char* run = getenv("XDG_RUNTIME_DIR"); run && *run) return std::string(run) + "/casarix-bus";
  return "/tmp/casarix-bus-" + std::to_string(getuid());
}

void makeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i)
    if (i == path.size() || path[i] == '/') mkdir(path.substr(0, i).c_str(), 0700);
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
  std::string folder = busOverride.empty() ? defaultBusFolder() : busOverride;
  if (registry.folder != folder) registry = Registry{folder, {}, {}};
  if (name) {
    auto it = registry.byName.find(folded(*name));
    if (it != registry.byName.end()) return it->second;
  }
  makeFolders(folder);
  int fd = open((folder + "/registered-messages").c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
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

std::string BusFolder() {
  std::string folder;
  {
    std::lock_guard lock(busMutex);
    folder = busOverride.empty() ? defaultBusFolder() : busOverride;
  }
  makeFolders(folder);
  return folder;
}

std::string PrivateBusFolder() {
  std::string folder = BusFolder();
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return std::string();
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return std::string();
  return folder;
}

void SetBusFolder(const std::string& diskPath) {
  std::lock_guard lock(busMutex);
  busOverride = diskPath;
}

std::string RegisteredMessageName(UINT id) {
  std::lock_guard lock(busMutex);
  auto it = registry.byId.find(id);
  if (it != registry.byId.end() && registry.folder == (busOverride.empty() ? defaultBusFolder() : busOverride))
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
