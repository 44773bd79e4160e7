/*
 * Reads files through POSIX descriptors that travel inside opaque handles, so nothing is
 * remembered between calls. Opening first rewrites the program path as a host path, one component
 * at a time, and then accepts only a regular file. The resulting handle is passed to the reads and
 * must be closed once, because the descriptor stays open until then.
 */
#include "core/localisation_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

// The host path of a program path: "\" and "/" both separate, a drive prefix is dropped, and
// each existing component is found without regard to letter case.
std::string HostPath(const char* path) {
  std::string p(path);
  if (p.size() >= 2 && p[1] == ':') p.erase(0, 2);
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  std::string resolved = p.size() && p[0] == '/' ? "/" : "";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string base = resolved.empty() ? "." : resolved;
    std::string candidate = resolved + part;
    struct stat st;
    // An exact match wins, and the folder is scanned only without one. If the scan finds nothing,
    // the component stays as written and the open then fails on it.
    if (stat(candidate.c_str(), &st) != 0) {
      if (DIR* dir = opendir(base.c_str())) {
        while (dirent* entry = readdir(dir)) {
          if (strcasecmp(entry->d_name, part.c_str()) == 0) {
            candidate = resolved + entry->d_name;
            break;
          }
        }
        closedir(dir);
      }
    }
    // A slash follows only while path text remains: "a/b" grows as "a/", then "a/b".
    resolved = candidate + (start <= p.size() ? "/" : "");
  }
  return resolved;
}

}  // namespace

HANDLE OpenFileForReading(const char* path) {
  if (!path || !*path) return INVALID_FILE;
  std::string host = HostPath(path);
  struct stat st;
  if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return INVALID_FILE;
  int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return INVALID_FILE;
  // Descriptor 0 is valid, so one is added: it becomes handle 1 and never looks like null.
  return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(fd) + 1);
}

long ReadOpenedFile(HANDLE file, void* buffer, unsigned long size) {
  if (file == INVALID_FILE || !file) return -1;
  int fd = static_cast<int>(reinterpret_cast<LONG_PTR>(file) - 1);
  for (;;) {
    ssize_t got = read(fd, buffer, size);
    if (got >= 0) return static_cast<long>(got);
    // A signal that interrupts the read is no error; the read is tried again.
    if (errno != EINTR) return -1;
  }
}

void CloseOpenedFile(HANDLE file) {
  if (file == INVALID_FILE || !file) return;
  close(static_cast<int>(reinterpret_cast<LONG_PTR>(file) - 1));
}
